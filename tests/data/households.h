#pragma once
#include "table.h"

#include <QVariant>

// Appends a household with the three fields that DANSETAI's tags order by.
inline void addHousehold(Table& t, const QVariant& no, const QString& kana, const QString& area)
{
    t.append();
    t.field("檀家番号").setValue(no);
    t.field("ﾌﾘｶﾞﾅ").setAsString(kana);
    t.field("地域名").setAsString(area);
    t.post();
}

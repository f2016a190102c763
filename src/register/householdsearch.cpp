#include "householdsearch.h"

#include "filter.h"

#include <QStringList>

bool SearchConditions::given() const
{
    return !category.isEmpty() || !district.isEmpty() || !office.isEmpty() || joinedFrom != EmptyDateBox
        || joinedUntil != EmptyDateBox || contributions != Contributions::Any;
}

QString SearchFilter(const SearchConditions& c)
{
    QStringList parts;
    const auto add = [&](const QString& condition, const QString& value) {
        parts << "(" + condition + quotedStr(value) + ")";
    };
    if (!c.category.isEmpty())
        add("檀信徒区分名=", c.category);
    if (!c.district.isEmpty())
        add("地域名=", c.district);
    if (!c.office.isEmpty())
        add("役名=", c.office);
    if (c.joinedFrom != EmptyDateBox)
        add("入檀年月日西暦>=", c.joinedFrom);
    if (c.joinedUntil != EmptyDateBox)
        add("入檀年月日西暦<=", c.joinedUntil);
    if (c.contributions == SearchConditions::Contributions::Yes)
        parts << "(負担金有無=true)";
    else if (c.contributions == SearchConditions::Contributions::No)
        parts << "(負担金有無=False)";

    if (parts.size() == 1 && c.joinedFrom != EmptyDateBox)
        add("入檀年月日西暦<=", "9999/12/31");
    if (parts.size() == 1)
        return parts.first();
    return "(" + parts.join(" and ") + ")";
}

QString OfficeFilterText(OfficeFilter office)
{
    switch (office) {
    case OfficeFilter::OfficersOnly: return "(役名<>Null)";
    case OfficeFilter::NonOfficers: return "(役名=Null)";
    case OfficeFilter::All: break;
    }
    return "((役名<>Null) or (役名=Null))";
}

QString ListSortTag(int listSortOrder)
{
    switch (listSortOrder) {
    case 1: return "檀家番号";
    case 3: return "地域名";
    default: return "ﾌﾘｶﾞﾅ";
    }
}

QString PrintSortTag(int listSortOrder)
{
    return listSortOrder == 1 ? "檀家番号" : "ﾌﾘｶﾞﾅ";
}

int WindowTop(const QSize& screen, const WindowTops& tops)
{
    if (screen == QSize(1280, 720))
        return tops.on1280x720;
    if (screen == QSize(1280, 768))
        return tops.on1280x768;
    return tops.otherwise;
}

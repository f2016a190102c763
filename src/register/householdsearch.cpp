/*
 * Turns plain values into filter texts, sort tags and window positions for the register screens.
 * Conditions are compared in the form the boxes show them, so an empty date box is recognised by
 * its mask rather than by an empty string.
 */
#include "householdsearch.h"

#include "filtertext.h"

#include <QStringList>

bool SearchConditions::given() const
{
    return !category.isEmpty() || !district.isEmpty() || !office.isEmpty() || joinedFrom != EmptyDateBox
        || joinedUntil != EmptyDateBox || contributions != Contributions::Any;
}

QString SearchFilter(const SearchConditions& c)
{
    using namespace FilterText;
    QList<Condition> parts;
    if (!c.category.isEmpty())
        parts << equals("檀信徒区分名", c.category);
    if (!c.district.isEmpty())
        parts << equals("地域名", c.district);
    if (!c.office.isEmpty())
        parts << equals("役名", c.office);
    if (c.joinedFrom != EmptyDateBox)
        parts << atLeast("入檀年月日西暦", c.joinedFrom);
    if (c.joinedUntil != EmptyDateBox)
        parts << atMost("入檀年月日西暦", c.joinedUntil);
    if (c.contributions == SearchConditions::Contributions::Yes)
        parts << equals("負担金有無", Value::logical(true, Value::Letters::Lower));
    else if (c.contributions == SearchConditions::Contributions::No)
        parts << equals("負担金有無", Value::logical(false));

    // When only a start date is given, such as 2000/01/01, an upper bound of 9999/12/31 is added,
    // and the two parts go through allOf. When there are other conditions as well, the start date
    // stays open-ended.
    if (parts.size() == 1 && c.joinedFrom != EmptyDateBox)
        parts << atMost("入檀年月日西暦", "9999/12/31");
    // A single part is bracketed on its own instead of being wrapped by allOf.
    if (parts.size() == 1)
        return parts.first().bracketed();
    return allOf(parts);
}

QString OfficeFilterText(OfficeFilter office)
{
    using namespace FilterText;
    switch (office) {
    case OfficeFilter::OfficersOnly: return notNull("役名").bracketed();
    case OfficeFilter::NonOfficers: return isNull("役名").bracketed();
    case OfficeFilter::All: break;
    }
    // All matches records whose 役名 is null or not null, so every record passes, in the same filter
    // form as the other two choices.
    return anyOf({notNull("役名"), isNull("役名")});
}

QString CategoryFilter(const QString& danka)
{
    // With danka "檀家", records named "門徒" are dropped; with any other value, records named "檀家"
    // are dropped.
    return FilterText::notEquals("檀信徒区分名", danka == "檀家" ? "門徒" : "檀家").bracketed();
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

// Only exact sizes match, so a screen of 1280x800 gets otherwise.
int WindowTop(const QSize& screen, const WindowTops& tops)
{
    if (screen == QSize(1280, 720))
        return tops.on1280x720;
    if (screen == QSize(1280, 768))
        return tops.on1280x768;
    return tops.otherwise;
}

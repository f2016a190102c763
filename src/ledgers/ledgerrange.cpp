#include "ledgerrange.h"

#include "filter.h"

QString equalsFilter(const QString& field, const QString& value) { return "(" + field + "=" + quotedStr(value) + ")"; }

QString visitMonthFilter(const QString& month)
{
    return "((参月=" + quotedStr("毎  月") + ") or" + "(参月=" + quotedStr(month) + "))";
}

QString paymentDayFilter(const QDate& from, const QDate& to)
{
    const auto day = [](const QDate& d) { return quotedStr(d.toString("yyyy/MM/dd")); };
    if (from.isNull())
        return "(入金日西暦<=" + day(to) + ")";
    if (to.isNull())
        return "(入金日西暦>=" + day(from) + ")";
    return "((入金日西暦>=" + day(from) + ") and " + "(入金日西暦<=" + day(to) + "))";
}

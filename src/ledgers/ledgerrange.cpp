#include "ledgerrange.h"

#include "filtertext.h"

using namespace FilterText;

QString visitMonthFilter(const QString& month)
{
    // The text this ledger has always written, without a blank after "or".
    return anyOf({equals("参月", "毎  月"), equals("参月", month)}, 0);
}

QString paymentDayFilter(const QDate& from, const QDate& to)
{
    if (from.isNull())
        return atMost("入金日西暦", to).bracketed();
    if (to.isNull())
        return atLeast("入金日西暦", from).bracketed();
    return allOf({atLeast("入金日西暦", from), atMost("入金日西暦", to)});
}

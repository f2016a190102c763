/*
 * Rebuilds each account's receipt and payment totals from the journal rows dated within a period
 * and compares them with the stored totals and balance. The recomputed values are written back on
 * request. RecomputeBalances only reads; WriteBalances takes its result and changes only the
 * accounts listed there.
 */
#include "balancecheck.h"

#include "journal.h"
#include "table.h"

#include <QHash>
#include <cmath>
#include <map>

namespace {

// Values arrive as doubles and are rounded to whole units, so 1234.5 gives 1235. Account numbers
// pass through the same conversion.
qint64 amount(const QVariant& value) { return qint64(std::llround(value.toDouble())); }

struct Totals {
    qint64 in = 0;
    qint64 out = 0;
};

} // namespace

QVector<BalanceDifference> RecomputeBalances(RecordView& journal, RecordView& accounts, const QDate& start,
                                             const QDate& end)
{
    const RecordLayout& entries = journal.layout();
    const int day = entries.indexOf("出納日"), own = entries.indexOf("自科目番号"),
              counter = entries.indexOf("相手科目番号"), in = entries.indexOf("入金"), out = entries.indexOf("出金");
    QHash<int, Totals> totals;
    for (int row = 0; row < journal.recordCount(); ++row) {
        const QDate booked = journal.valueAt(row, day).toDate();
        // Rows without a valid date count nowhere, and neither do rows outside start through end;
        // both bounds are included.
        if (!booked.isValid() || booked < start || booked > end)
            continue;
        const qint64 received = amount(journal.valueAt(row, in));
        const qint64 paid = amount(journal.valueAt(row, out));
        Totals& ownTotals = totals[int(amount(journal.valueAt(row, own)))];
        ownTotals.in += received;
        ownTotals.out += paid;
        const int counterNumber = int(amount(journal.valueAt(row, counter)));
        // A transfer's counter side is left to its mirror row, which books it as its own account;
        // counting it here as well would double it. Example: own 10, counter 400, out 5000 adds
        // 5000 to account 10's payments and 5000 to account 400's receipts.
        if (!IsTransfer(counterNumber)) {
            Totals& counterTotals = totals[counterNumber];
            counterTotals.in += paid;
            counterTotals.out += received;
        }
    }

    // A std::map keeps the differences in ascending account number, the order the result promises.
    std::map<int, BalanceDifference> differences;
    for (accounts.first(); !accounts.eof(); accounts.next()) {
        const AccountBalance stored {int(accounts.field("科目番号").asInteger()), accounts.field("科目名").asString(),
                                     accounts.field("入金合計").asInteger(), accounts.field("出金合計").asInteger(),
                                     accounts.field("残高").asInteger()};
        // An account with no entries in the period gets zero totals, so its recomputed balance is
        // its opening balance.
        const Totals booked = totals.value(stored.number);
        AccountBalance recomputed = stored;
        recomputed.in = booked.in;
        recomputed.out = booked.out;
        recomputed.balance = accounts.field("期首残高").asInteger() + booked.in - booked.out;
        // The name is copied from the stored values, so only the totals and the balance can make
        // the two differ.
        if (!(recomputed == stored))
            differences[stored.number] = {stored, recomputed};
    }
    QVector<BalanceDifference> listed;
    for (const auto& [number, difference] : differences)
        listed << difference;
    return listed;
}

void WriteBalances(Table& accounts, const QVector<BalanceDifference>& differences)
{
    accounts.refresh();
    for (const BalanceDifference& difference : differences) {
        // An account no longer in the table is skipped.
        if (!accounts.locate("科目番号", difference.recomputed.number))
            continue;
        accounts.edit();
        accounts.field("入金合計").setValue(difference.recomputed.in);
        accounts.field("出金合計").setValue(difference.recomputed.out);
        accounts.field("残高").setValue(difference.recomputed.balance);
        accounts.post();
    }
}

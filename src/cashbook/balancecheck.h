#pragma once
#include <QDate>
#include <QString>
#include <QVector>

class RecordView;
class Table;

// 残高の再計算: the receipts, payments and balance of every account of a period's chart,
// recomputed from the journal and the opening balance. The journal keeps them by adding each
// change, so a post that failed halfway or a table edited elsewhere leaves them wrong.
struct AccountBalance {
    int number = 0;
    QString name;
    qint64 in = 0;        // 入金合計
    qint64 out = 0;       // 出金合計
    qint64 balance = 0;   // 残高
    bool operator==(const AccountBalance&) const = default;
};

struct BalanceDifference {
    AccountBalance stored;
    AccountBalance recomputed;
};

// Every account whose stored totals or balance differ from what the entries dated from start
// through end give, in number order. An entry counts on its own account as it stands and, unless
// it is a transfer, crossed on its counter account; a transfer's mirror books its other side.
QVector<BalanceDifference> RecomputeBalances(RecordView& journal, RecordView& accounts, const QDate& start,
                                             const QDate& end);

// Writes the recomputed totals and balances over the stored ones.
void WriteBalances(Table& accounts, const QVector<BalanceDifference>& differences);

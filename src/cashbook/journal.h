#pragma once
#include <QDate>
#include <QString>
#include <optional>

class RecordView;
class Table;

// One entry of SHIWAKE.DBF: a receipt (入金) into or a payment (出金) out of a cash or deposit
// account (the own account), booked against a counter account.
struct JournalEntry {
    qint64 number = 0;
    QDate day;
    int own = 0;
    QString ownName;
    int counter = 0;
    QString counterName;
    QString party;          // 相手先
    qint64 in = 0;
    qint64 out = 0;
    QString description;    // 摘要
};

// A counter account that is itself a cash or deposit account: the entry is a transfer and has
// a mirror entry on that account.
bool IsTransfer(int counter);

// Which amount boxes a counter account allows: both for a transfer, receipts for loans and
// income, payments for expenditure.
struct AmountSides {
    bool in;
    bool out;
};
AmountSides AmountSidesFor(int counter);

// An amount box's text as the entry stores it: empty is 0; at most 11 digits and nothing else.
std::optional<qint64> AmountFromText(const QString& text);
inline constexpr int AmountDigits = 11;

// The journal view: the period's entries of one own account; none without a period.
QString JournalViewFilter(const QDate& first, const QDate& last, int own);

// The next entry number: the physically last entry's number + 1, or 1. A last record without a
// number is removed first, so a freed last number is given again.
qint64 NextEntryNumber(Table& journal);

// The entry of the current record.
JournalEntry EntryAt(RecordView& journal);

// The entries an action writes reach SHIWAKE.DBF through journal (physical order) and the
// totals of both accounts through accounts (the current period's chart). Each refuses with
// DbError, before anything is written, when either account is missing from the chart.

// Stores the entry under the next number, adds it to both accounts and, for a transfer,
// appends its mirror under the number after. Returns the entry's number.
qint64 RegisterEntry(Table& journal, Table& accounts, JournalEntry entry);

// Rewrites the entry numbered old.number with revised's day, party, amounts and description,
// applies the differences to both accounts and, for a transfer, rewrites the mirror found
// right before or after it.
void ReviseEntry(Table& journal, Table& accounts, const JournalEntry& old, const JournalEntry& revised);

// Deletes the entry numbered old.number, takes its amounts off both accounts and deletes the
// first entry that mirrors it.
void RemoveEntry(Table& journal, Table& accounts, const JournalEntry& old);

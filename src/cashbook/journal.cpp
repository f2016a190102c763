/*
 * Keeps SHIWAKE.DBF and the period's account chart in step: each journal write is followed by
 * adding its amounts, or their change, to the receipts, payments and balance of both accounts. An
 * entry whose counter account is numbered 0 to 99 is a transfer. It gets a mirror row that books
 * it from the other side; registering appends the mirror, revising rewrites it and removing
 * deletes it. The checks for missing accounts and for a missing entry run before the journal is
 * touched.
 */
#include "journal.h"

#include "dberror.h"
#include "filtertext.h"
#include "numbering.h"
#include "table.h"

#include <QRegularExpression>

namespace {

// When the account is found, the chart is left positioned on it; addToAccount relies on this
// before editing.
bool accountExists(Table& accounts, int number) { return accounts.locate("科目番号", number); }

// Nothing is written for an entry whose accounts the chart does not hold.
void requireAccounts(Table& accounts, const JournalEntry& entry)
{
    accounts.refresh();
    for (int number : {entry.own, entry.counter})
        if (!accountExists(accounts, number))
            throw DbError(QString("科目番号 %1 の科目が会計年の科目にありません。出納データは書き込まれていません。").arg(number));
}

// Adds to an account's receipts and payments; its balance follows.
void addToAccount(Table& accounts, int number, qint64 receipts, qint64 payments)
{
    if (!accountExists(accounts, number))
        throw DbError(QString("科目番号 %1 の科目が会計年の科目にありません。").arg(number));
    accounts.edit();
    // Example: stored totals of 1000 in and 300 out, receipts 200 and an opening balance of 50
    // give 1200 in, 300 out and a balance of 50 + 1200 − 300 = 950.
    const qint64 totalIn = accounts.field("入金合計").asInteger() + receipts;
    const qint64 totalOut = accounts.field("出金合計").asInteger() + payments;
    accounts.field("入金合計").setValue(totalIn);
    accounts.field("出金合計").setValue(totalOut);
    accounts.field("残高").setValue(accounts.field("期首残高").asInteger() + totalIn - totalOut);
    accounts.post();
}

// An entry's amounts (or their change) on both accounts: as they stand on the own account,
// crossed on the counter account.
void bookAmounts(Table& accounts, int own, int counter, qint64 in, qint64 out)
{
    addToAccount(accounts, own, in, out);
    // Crossed: what the own account received, the counter account paid. Negative amounts, as
    // ReviseEntry and RemoveEntry pass them, take amounts off.
    addToAccount(accounts, counter, out, in);
}

// The day, both accounts and the amounts of an entry; its description only when it has one.
void storeBooking(Table& journal, const JournalEntry& entry)
{
    journal.field("出納日").setValue(entry.day);
    journal.field("自科目番号").setValue(entry.own);
    journal.field("自科目名").setValue(entry.ownName);
    journal.field("相手科目番号").setValue(entry.counter);
    journal.field("相手科目名").setValue(entry.counterName);
    journal.field("入金").setValue(entry.in);
    journal.field("出金").setValue(entry.out);
    // An empty description leaves the field as the record already holds it.
    if (!entry.description.isEmpty())
        journal.field("摘要").setValue(entry.description);
}

// A transfer booked from the other side: the accounts and the amounts exchanged. A mirror
// names no party.
JournalEntry mirrorOf(const JournalEntry& entry)
{
    // Number 0 and an empty party; the day and description are kept, the accounts and their names
    // swapped, and in and out exchanged.
    return {0, entry.day, entry.counter, entry.counterName, entry.own, entry.ownName, {}, entry.out, entry.in,
            entry.description};
}

// The values by which a transfer's mirror is found again: it books the entry from the other side.
bool mirrors(RecordView& journal, const JournalEntry& entry)
{
    const JournalEntry other = EntryAt(journal);
    const JournalEntry expected = mirrorOf(entry);
    // Only the accounts, day and amounts are compared; names, party and description are not.
    return other.own == expected.own && other.counter == expected.counter && other.day == expected.day
           && other.in == expected.in && other.out == expected.out;
}

void requireEntry(Table& journal, qint64 number)
{
    journal.refresh();
    if (!journal.locate("仕訳番号", number))
        throw DbError(QString("仕訳番号 %1 の出納データが見つかりません。ほかの画面で削除された可能性があります。").arg(number));
}

} // namespace

bool IsTransfer(int counter) { return counter >= 0 && counter <= 99; }

AmountSides AmountSidesFor(int counter)
{
    if (IsTransfer(counter))
        return {true, true};
    // 100 to 299 allow receipts only, 300 and up payments only; negative numbers fall in the
    // receipts case. Example: 150 gives {true, false} and 300 gives {false, true}.
    if (counter < 300)
        return {true, false};
    return {false, true};
}

std::optional<qint64> AmountFromText(const QString& text)
{
    if (text.isEmpty())
        return 0;
    // Built once with AmountDigits in the pattern. "12345" gives 12345, while "1,000", "-5" or
    // twelve digits give nullopt.
    static const QRegularExpression digits(QString("^[0-9]{1,%1}$").arg(AmountDigits));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toLongLong();
}

QString JournalViewFilter(const QDate& first, const QDate& last, int own)
{
    using namespace FilterText;
    // Without a period the view is empty: no entry is booked on account 0.
    if (!first.isValid() || !last.isValid())
        return allOf({equals("自科目番号", 0)});
    return allOf({atLeast("出納日", first), atMost("出納日", last), equals("自科目番号", own)});
}

qint64 NextEntryNumber(Table& journal)
{
    journal.refresh();
    journal.last();
    // Only a last record with a null number is dropped, at most one per call.
    if (!journal.isEmpty() && journal.field("仕訳番号").isNull())
        journal.deleteRecord();
    return nextRecordNumber(journal.fileName(), "仕訳番号");
}

JournalEntry EntryAt(RecordView& journal)
{
    return {journal.field("仕訳番号").asInteger(),    journal.field("出納日").asDate(),
            int(journal.field("自科目番号").asInteger()), journal.field("自科目名").asString(),
            int(journal.field("相手科目番号").asInteger()), journal.field("相手科目名").asString(),
            journal.field("相手先").asString(),         journal.field("入金").asInteger(),
            journal.field("出金").asInteger(),          journal.field("摘要").asString()};
}

qint64 RegisterEntry(Table& journal, Table& accounts, JournalEntry entry)
{
    requireAccounts(accounts, entry);
    // The number is taken only after the accounts check has passed.
    entry.number = NextEntryNumber(journal);
    journal.append();
    journal.field("仕訳番号").setValue(entry.number);
    journal.field("相手先").setValue(entry.party);
    storeBooking(journal, entry);
    journal.post();
    // The mirror is not booked on the accounts: the crossed booking here already covers its side.
    bookAmounts(accounts, entry.own, entry.counter, entry.in, entry.out);
    if (IsTransfer(entry.counter)) {
        const qint64 mirrorNumber = NextEntryNumber(journal);
        journal.append();
        journal.field("仕訳番号").setValue(mirrorNumber);
        storeBooking(journal, mirrorOf(entry));
        journal.post();
    }
    return entry.number;
}

void ReviseEntry(Table& journal, Table& accounts, const JournalEntry& old, const JournalEntry& revised)
{
    requireAccounts(accounts, old);
    requireEntry(journal, old.number);
    journal.edit();
    journal.field("出納日").setValue(revised.day);
    journal.field("相手先").setValue(revised.party);
    journal.field("入金").setValue(revised.in);
    journal.field("出金").setValue(revised.out);
    journal.field("摘要").setValue(revised.description);
    journal.post();
    // Only the differences are booked, and on the old accounts. Revising 1000 in to 1500 in adds
    // 500 to the own account's receipts and 500 to the counter account's payments. A revision
    // never changes an entry's accounts.
    bookAmounts(accounts, old.own, old.counter, revised.in - old.in, revised.out - old.out);
    if (!IsTransfer(old.counter))
        return;
    // Built from the record just posted, so the mirror takes the revised day, amounts and
    // description.
    const JournalEntry mirror = mirrorOf(EntryAt(journal));
    const int at = journal.position();
    // The mirror is sought only in the two physically adjacent rows, where RegisterEntry appended
    // it. Each neighbour that mirrors the old entry is rewritten.
    for (int neighbour : {at - 1, at + 1}) {
        if (neighbour < 0 || neighbour >= journal.recordCount())
            continue;
        journal.moveTo(neighbour);
        if (!mirrors(journal, old))
            continue;
        journal.edit();
        storeBooking(journal, mirror);
        journal.post();
    }
}

void RemoveEntry(Table& journal, Table& accounts, const JournalEntry& old)
{
    requireAccounts(accounts, old);
    requireEntry(journal, old.number);
    journal.deleteRecord();
    bookAmounts(accounts, old.own, old.counter, -old.in, -old.out);
    if (!IsTransfer(old.counter))
        return;
    using namespace FilterText;
    // Matches the old entry's mirror: accounts swapped, the same day, and the amounts exchanged.
    journal.setFilter(allOf({equals("自科目番号", old.counter), equals("相手科目番号", old.own), equals("出納日", old.day),
                             equals("入金", old.out), equals("出金", old.in)}));
    journal.first();
    if (!journal.isEmpty())
        journal.deleteRecord();
    // Clears the filter so the caller sees the whole journal again.
    journal.setFilter({});
}

#pragma once
#include <QString>
#include <optional>

class RecordView;
class Table;

// The kinds of account of a chart, by the range of their numbers; each has its own screen.
enum class AccountKind { Cash, Loan, Income, Expenditure };

struct AccountKindDef {
    const char* className;   // the screen's name
    QString name;            // its caption after "vuriv かすみわ - "
    QString heading;         // its heading, before the period's name
    QString rangeCaption;    // "(科目番号 :    ～    )", the two numbers shown in its blanks
    int first;               // the range's first and last number as the caption shows them
    int last;
    QString filter;          // the records the screen shows
};
const AccountKindDef& accountKind(AccountKind kind);

// The kind an account number falls in; none for the budget lines and numbers of no kind.
std::optional<AccountKind> AccountKindOf(qint64 number);

// The budget lines of the statement and the budget sheet, beside the income accounts.
inline constexpr int LoansReceivedAccount = 1001;
inline constexpr int BroughtForwardAccount = 1002;

// The filter of the account numbers strictly between the two.
QString AccountNumbersBetween(int above, int below);

// An account is in use while its opening balance, receipts or payments are not 0 (an empty
// amount counts as 0): its number and name are then locked and it cannot be deleted.
bool AccountInUse(RecordView& accounts);

// On the account being edited: empty amounts become 0, and it is a cash or deposit account
// exactly when its number is from 1 to 99 (an empty or negative number leaves the mark as it is).
void ApplyAccountRules(Table& accounts);

// On closing the cash and deposit accounts, for each in number order: 番号－名 is the number
// and name as the journal's list shows them ("2 普通預金"), an empty opening balance 0 and the
// balance opening balance + receipts − payments.
void SettleCashAccounts(const QString& accountsFile);

// A record added and left blank is removed when an account screen closes: the physically last
// record when it has no number, then the record that is last now when it has no name (or a
// lone ideographic space). An account in use is never removed.
void RemoveEmptyAccount(const QString& accountsFile);

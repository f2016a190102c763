/*
 * Defines the chart of accounts: four kinds of account by number range, each with its screen's
 * captions and record filter, and the rules applied to account records on editing, on closing the
 * cash accounts and on closing an account screen. accountKind keeps the kinds in a static table
 * indexed by the enum, and both AccountKindOf and the screens' filters come from it. The other
 * functions open or take a table of the chart and change its records in place.
 */
#include "accounts.h"

#include "filtertext.h"
#include "mdx.h"
#include "table.h"

#include <array>

namespace {

// The amounts that mark an account as in use; 残高 and 予算額 are not among them.
const char* const Amounts[] {"期首残高", "入金合計", "出金合計"};

} // namespace

QString AccountNumbersBetween(int above, int below)
{
    return FilterText::allOf({FilterText::above("科目番号", above), FilterText::below("科目番号", below)});
}

const AccountKindDef& accountKind(AccountKind kind)
{
    // Indexed by the enum's value, so the entries must stay in the order Cash, Loan, Income,
    // Expenditure. Each filter is strictly between its bounds, so (0, 100) selects 1 to 99, the
    // same range as first and last for whole numbers.
    static const std::array<AccountKindDef, 4> kinds {{
        {"TKamokuForm", "口座(資産)科目マスター", "口座(資産)科目", "(科目番号 :    ～    )", 1, 99,
         AccountNumbersBetween(0, 100)},
        {"TKamokuShakuForm", "借入金科目マスター", "借入金科目", "(科目番号 :     ～    )", 101, 199,
         AccountNumbersBetween(100, 200)},
        {"TKamokuShunyuForm", "収入科目マスター", "収入科目", "(科目番号 :     ～    )", 201, 299,
         AccountNumbersBetween(200, 300)},
        {"TKamokuShishutsuForm", "支出科目マスター", "支出科目", "(科目番号 :     ～    )", 301, 999,
         AccountNumbersBetween(300, 1000)},
    }};
    return kinds[size_t(kind)];
}

std::optional<AccountKind> AccountKindOf(qint64 number)
{
    // 0, 100, 200, 300, negative numbers and 1000 up fall in no range.
    for (AccountKind kind : {AccountKind::Cash, AccountKind::Loan, AccountKind::Income, AccountKind::Expenditure})
        if (number >= accountKind(kind).first && number <= accountKind(kind).last)
            return kind;
    return std::nullopt;
}

bool AccountInUse(RecordView& accounts)
{
    for (const char* amount : Amounts)
        if (accounts.field(amount).asFloat() != 0)
            return true;
    return false;
}

void ApplyAccountRules(Table& accounts)
{
    for (const char* amount : {"期首残高", "入金合計", "出金合計", "残高", "予算額"})
        if (accounts.field(amount).isNull())
            accounts.field(amount).setValue(0);
    Field number = accounts.field("科目番号");
    if (number.isNull())
        return;
    if (number.asFloat() > 0 && number.asFloat() < 100)
        accounts.field("現預金科目").setValue(true);
    else if (number.asFloat() >= 100)
        accounts.field("現預金科目").clear();
}

void SettleCashAccounts(const QString& accountsFile)
{
    Table accounts(accountsFile);
    accounts.setIndex("科目番号");
    accounts.setFilter(accountKind(AccountKind::Cash).filter);
    withIndexesDeferred([&] {
        for (accounts.first(); !accounts.eof(); accounts.next()) {
            accounts.edit();
            accounts.field("番号－名")
                .setValue(QString::number(accounts.field("科目番号").asInteger()) + " " + accounts.field("科目名").asString());
            if (accounts.field("期首残高").isNull())
                accounts.field("期首残高").setValue(0);
            // Example: an opening of 10,000, receipts of 3,000 and payments of 2,500 give a
            // balance of 10,500.
            accounts.field("残高").setValue(accounts.field("期首残高").asFloat() + accounts.field("入金合計").asFloat()
                                          - accounts.field("出金合計").asFloat());
            accounts.post();
        }
    });
}

void RemoveEmptyAccount(const QString& accountsFile)
{
    Table accounts(accountsFile);
    accounts.last();
    if (!accounts.isEmpty() && accounts.field("科目番号").isNull() && !AccountInUse(accounts))
        accounts.deleteRecord();
    if (accounts.isEmpty())
        return;
    const QString name = accounts.field("科目名").asString();
    if ((name.isEmpty() || name == "　") && !AccountInUse(accounts))
        accounts.deleteRecord();
}

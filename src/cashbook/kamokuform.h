#pragma once
#include "accounts.h"
#include "table.h"

#include <QDialog>

class DataGrid;

// The accounts of one kind of the current period's chart, edited in place in a grid. An
// account in use keeps its number and name and cannot be deleted. Closing writes what is
// pending, settles the cash accounts (on their screen) and removes a record left blank.
class AccountMasterForm : public QDialog {
    Q_OBJECT
public:
    AccountMasterForm(AccountKind kind, QWidget* parent = nullptr);
    void done(int result) override;

private:
    void addAccount(bool reread);
    void editAccount();
    void deleteAccount();
    void settle();
    void leaveColumn(int row);
    void touchOpeningBalance();
    bool lockIfInUse();
    void enterCell(bool withMessage);

    AccountKind kind_;
    Table accounts_;
    DataGrid* grid_;
};

// The four screens by the names the journal's menu マスター opens them with.
template <AccountKind kind>
class AccountMaster : public AccountMasterForm {
public:
    explicit AccountMaster(QWidget* parent = nullptr) : AccountMasterForm(kind, parent) {}
};
using TKamokuForm = AccountMaster<AccountKind::Cash>;
using TKamokuShakuForm = AccountMaster<AccountKind::Loan>;
using TKamokuShunyuForm = AccountMaster<AccountKind::Income>;
using TKamokuShishutsuForm = AccountMaster<AccountKind::Expenditure>;

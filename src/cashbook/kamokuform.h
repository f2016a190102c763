#pragma once
#include "accounts.h"
#include "screens.h"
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
using TKamokuForm = Screens::Configured<AccountMasterForm, AccountKind::Cash>;
using TKamokuShakuForm = Screens::Configured<AccountMasterForm, AccountKind::Loan>;
using TKamokuShunyuForm = Screens::Configured<AccountMasterForm, AccountKind::Income>;
using TKamokuShishutsuForm = Screens::Configured<AccountMasterForm, AccountKind::Expenditure>;

#pragma once
#include "journal.h"
#include "table.h"

#include <QDialog>
#include <memory>
#include <optional>

enum class AccountKind;
enum class PeriodChange;
class DataGrid;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui {
class ModeButton;
}

// 現預金出納帳: the entries of one cash or deposit account within the current period, entered,
// edited and deleted with the totals of both accounts kept up to date; its menu reaches the
// periods, the charts of accounts, the counterparties, the reports and the budget.
class TSuitoMenuForm : public QDialog {
    Q_OBJECT
public:
    explicit TSuitoMenuForm(QWidget* parent = nullptr);

private:
    enum class JournalMode { New, Edit, Delete };

    void buildMenu();
    void takeUpPeriod();
    void noPeriodLeft();
    void periodCommand(PeriodChange change);
    bool requirePeriod();
    void openAccounts(AccountKind kind);
    void recomputeBalances();

    void reloadOwnAccounts();
    void reloadCounterAccounts();
    void chooseOwnAccount();
    void chooseCounterAccount();
    void refreshView();
    void showBalance();

    void setMode(JournalMode mode);
    void startNewEntry();
    void emptyPanel();
    void setAmountBoxes(bool in, bool out);
    void selectEntry();
    void searchHousehold();
    void searchCounterparty();

    void confirm();
    void cancel();
    bool checked(bool needCounterNumber);
    JournalEntry typedEntry() const;
    void registerEntry();
    void saveEdit();
    void deleteEntry();

    Table journal_;   // stored order: numbers and writes
    Table view_;      // 出納日 order, the period's entries of the own account
    std::unique_ptr<Table> accounts_;
    JournalMode mode_ = JournalMode::New;
    std::optional<JournalEntry> selected_;   // the entry chosen for editing or deleting, as it was

    QComboBox* ownAccount_;
    QLineEdit* balance_;
    QGroupBox* entryGroup_;
    QLineEdit* number_;
    QDateEdit* day_;
    QLineEdit* counterNumber_;
    QComboBox* counterName_;
    QLineEdit* party_;
    QPushButton* householdSearch_;
    QPushButton* counterpartySearch_;
    QLineEdit* in_;
    QLineEdit* out_;
    QLineEdit* description_;
    QPushButton* confirm_;
    QPushButton* cancel_;
    Ui::ModeButton* modeButtons_[3];
    QLabel* message_;
    DataGrid* grid_;
};

/*
 * Declares the household register dialog: its Table members hold the household, notice and era
 * records, the two binders tie the first two to the boxes, and the private methods split into
 * building the screen, switching modes, the action and clear buttons, and opening the tabs'
 * screens.
 */
#pragma once
#include "householdtabs.h"
#include "session.h"
#include "table.h"
#include "terms.h"

#include <QDialog>
#include <QList>

class FieldBinder;
class MaskedEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui {
class ModeButton;
}

// The household register: one DANSETAI.dbf record with its notice ticks above, five tabs of
// what hangs off the household below, and the modes of HouseholdMode.
class TDansetaiForm : public QDialog {
    Q_OBJECT
public:
    explicit TDansetaiForm(QWidget* parent = nullptr);

private:
    using Tab = HouseholdTabs::Tab;

    void buildEntry();
    void buildTabs();
    void setCaptions();
    void fillChoiceBoxes();
    void placeWindow();

    void setMode(Mode::Household mode, const QString& action);
    void showInputButtons(bool inputs, bool list);
    void startHousehold(qint64 number);
    void loadHousehold();

    void newHousehold();
    void chooseHousehold(Mode::Household mode, const QString& action);
    void lookUp(bool byKanaOnly);   // the individual look-up, else the look-up with conditions
    void categoryLists();
    void act();
    void clearEntry();
    bool required();
    bool numberShown();
    void postHousehold();

    void openDeceased(Mode::Deceased mode);
    void openLiving(Mode::Living mode);
    void openMemorial(Mode::Memorial mode);
    void openRecordOf(Tab tab, Mode::Ledger mode);
    void openLedgerOfAll(Tab tab, const QString& caption);
    void printReport(HouseholdTabs::Report report);

    // Read once at construction; the captions and prints take their wording from it.
    Terms terms_;
    Table household_;
    // The notice record of the shown household, tied to it by 檀家番号 and posted with it.
    Table notice_;
    // Kept open in 西暦年 order only for the join-date picker.
    Table eras_;
    FieldBinder* binder_;
    FieldBinder* noticeBinder_;

    // The captions that follow the terminology.
    QLabel* heading_;
    QLabel* numberLabel_;
    QLabel* categoryLabel_;
    QLabel* joinedLabel_;
    // Its text is what act checks before editing, deleting or printing.
    QLineEdit* number_;
    QLineEdit* head_;
    QLineEdit* reading_;
    MaskedEdit* postalCode_;
    QLineEdit* address1_;
    QLineEdit* address2_;
    QComboBox* district_;
    QComboBox* category_;
    QLineEdit* joined_;
    QComboBox* office_;
    QComboBox* grave_;
    // Seven ticks, in 案内区分番号 order.
    QList<QCheckBox*> ticks_;
    QPushButton* pickAddress_;
    QPushButton* postalToAddress_;
    QPushButton* pickDate_;
    QPushButton* action_;
    QPushButton* list_;
    // In screen order, which setMode matches by index.
    QList<Ui::ModeButton*> modeButtons_;
    HouseholdTabs* tabs_;
};

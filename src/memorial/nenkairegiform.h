#pragma once
#include "anniversaries.h"
#include "noticepage.h"
#include "query.h"
#include "table.h"

#include <QDialog>
#include <QVector>

#include <memory>

class DataGrid;
class FieldBinder;
class KanaTabBar;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// 年回忌表作成: the anniversaries of a year for the households' deceased, printed as notice pages
// (one household, or all straight to the printer), as a month list, prepared for the scroll
// or for the notice postcards. Opened from the main screen.
class TNenkaiRegiForm : public QDialog {
    Q_OBJECT
public:
    explicit TNenkaiRegiForm(QWidget* parent = nullptr);

protected:
    void done(int result) override;

private:
    void printHousehold(PaperSize size);
    void printAllHouseholds(PaperSize size);
    void printMonthList();
    void prepareScroll();
    void preparePostcards();
    void saveChoices();
    void showTab(int tab);

    int year() const;
    QVector<bool> chosenAnniversaries() const;
    int month() const;   // 1-12, 0 for the whole year
    bool householdChosen();
    // NenkaiTemp emptied and refilled from the members of one household, in the chosen order.
    std::unique_ptr<Table> collectHousehold(RecordView& members, int year, const QVector<bool>& chosen) const;
    // NenkaiTemp emptied and refilled over all households and restricted to the period of the
    // chosen month, in the chosen order; null after its message when nothing is left.
    std::unique_ptr<Table> collectPeriod(const AnniversaryPeriod& period);
    void setOrder(Table& rows) const;
    NoticeInputs noticeInputs(int year) const;

    Table households_;
    Table choices_;
    Query allMembers_;
    FieldBinder* choiceBinder_;
    QLineEdit* year_;
    KanaTabBar* tabs_;
    DataGrid* grid_;
    QGroupBox* choiceGroup_;
    QVector<QCheckBox*> ticks_;           // in the anniversaries' processing order
    QVector<QRadioButton*> months_;       // "１月" … "１２月", then "　全月"
    QRadioButton* byDate_;
};

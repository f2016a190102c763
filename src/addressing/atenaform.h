#pragma once
#include "addresslayoutform.h"
#include "recipients.h"
#include "table.h"
#include "terms.h"

#include <QDialog>

class DataGrid;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class RecipientTab;

// あて名印刷: the flagged and unflagged households side by side, narrowed by office, region and
// category or by a notice category; flipping a household's flag moves it to the other tab.
// The print buttons write the flagged list to HagakiTemp.dbf and Hagakisakusei.csv and open
// a layout screen, or show its label sheets.
class TAtenaForm : public QDialog {
    Q_OBJECT
public:
    explicit TAtenaForm(QWidget* parent = nullptr);

    void done(int result) override;   // a flag changed but not yet saved is saved first

private:
    bool noticeMode() const;
    OfficeChoice office() const;
    int noticeCategory() const;   // 1-7
    void applyFilters();          // both tabs' lists under the current choices
    void rereadLists();
    void setNoticeMode(bool on);
    void tabChanged(int index);
    void saveFlag(RecipientTab& tab);

    void printCards(AddressScreen plain, AddressScreen notice, const QString& emptyMessage);
    void printLabels();

    Terms terms_;
    Table regions_;
    Table categories_;
    Table hagakiTemp_;
    QTabWidget* tabs_;
    RecipientTab* flagged_;
    RecipientTab* unflagged_;
    QGroupBox* officeGroup_;
    QButtonGroup* offices_;
    QGroupBox* boxesGroup_;
    QComboBox* region_;
    QComboBox* category_;
    QCheckBox* noticeMode_;
    QButtonGroup* noticeCategories_;
    DataGrid* hagakiGrid_;
    QList<QPushButton*> printButtons_;
};

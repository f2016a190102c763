#pragma once
#include "query.h"
#include "session.h"
#include "table.h"

#include <QList>
#include <QWidget>
#include <array>

class DataGrid;
class QPushButton;
class QTabWidget;
struct Terms;

// The five lists below the household's record: its deceased and living members, memorial
// services, visits and payments, each with the buttons that work on it. The household screen
// says which household to list and opens the screens the buttons ask for.
class HouseholdTabs : public QWidget {
    Q_OBJECT
public:
    enum class Tab { Deceased, Living, Memorial, Visits, Contributions };
    enum class Report { HouseholdDeceased, DeceasedByHousehold, DeceasedByDeathDay, HouseholdMemorials };

    explicit HouseholdTabs(const Terms& terms, QWidget* parent = nullptr);

    void showHousehold(qint64 household);
    void clear(); // no household: every list empty
    // 追加登録 needs a household shown, the other record buttons a row; the delete mode allows none.
    void enableButtons();
    void enableAdd(Tab tab);
    // After a child screen: the tab's records as they are now, and the buttons to match.
    void refresh(Tab tab);
    // The tab's list at the row chosen in its grid.
    RecordView& current(Tab tab) { return *listTab(tab).list; }

signals:
    void deceasedPressed(Mode::Deceased mode);
    void livingPressed(Mode::Living mode);
    void memorialPressed(Mode::Memorial mode);
    void ledgerRecordPressed(HouseholdTabs::Tab tab, Mode::Ledger mode);
    // The ledger of every household, to be opened under the button's caption.
    void ledgerOfAllPressed(HouseholdTabs::Tab tab, const QString& caption);
    void sevenDayTablePressed();
    void reportPressed(HouseholdTabs::Report report);
    void lookUpPressed(); // a yellow 選択 panel

private:
    struct ListTab {
        RecordView* list;
        DataGrid* grid;
        QString emptyFilter;
        QString (*householdFilter)(qint64 household);
        QPushButton* add = nullptr;
        QList<QPushButton*> rowButtons;
    };

    ListTab& listTab(Tab tab) { return lists_[static_cast<size_t>(tab)]; }
    void buildTabs(const Terms& terms);
    static QWidget* buildTab(const ListTab& tab, const QList<QPushButton*>& buttons);

    Table deceased_;
    Table living_;
    Query memorial_;
    Query visits_;
    Query contributions_;
    std::array<ListTab, 5> lists_; // in the order of Tab
    bool householdShown_ = false;
    QTabWidget* tabs_ = nullptr;
};

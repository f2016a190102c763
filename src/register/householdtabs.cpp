/*
 * Builds the household screen's five tabs, each a grid over a list with a column of buttons. All
 * lists switch together between an empty view and one household. Each ListTab pairs a list and its
 * grid with an empty filter, a function giving a household's filter, an add button and the row
 * buttons. clear and showHousehold apply those filters and reload every grid. enableButtons sets
 * the buttons from householdShown_, the household mode and whether each list is empty. Buttons
 * only emit signals naming a mode, tab or report, and refresh re-reads one tab after a change.
 */
#include "householdtabs.h"

#include "datagrid.h"
#include "filtertext.h"
#include "registerqueries.h"
#include "screens.h"
#include "terms.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Joins each visit to its household to show the head's name, so a visit whose 檀家番号 has no
// household row is not listed. Visits are ordered by month, then by day.
const char* const visitSql = "SELECT O.\"管理番号\", O.\"檀家番号\", D.\"戸主氏名\", O.\"参月\", O.\"参日\",\n"
                             "       O.\"お参り名\", O.\"担当者\"  , O.\"備考\"\n"
                             "FROM \"Omairi.dbf\" O, \"Dansetai.dbf\" D\n"
                             "WHERE (O.\"檀家番号\" = D.\"檀家番号\")\n"
                             "ORDER BY O.\"参月\", O.\"参日\"";

// Rows are sorted on the era-date text of 入金日和暦, then by fee name, and a payment needs a matching
// household row to appear.
const char* const contributionSql =
    "SELECT F.\"管理番号\", F.\"檀家番号\"   , D.\"戸主氏名\", F.\"会費名\", F.\"会費金額\",\n"
    "       F.\"入金額\"  , F.\"入金日和暦\" , F.\"備考\"\n"
    "FROM \"Futankin.dbf\" F, \"Dansetai.dbf\" D\n"
    "WHERE (F.\"檀家番号\" = D.\"檀家番号\")\n"
    "ORDER BY F.\"入金日和暦\", F.\"会費名\"";

// Numbers no record has: the lists stay empty until a household is shown.
const QString noPerson = FilterText::allOf({FilterText::equals("個人番号", 9999999999)});
const QString noRecord = FilterText::allOf({FilterText::equals("管理番号", 999999999999)});

// Living members are the household's records with no 命日和暦. For example, household 12 gives 檀家番号 =
// 12 and 命日和暦 null.
QString livingOf(qint64 household)
{
    return FilterText::allOf({FilterText::equals("檀家番号", household), FilterText::isNull("命日和暦")});
}

// Only fields ending in 和暦 get a fixed width of 150; other fields keep GridColumn's own width.
GridColumn column(const QString& field, const QString& heading = {}, const QString& format = {})
{
    GridColumn c;
    c.field = field;
    c.heading = heading;
    c.format = format;
    // Era dates ("令和 05年04月01日") need room to be read whole.
    if (field.endsWith("和暦"))
        c.width = 150;
    return c;
}

// A flat yellow button made to look like a panel; its click is connected in buildTabs.
QPushButton* selectPanel(const QString& text)
{
    auto* panel = new QPushButton(text);
    panel->setFlat(true);
    panel->setAutoFillBackground(true);
    panel->setStyleSheet("QPushButton { background-color: yellow; border: 1px solid #808080; padding: 4px 10px; }");
    return panel;
}

} // namespace

// deceased_ and living_ read the same KAKOCHO.dbf. They differ only in their household filters:
// HouseholdMembersFilter for deceased_, and livingOf for living_.
HouseholdTabs::HouseholdTabs(const Terms& terms, QWidget* parent)
    : QWidget(parent), deceased_("KAKOCHO.dbf"), living_("KAKOCHO.dbf"), memorial_(MemorialServicesSql),
      visits_(visitSql), contributions_(contributionSql)
{
    // Filtered before ordering, so only the household's members are sorted.
    deceased_.setFilter(noPerson);
    deceased_.setIndex("命日西暦");
    // The three query lists are opened with no filter here. noRecord is applied to them only when
    // clear runs.
    memorial_.open();
    visits_.open();
    contributions_.open();
    // Each tab starts with no grid, no add button and no row buttons. clear, showHousehold and
    // enableButtons use all of these, so buildTabs must fill them first, as the next line does.
    listTab(Tab::Deceased) = {&deceased_, nullptr, noPerson, HouseholdMembersFilter, nullptr, {}};
    listTab(Tab::Living) = {&living_, nullptr, noPerson, livingOf, nullptr, {}};
    listTab(Tab::Memorial) = {&memorial_, nullptr, noRecord, HouseholdRecordsFilter, nullptr, {}};
    listTab(Tab::Visits) = {&visits_, nullptr, noRecord, HouseholdRecordsFilter, nullptr, {}};
    listTab(Tab::Contributions) = {&contributions_, nullptr, noRecord, HouseholdRecordsFilter, nullptr, {}};
    buildTabs(terms);
}

// The grid takes all spare width, and the buttons stack from the top with the space left below
// them.
QWidget* HouseholdTabs::buildTab(const ListTab& tab, const QList<QPushButton*>& buttons)
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(tab.grid, 1);
    auto* side = new QVBoxLayout;
    for (QPushButton* b : buttons)
        side->addWidget(b);
    side->addStretch();
    layout->addLayout(side);
    return page;
}

void HouseholdTabs::buildTabs(const Terms& terms)
{
    const QString kaimyou = terms.S戒名;
    const QString householdNo = terms.S檀家 + "番号";
    listTab(Tab::Deceased).grid =
        new DataGrid(deceased_, {column("個人番号"), column("戒名", kaimyou), column("俗名"),
                                 column("命日和暦", "命日"), column("享年", terms.S享年), column("性別"),
                                 column("喪主名"), column("続柄"), column("生年月日和暦", "生年月日"), column("備考")});
    listTab(Tab::Living).grid =
        new DataGrid(living_, {column("個人番号"), column("俗名"), column("生年月日和暦", "生年月日"), column("性別"),
                               column("戒名", kaimyou), column("備考")});
    listTab(Tab::Memorial).grid = new DataGrid(
        memorial_, {column("管理番号"), column("個人番号"), column("俗名"), column("法要名"), column("法要日和暦"),
                    column("時刻"), column("担当者"), column("法話記録1行"), column("法話記録2行"),
                    column("法話記録3行"), column("檀家番号", householdNo), column("戒名", kaimyou), column("備考")});
    listTab(Tab::Visits).grid = new DataGrid(
        visits_, {column("管理番号"), column("檀家番号", householdNo), column("戸主氏名"), column("参月", "参り月"),
                  column("参日", "参り日"), column("お参り名"), column("担当者"), column("備考")});
    listTab(Tab::Contributions).grid = new DataGrid(
        contributions_, {column("管理番号"), column("檀家番号", householdNo), column("戸主氏名"), column("会費名"),
                         column("会費金額", {}, "currency"), column("入金額", {}, "currency"),
                         column("入金日和暦", "入金日"), column("備考")});
    // Every grid is read-only; changes go out only through the signals the buttons emit.
    for (ListTab& tab : lists_)
        tab.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    const auto button = Screens::actionButton;
    // Every select panel emits the same lookUpPressed, whichever tab it sits on.
    auto panel = [&](const QString& text) {
        QPushButton* p = selectPanel(text);
        Screens::onClick(p, [this] { emit lookUpPressed(); });
        return p;
    };
    auto report = [&](const QString& text, Report which) {
        return button(text, [this, which] { emit reportPressed(which); });
    };
    const QString register_ = Terms::choose(terms.S過去帳, "過去帳", " 過 去 帳  ", " 法 名 帳  ");

    // 過去帳
    ListTab& deceased = listTab(Tab::Deceased);
    deceased.add = button("追加登録", [this] { emit deceasedPressed(Mode::Deceased::Add); });
    deceased.rowButtons = {
        button("修　　正", [this] { emit deceasedPressed(Mode::Deceased::Edit); }),
        button("削　　除", [this] { emit deceasedPressed(Mode::Deceased::Delete); }),
        button("忌 日 表", [this] { emit sevenDayTablePressed(); }),
        report("戸別印刷", Report::HouseholdDeceased),
    };
    // The two register lists over all households.
    auto* byHousehold = report(register_ + "(" + terms.S檀家 + "別)", Report::DeceasedByHousehold);
    auto* byDay = report(register_ + "(命日順)", Report::DeceasedByDeathDay);
    QList<QPushButton*> deceasedButtons = {deceased.add};
    deceasedButtons << deceased.rowButtons << panel(terms.S過去帳 + " 選択") << byHousehold << byDay;

    // 現在帳
    ListTab& living = listTab(Tab::Living);
    living.add = button("追加登録", [this] { emit livingPressed(Mode::Living::Add); });
    living.rowButtons = {
        button("修　　正", [this] { emit livingPressed(Mode::Living::Edit); }),
        button("削　　除", [this] { emit livingPressed(Mode::Living::Delete); }),
        button(terms.S過去帳 + "転記", [this] { emit livingPressed(Mode::Living::Transfer); }),
    };
    QList<QPushButton*> livingButtons = {living.add};
    livingButtons << living.rowButtons << panel("現在帳 選択");

    // 法要記録
    ListTab& memorial = listTab(Tab::Memorial);
    memorial.add = button("追加登録", [this] { emit memorialPressed(Mode::Memorial::Add); });
    memorial.rowButtons = {
        button("修　　正", [this] { emit memorialPressed(Mode::Memorial::Edit); }),
        button("削　　除", [this] { emit memorialPressed(Mode::Memorial::Delete); }),
        report("戸別印刷", Report::HouseholdMemorials),
    };
    QList<QPushButton*> memorialButtons = {memorial.add};
    memorialButtons << memorial.rowButtons << panel("法要記録 選択");

    // お参り台帳, 負担金台帳: add, edit and delete a record of the household, and the ledger of all.
    const QString all = " (全" + terms.S檀家 + ")";
    // Gives both ledgers the same set of buttons. which and ofAll are captured by value, so each
    // button emits its own tab. For Visits, ofAll is "お参り台帳 (全" + S檀家 + ")".
    const auto ledgerButtons = [&](Tab which, const QString& ledger) {
        ListTab& tab = listTab(which);
        tab.add = button("追加登録", [this, which] { emit ledgerRecordPressed(which, Mode::Ledger::Add); });
        tab.rowButtons = {
            button("修　　正", [this, which] { emit ledgerRecordPressed(which, Mode::Ledger::Edit); }),
            button("削　　除", [this, which] { emit ledgerRecordPressed(which, Mode::Ledger::Delete); }),
        };
        const QString ofAll = ledger + all;
        QList<QPushButton*> buttons = {tab.add};
        buttons << tab.rowButtons << button(ofAll, [this, which, ofAll] { emit ledgerOfAllPressed(which, ofAll); })
                << panel(ledger + " 選択");
        return buttons;
    };
    const QList<QPushButton*> visitButtons = ledgerButtons(Tab::Visits, "お参り台帳");
    const QList<QPushButton*> contributionButtons = ledgerButtons(Tab::Contributions, "負担金台帳");

    tabs_ = new QTabWidget;
    tabs_->addTab(buildTab(deceased, deceasedButtons), terms.S過去帳);
    tabs_->addTab(buildTab(living, livingButtons), " 現在帳 ");
    tabs_->addTab(buildTab(memorial, memorialButtons), "法要記録");
    tabs_->addTab(buildTab(listTab(Tab::Visits), visitButtons), "お参り台帳");
    tabs_->addTab(buildTab(listTab(Tab::Contributions), contributionButtons), "負担金台帳");

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
}

// The buttons are not touched here; the next enableButtons disables every add and row button,
// because householdShown_ is now false.
void HouseholdTabs::clear()
{
    householdShown_ = false;
    for (ListTab& tab : lists_) {
        tab.list->setFilter(tab.emptyFilter);
        tab.grid->reload();
    }
}

// Each list is refiltered to the household and moved to its first record before its grid reloads.
void HouseholdTabs::showHousehold(qint64 household)
{
    householdShown_ = true;
    for (ListTab& tab : lists_) {
        tab.list->setFilter(tab.householdFilter(household));
        tab.list->first();
        tab.grid->reload();
    }
}

void HouseholdTabs::enableButtons()
{
    // In household Delete mode, every add and row button is off. Otherwise add needs a shown
    // household, and the row buttons also need a non-empty list.
    const bool allowed = session().HouseholdMode != Mode::Household::Delete;
    for (ListTab& tab : lists_) {
        tab.add->setEnabled(allowed && householdShown_);
        for (QPushButton* b : tab.rowButtons)
            b->setEnabled(allowed && householdShown_ && !tab.list->isEmpty());
    }
}

// Enables one add button whatever the mode or shown household; the next enableButtons may turn it
// off again.
void HouseholdTabs::enableAdd(Tab tab) { listTab(tab).add->setEnabled(true); }

// After the re-read the list may have become empty or non-empty, so the buttons of all tabs are
// set again.
void HouseholdTabs::refresh(Tab tab)
{
    ListTab& refreshed = listTab(tab);
    refreshed.list->refresh();
    refreshed.grid->reload();
    enableButtons();
}

/*
 * Drives the year's anniversary printing. The households table, in furigana order and filtered by
 * the kana tab, feeds the grid. The first record of the choices table holds the ticked anniversary
 * kinds, and allMembers_ is the query of deceased members. Each action reads the year and the
 * ticks, refills NenkaiTemp or NenkaiHagakiTemp through CollectAnniversaries, and then previews
 * notice pages, prints them all, previews the month list, or opens the scroll or postcard screen
 * that reads those temp tables. Tick changes are saved when focus leaves their group, and again on
 * close.
 */
#include "nenkairegiform.h"

#include "anniversaries.h"
#include "scratchfiles.h"
#include "datagrid.h"
#include "fieldbinder.h"
#include "hagakiuraform.h"
#include "firstrecord.h"
#include "kanatabs.h"
#include "makigamisetteiform.h"
#include "memorialtext.h"
#include "messages.h"
#include "monthlist.h"
#include "nenkaibunmenform.h"
#include "nenkaimsgform.h"
#include "printing.h"
#include "registerqueries.h"
#include "reportpreview.h"
#include "screens.h"
#include "session.h"
#include "tablepath.h"
#include "widgets.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString noHousehold = "   戸主が選択されていません。  ";
const QString noAnniversary = "   指定年に年回忌はありません。  ";
const QString noneInPeriod = "   指定月または年に年回忌はありません。  ";

// The month list asks for actualSize, which sets zoom 1.0 and maximises the preview window.
void preview(ReportDocument document, bool actualSize = false)
{
    ReportPreview preview(std::move(document));
    if (actualSize) {
        preview.setZoom(1.0);
        preview.setWindowState(Qt::WindowMaximized);
    }
    Screens::exec(preview);
}

QGroupBox* group(const QString& title, QWidget* parent) { return new QGroupBox(title, parent); }

} // namespace

TNenkaiRegiForm::TNenkaiRegiForm(QWidget* parent)
    : QDialog(parent), households_("DANSETAI.dbf"), choices_("NenkaiSentaku.dbf"), allMembers_(AnniversarySourceSql())
{
    setWindowTitle(Ui::caption("年回忌表作成"));
    // Opened and restricted to deceased members once here; collectPeriod reuses it for every
    // period.
    allMembers_.open();
    allMembers_.setFilter(DeceasedMembersFilter());
    ResetTempTable("NenkaiTemp.DBF");

    auto* yearPanel = new QFrame(this);
    yearPanel->setAutoFillBackground(true);
    yearPanel->setStyleSheet("QFrame { background: yellow; }");
    // Preset to this year. Input methods are off so digits are typed directly, and year() throws
    // for anything that is not a whole number.
    year_ = new QLineEdit(QString::number(QDate::currentDate().year()), yearPanel);
    year_->setAttribute(Qt::WA_InputMethodEnabled, false);
    year_->setMaximumWidth(70);
    auto* yearCaption = new QLabel("西暦", yearPanel);
    yearCaption->setBuddy(year_);
    auto* yearLine = new QHBoxLayout(yearPanel);
    yearLine->addWidget(yearCaption);
    yearLine->addWidget(year_);
    yearLine->addWidget(new QLabel("年 年回忌表", yearPanel));
    yearLine->addStretch();

    // Kept in furigana order; showTab replaces its filter with the kana tab's, matched
    // case-insensitively.
    households_.setIndex("ﾌﾘｶﾞﾅ");
    households_.setFilterCaseInsensitive(true);
    tabs_ = new KanaTabBar(this);
    grid_ = new DataGrid(households_, {{"戸主氏名", {}, {}, true, 130}, {"ﾌﾘｶﾞﾅ", {}, {}, true, 130}}, this);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabs_->setUsesScrollButtons(false);
    grid_->setMinimumWidth(tabs_->sizeHint().width());
    connect(tabs_, &QTabBar::currentChanged, this, Screens::slot([this](int tab) { showTab(tab); }));

    // Captions in the group's reading order; the rarely held ones come last.
    choiceGroup_ = group(" 年回忌指定欄 ", this);
    choiceBinder_ = new FieldBinder(choices_, this);
    ticks_.resize(anniversaryKinds().size());
    auto* tickGrid = new QGridLayout(choiceGroup_);
    int place = 0;
    // k indexes anniversaryKinds and ticks_, while place picks the grid cell: five rows filled
    // column by column, so place 7 lands at row 2, column 1. Kinds 10 and 11 are placed after 12
    // and 13, yet ticks_ stays in kind order for chosenAnniversaries.
    for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 10, 11, 14}) {
        const AnniversaryKind& kind = anniversaryKinds()[k];
        ticks_[k] = new QCheckBox(kind.caption, choiceGroup_);
        choiceBinder_->bind(ticks_[k], kind.name);
        tickGrid->addWidget(ticks_[k], place % 5, place / 5);
        ++place;
    }
    // The ticks load from the first record of NenkaiSentaku.dbf.
    choices_.first();
    choiceBinder_->load();
    // Saves only when focus moves from inside the choice group to outside it; moving between ticks
    // saves nothing.
    connect(qApp, &QApplication::focusChanged, this, Screens::slot([this](QWidget* old, QWidget* now) {
        const bool wasIn = old && choiceGroup_->isAncestorOf(old);
        const bool isIn = now && choiceGroup_->isAncestorOf(now);
        if (wasIn && !isIn)
            saveChoices();
    }));

    auto* listGroup = group(" 年回忌表 ", this);
    auto* monthGrid = new QGridLayout;
    auto* monthChoice = new QButtonGroup(this);
    const QStringList digits {"１", "２", "３", "４", "５", "６", "７", "８", "９", "１０", "１１", "１２"};
    // Twelve month buttons in two columns of six, with 全月 below them. month() maps the checked
    // button to 1-12, and 全月, checked at start, to 0.
    for (int m = 0; m < 12; ++m) {
        months_ << new QRadioButton(digits[m] + "月", listGroup);
        monthGrid->addWidget(months_.last(), m % 6, m / 6);
    }
    months_ << new QRadioButton("　全月", listGroup);
    monthGrid->addWidget(months_.last(), 6, 0);
    for (QRadioButton* b : months_)
        monthChoice->addButton(b);
    months_.last()->setChecked(true);
    auto* monthList = new QPushButton("月別印刷 (A4版)", listGroup);
    auto* scroll = new QPushButton("巻紙印刷の設定", listGroup);
    auto* listLayout = new QVBoxLayout(listGroup);
    listLayout->addLayout(monthGrid);
    listLayout->addWidget(monthList);
    listLayout->addWidget(scroll);

    auto* orderGroup = group(" 表示順序 ", this);
    auto* byAnniversary = new QRadioButton("年回忌順", orderGroup);
    byDate_ = new QRadioButton("日 付 順", orderGroup);
    // 日付順 is the default order; setOrder reads it each time rows are collected.
    byDate_->setChecked(true);
    auto* orderLayout = new QHBoxLayout(orderGroup);
    orderLayout->addWidget(byAnniversary);
    orderLayout->addWidget(byDate_);

    auto* noticeGroup = group(" 年回忌案内状 ", this);
    auto* noticeLayout = new QGridLayout(noticeGroup);
    auto* householdA4 = new QPushButton("戸別印刷 (A4版)", noticeGroup);
    auto* householdB5 = new QPushButton("戸別印刷 (B5版)", noticeGroup);
    auto* allA4 = new QPushButton("連続印刷 (A4版)", noticeGroup);
    auto* allB5 = new QPushButton("連続印刷 (B5版)", noticeGroup);
    auto* postcards = new QPushButton("案内はがき", noticeGroup);
    auto* wording = new QPushButton("↑文面編集", noticeGroup);
    noticeLayout->addWidget(householdA4, 0, 0);
    noticeLayout->addWidget(householdB5, 0, 1);
    noticeLayout->addWidget(allA4, 1, 0);
    noticeLayout->addWidget(allB5, 1, 1);
    noticeLayout->addWidget(postcards, 2, 0);
    noticeLayout->addWidget(wording, 2, 1);
    auto* back = new QPushButton("戻　　　る", this);

    Screens::onClick(householdA4, [this] { printHousehold(PaperSize::A4); });
    Screens::onClick(householdB5, [this] { printHousehold(PaperSize::B5); });
    Screens::onClick(allA4, [this] { printAllHouseholds(PaperSize::A4); });
    Screens::onClick(allB5, [this] { printAllHouseholds(PaperSize::B5); });
    Screens::onClick(monthList, [this] { printMonthList(); });
    Screens::onClick(scroll, [this] { prepareScroll(); });
    Screens::onClick(postcards, [this] { preparePostcards(); });
    Screens::onClick(wording, [] { Screens::open<TNenkaiBunmenForm>(); });
    Screens::onClick(back, [this] { close(); });

    auto* left = new QVBoxLayout;
    left->addWidget(tabs_);
    left->addWidget(grid_, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(choiceGroup_);
    right->addWidget(orderGroup);
    auto* lower = new QHBoxLayout;
    lower->addWidget(listGroup);
    lower->addWidget(noticeGroup);
    right->addLayout(lower);
    auto* foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(back);
    right->addLayout(foot);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading("年回忌表作成", this));
    layout->addWidget(yearPanel);
    layout->addLayout(body);

    // Applies the first kana tab's filter before the dialog shows.
    showTab(0);
}

// Saves ticks changed since the last save, for instance ones clicked with the mouse while focus
// stayed in the group, whatever result closes the dialog.
void TNenkaiRegiForm::done(int result)
{
    if (choiceBinder_->changed())
        Screens::guarded([this] { saveChoices(); });
    QDialog::done(result);
}

void TNenkaiRegiForm::showTab(int tab)
{
    households_.setFilter(KanaRows::filter(tab));
    households_.first();
    grid_->reload();
}

// Writes the bound ticks into the first record of the choices table.
void TNenkaiRegiForm::saveChoices() { StoreFirstRecord(choices_, *choiceBinder_); }

// Throws DbError through IntegerOf when the year box does not hold a whole number, which ends the
// action that asked.
int TNenkaiRegiForm::year() const { return IntegerOf(year_->text()); }

QVector<bool> TNenkaiRegiForm::chosenAnniversaries() const
{
    QVector<bool> chosen;
    for (const QCheckBox* tick : ticks_)
        chosen << tick->isChecked();
    return chosen;
}

int TNenkaiRegiForm::month() const
{
    for (int m = 0; m < 12; ++m)
        if (months_[m]->isChecked())
            return m + 1;
    return 0;
}

// households_ is empty when the current kana tab has no households, and that counts as none
// chosen.
bool TNenkaiRegiForm::householdChosen()
{
    if (households_.isEmpty()) {
        Messages::plain(noHousehold);
        return false;
    }
    return true;
}

// An empty index name, used when 年回忌順 is checked, leaves the table in its default order. The
// cursor then moves to the first row.
void TNenkaiRegiForm::setOrder(Table& rows) const
{
    rows.setIndex(byDate_->isChecked() ? "指定年命日" : QString());
    rows.first();
}

// Reads the wording, temple profile and terms afresh. printAllHouseholds calls it once and only
// swaps the rows for each household.
NoticeInputs TNenkaiRegiForm::noticeInputs(int year) const
{
    NoticeInputs in;
    in.year = year;
    in.wording = NoticeWording::read();
    in.temple = TempleProfile::read();
    in.terms = Terms::read();
    return in;
}

std::unique_ptr<Table> TNenkaiRegiForm::collectHousehold(RecordView& members, int year, const QVector<bool>& chosen) const
{
    // Emptied before the table is opened, so each call holds only the rows from these members.
    ResetTempTable("NenkaiTemp.DBF");
    auto rows = std::make_unique<Table>("NenkaiTemp.DBF");
    CollectAnniversaries(members, year, Relation::Person, chosen, *rows);
    setOrder(*rows);
    return rows;
}

void TNenkaiRegiForm::printHousehold(PaperSize size)
{
    if (!householdChosen())
        return;
    // The household under the grid's current row.
    const qint64 household = households_.field("檀家番号").asInteger();
    Table members("KAKOCHO.dbf");
    members.setIndex("命日西暦");
    members.setFilter(HouseholdMembersFilter(household));
    const int y = year();
    const std::unique_ptr<Table> rows = collectHousehold(members, y, chosenAnniversaries());
    // A household with no anniversary of the ticked kinds in the year gets a message instead of an
    // empty page.
    if (rows->isEmpty()) {
        Messages::plain(noAnniversary);
        return;
    }
    NoticeInputs in = noticeInputs(y);
    in.rows = ReadNoticeRows(*rows);
    preview({"年回忌案内", {FillNoticePage(size, in)}});
}

// Every household with anniversaries gets its page, all in one job on the current printer.
void TNenkaiRegiForm::printAllHouseholds(PaperSize size)
{
    TNenkai_MSGForm ask(this);
    if (Screens::exec(ask) != QDialog::Accepted)
        return;
    // A separate table rather than households_, so every household is printed in furigana order
    // whatever kana tab is showing.
    Table all("DANSETAI.dbf");
    if (all.isEmpty()) {
        Messages::plain("   戸主のデータがありません。  ");
        return;
    }
    all.setIndex("ﾌﾘｶﾞﾅ");
    const int y = year();
    const QVector<bool> chosen = chosenAnniversaries();
    NoticeInputs in = noticeInputs(y);
    Table members("KAKOCHO.dbf");
    members.setIndex("命日西暦");
    ReportDocument job {"年回忌案内", {}};
    for (all.first(); !all.eof(); all.next()) {
        members.setFilter(HouseholdMembersFilter(all.field("檀家番号").asInteger()));
        // Each call empties NenkaiTemp again; households without rows add no page.
        const std::unique_ptr<Table> rows = collectHousehold(members, y, chosen);
        if (rows->isEmpty())
            continue;
        in.rows = ReadNoticeRows(*rows);
        job.pages.append(FillNoticePage(size, in));
    }
    // With no pages, nothing is printed and no message is shown.
    if (!job.pages.isEmpty())
        PrintDirect(job, this);
}

std::unique_ptr<Table> TNenkaiRegiForm::collectPeriod(const AnniversaryPeriod& period)
{
    // Returns null after a message in three cases: no deceased members, no anniversary of the
    // ticked kinds in the year, or none left after the period filter.
    ResetTempTable("NenkaiTemp.DBF");
    if (allMembers_.isEmpty()) {
        Messages::plain(noAnniversary);
        return nullptr;
    }
    auto rows = std::make_unique<Table>("NenkaiTemp.DBF");
    if (CollectAnniversaries(allMembers_, year(), Relation::Household, chosenAnniversaries(), *rows) == 0) {
        Messages::plain(noAnniversary);
        return nullptr;
    }
    rows->setFilter(period.filter);
    setOrder(*rows);
    if (rows->isEmpty()) {
        Messages::plain(noneInPeriod);
        return nullptr;
    }
    return rows;
}

void TNenkaiRegiForm::printMonthList()
{
    // Month 0 (全月) gives the whole year's period; the preview opens at actual size, maximised.
    const AnniversaryPeriod period = PeriodOf(year(), month());
    if (const std::unique_ptr<Table> rows = collectPeriod(period))
        preview(PrintMonthList(*rows, period, Terms::read()), true);
}

// The scroll settings screen reads NenkaiTemp with this restriction and order, the period's
// start, its month label and the year.
void TNenkaiRegiForm::prepareScroll()
{
    const AnniversaryPeriod period = PeriodOf(year(), month());
    // Stored before collecting, because the settings screen's options() reads them for the
    // heading.
    session().ScrollPeriodStart = period.start;
    session().ScrollMonthLabel = period.monthLabel;
    // Only the null test matters here. The table is dropped at once, but its rows stay in
    // NenkaiTemp for the settings screen to reopen with period.filter.
    if (collectPeriod(period))
        Screens::open<TMakigamiSetteiForm>(period.filter, byDate_->isChecked(), this);
}

void TNenkaiRegiForm::preparePostcards()
{
    if (!householdChosen())
        return;
    ResetTempTable("NenkaiHagakiTemp.dbf");
    // A fresh query of its own, restricted to the current household, fills NenkaiHagakiTemp
    // instead of NenkaiTemp.
    Query members(AnniversarySourceSql());
    members.open();
    members.setFilter(HouseholdMembersFilter(households_.field("檀家番号").asInteger()));
    Table cards("NenkaiHagakiTemp.dbf");
    if (CollectAnniversaries(members, year(), Relation::Person, chosenAnniversaries(), cards) == 0) {
        Messages::plain(noAnniversary);
        return;
    }
    cards.setIndex("指定年命日");
    // Written after the index is set, so the CSV for the postcard screen follows 指定年命日 order.
    WriteHandOverFile(cards, TablePath::resolve("NenkaiHagakiTemp.csv"));
    Screens::open<THagakiUraAForm>(year(), this);
}

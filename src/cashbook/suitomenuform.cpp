/*
 * Runs the cash book screen: entries for one chosen cash or deposit account within the current
 * period are registered, edited or deleted, and the grid below lists them by date. Two handles
 * share SHIWAKE.DBF: journal_ stays in stored order for numbering and writes, while view_ carries
 * the date index and the period/account filter the grid shows. accounts_ holds the current
 * period's chart; it is null when no period exists, and requirePeriod gates every step that uses
 * it. setMode decides what the confirm button does. In edit and delete mode, a chosen grid row
 * goes through selectEntry into selected_, which saveEdit and deleteEntry hand on as the entry's
 * old state.
 */
#include "suitomenuform.h"

#include "aitesakiallform.h"
#include "aitesakisrsrform.h"
#include "cashreports.h"
#include "choices.h"
#include "dansetaisrsrform.h"
#include "datagrid.h"
#include "entryboxes.h"
#include "filtertext.h"
#include "help.h"
#include "kamokuform.h"
#include "messages.h"
#include "periodcommands.h"
#include "periods.h"
#include "registerwidgets.h"
#include "screens.h"
#include "session.h"
#include "terms.h"
#include "widgets.h"
#include "zandakasaikeisanform.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Indexed by int(JournalMode), so the order New, Edit, Delete must match the enum and the mode
// buttons.
const QString ConfirmCaptions[] {"登録確定", "編集確定", "削除確定"};

// The buddy link ties a caption to its box, so code holding only the caption text can reach the
// box through label->buddy().
QLabel* captionFor(const QString& text, QWidget* box)
{
    auto* label = new QLabel(text);
    label->setBuddy(box);
    return label;
}

// Each amount box takes at most AmountDigits characters and is right-aligned like the grid's
// amount columns.
QLineEdit* amountBox()
{
    auto* box = new DigitsEdit;
    box->setMaxLength(AmountDigits);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setMaximumWidth(140);
    return box;
}

// Zero shows as an empty box. An entry with in 0 and out 6600 therefore fills only the out box.
QString amountText(qint64 amount) { return amount == 0 ? QString() : QString::number(amount); }

} // namespace

// Both handles open the same file. Putting the index and filter on view_ keeps them off journal_,
// which NextEntryNumber and the writes use.
TSuitoMenuForm::TSuitoMenuForm(QWidget* parent) : QDialog(parent), journal_("SHIWAKE.DBF"), view_("SHIWAKE.DBF")
{
    setWindowTitle(Ui::caption("現預金出納帳"));
    view_.setIndex("出納日");

    // Own account
    ownAccount_ = new QComboBox;
    ownAccount_->setMinimumWidth(220);
    // The balance box is display-only and takes no focus, so Enter-driven focus movement passes
    // over it.
    balance_ = new QLineEdit;
    balance_->setReadOnly(true);
    balance_->setFocusPolicy(Qt::NoFocus);
    balance_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    balance_->setMaximumWidth(160);
    auto* ownRow = new QHBoxLayout;
    ownRow->addWidget(captionFor("自 科 目", ownAccount_));
    ownRow->addWidget(ownAccount_);
    ownRow->addSpacing(24);
    ownRow->addWidget(captionFor("残 高", balance_));
    ownRow->addWidget(balance_);
    ownRow->addStretch();

    // Entry
    number_ = numberBox();
    day_ = new QDateEdit;
    day_->setCalendarPopup(true);
    day_->setDisplayFormat("yyyy/MM/dd");
    counterNumber_ = numberBox();
    counterNumber_->setMaximumWidth(60);
    counterNumber_->setAccessibleName("相手科目番号");
    counterName_ = new QComboBox;
    counterName_->setMaxVisibleItems(20);
    counterName_->setMinimumWidth(220);
    party_ = new QLineEdit;
    // Typed text is limited to the byte width of the table's 相手先 field, read from the layout. 摘要
    // below is limited the same way.
    party_->setValidator(new ByteWidthValidator(journal_.layout().fields[journal_.layout().indexOf("相手先")].length, party_));
    householdSearch_ = new QPushButton(Terms::read().S檀信徒);
    counterpartySearch_ = new QPushButton("一 般");
    in_ = amountBox();
    out_ = amountBox();
    description_ = new QLineEdit;
    description_->setValidator(
        new ByteWidthValidator(journal_.layout().fields[journal_.layout().indexOf("摘要")].length, description_));
    // Starts with the registration caption; setMode at the end of the constructor sets the caption
    // for the actual mode.
    confirm_ = new QPushButton(ConfirmCaptions[0]);
    cancel_ = new QPushButton("取　消");

    entryGroup_ = new QGroupBox(" 入力欄 ");
    auto* entry = new QGridLayout(entryGroup_);
    entry->addWidget(captionFor("仕訳番号", number_), 0, 0);
    entry->addWidget(number_, 0, 1);
    entry->addWidget(captionFor("出 納 日", day_), 0, 2);
    entry->addWidget(day_, 0, 3, Qt::AlignLeft);
    entry->addWidget(captionFor("相手科目", counterName_), 1, 0);
    auto* counter = new QHBoxLayout;
    counter->addWidget(counterNumber_);
    counter->addWidget(counterName_, 1);
    entry->addLayout(counter, 1, 1, 1, 3);
    entry->addWidget(captionFor("相 手 先", party_), 2, 0);
    auto* partyRow = new QHBoxLayout;
    partyRow->addWidget(party_, 1);
    partyRow->addWidget(householdSearch_);
    partyRow->addWidget(counterpartySearch_);
    entry->addLayout(partyRow, 2, 1, 1, 3);
    entry->addWidget(captionFor("入  金", in_), 3, 0);
    entry->addWidget(in_, 3, 1);
    entry->addWidget(captionFor("出  金", out_), 3, 2);
    entry->addWidget(out_, 3, 3, Qt::AlignLeft);
    entry->addWidget(captionFor("摘  要", description_), 4, 0);
    entry->addWidget(description_, 4, 1, 1, 3);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(confirm_);
    actions->addWidget(cancel_);
    entry->addLayout(actions, 5, 0, 1, 4);
    entry->setColumnStretch(3, 1);

    // Modes
    auto* modes = new QGroupBox(" 処理ﾓｰﾄﾞ");
    auto* modeColumn = new QVBoxLayout(modes);
    const QString modeCaptions[] {"新規登録", "編集処理", "削除処理"};
    // Button i switches to JournalMode(i), so the three captions follow the enum's order.
    for (int i = 0; i < 3; ++i) {
        modeButtons_[i] = new Ui::ModeButton(modeCaptions[i]);
        modeColumn->addWidget(modeButtons_[i]);
        Screens::onClick(modeButtons_[i], [this, i] { setMode(JournalMode(i)); });
    }
    modeColumn->addStretch();
    modeColumn->addWidget(Screens::actionButton("戻　る", [this] {
        message_->clear();
        accept();
    }));

    message_ = new QLabel;
    // The grid reads view_, so its rows follow view_'s 出納日 order and filter. Amounts show as #,###
    // with 入金 in blue and 出金 in red.
    grid_ = new DataGrid(view_,
                         {{"出納日", {}, {}, true, 100},
                          {"相手科目番号", "相手科目", {}, true, 70},
                          {"相手科目名", {}, {}, true, 170},
                          {"相手先", {}, {}, true, 170},
                          {"入金", {}, "#,###", true, 110, Qt::blue},
                          {"出金", {}, "#,###", true, 110, Qt::red},
                          {"摘要", {}, {}, true, 240}},
                         this);

    auto* upper = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(ownRow);
    left->addWidget(entryGroup_);
    upper->addLayout(left, 1);
    upper->addWidget(modes);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upper);
    layout->addWidget(message_);
    layout->addWidget(grid_, 1);
    // Runs after the layout is built, because buildMenu attaches the bar through layout().
    buildMenu();

    // activated fires only on user choice, not on setCurrentIndex, so code that sets an index
    // itself calls chooseOwnAccount or chooseCounterAccount directly.
    connect(ownAccount_, &QComboBox::activated, this, Screens::slot([this] { chooseOwnAccount(); }));
    connect(counterName_, &QComboBox::activated, this, Screens::slot([this] { chooseCounterAccount(); }));
    // view_ is moved to the chosen row first, because selectEntry reads the entry at view_'s
    // current record.
    connect(grid_, &DataGrid::rowChosen, this, Screens::slot([this](int row) {
                view_.moveTo(row);
                selectEntry();
            }));
    Screens::onClick(householdSearch_, [this] { searchHousehold(); });
    Screens::onClick(counterpartySearch_, [this] { searchCounterparty(); });
    Screens::onClick(confirm_, [this] { confirm(); });
    Screens::onClick(cancel_, [this] { cancel(); });
    Ui::enterMovesFocus(this);
    resize(980, 700);

    // With a current period the chart is loaded, and loading it refreshes the view through
    // chooseOwnAccount. Without one, accounts_ stays null and only the unfiltered-by-account view
    // is refreshed. setMode comes last so the entry number is drawn after the tables are open.
    if (MakeLatestPeriodCurrent())
        takeUpPeriod();
    else
        refreshView();
    setMode(JournalMode::New);
}

void TSuitoMenuForm::buildMenu()
{
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    // Wraps each menu action in Screens::slot and connects it to the action's triggered signal.
    const auto item = [this](QMenu* menu, const QString& text, std::function<void()> action) {
        connect(menu->addAction(text), &QAction::triggered, this, Screens::slot(std::move(action)));
    };
    QMenu* file = bar->addMenu("ファイル(&F)");
    // Each period command reports a PeriodChange. periodCommand reloads on Current, clears on
    // NoPeriod and ignores any other value.
    item(file, "新規作成", [this] { periodCommand(NewPeriodCommand()); });
    item(file, "開く", [this] { periodCommand(OpenPeriodCommand()); });
    item(file, "次年度繰越処理", [this] { periodCommand(CarryForwardCommand()); });
    file->addSeparator();
    item(file, "戻る", [this] { accept(); });

    QMenu* masters = bar->addMenu("マスター(&M)");
    item(masters, "口座(資産)科目マスター", [this] { openAccounts(AccountKind::Cash); });
    item(masters, "借入金科目マスター", [this] { openAccounts(AccountKind::Loan); });
    item(masters, "収入科目マスター", [this] { openAccounts(AccountKind::Income); });
    item(masters, "支出科目マスター", [this] { openAccounts(AccountKind::Expenditure); });
    item(masters, "一般相手先マスター", [] { Screens::open<TAitesakiAllForm>(); });
    masters->addSeparator();
    item(masters, "残高の再計算", [this] { recomputeBalances(); });

    // The reports and the budget come with their own screens.
    QMenu* print = bar->addMenu("印 刷(&P)");
    // Plain function pointers; item turns each into the std::function it takes.
    const std::pair<const char*, void (*)()> reports[] {{"現預金出納帳(日付順)", PrintCashBookByDate},
                                                        {"現預金出納帳(科目別)", PrintCashBookByAccount},
                                                        {"科目別仕訳帳", PrintJournalByAccount},
                                                        {"科目別集計表", PrintTotalsByAccount},
                                                        {"収支計算書", PrintStatement}};
    for (const auto& [report, open] : reports)
        item(print, report, open);
    connect(bar->addAction("予算書作成(&Y)"), &QAction::triggered, this, Screens::slot([] { OpenBudget(); }));
    connect(bar->addAction("ヘルプ(&H)"), &QAction::triggered, this, Screens::slot([] { OpenHelp(); }));
}

// The current period's chart, lists and view.
void TSuitoMenuForm::takeUpPeriod()
{
    // accounts_ is replaced with a table on the newly current period's chart. Own accounts load
    // before counter accounts, and loading the own accounts refreshes the balance and the view.
    entryGroup_->setTitle(" " + session().CurrentPeriodName + "  入力欄 ");
    accounts_ = std::make_unique<Table>(CurrentAccountsFile());
    accounts_->setIndex("科目番号");
    reloadOwnAccounts();
    reloadCounterAccounts();
}

void TSuitoMenuForm::noPeriodLeft()
{
    // Resetting accounts_ makes requirePeriod refuse and makes refreshView filter with own account
    // 0. The entry number is still drawn from the journal.
    entryGroup_->setTitle("  入力欄(会計年未設定) ");
    accounts_.reset();
    ownAccount_->clear();
    counterName_->clear();
    balance_->clear();
    emptyPanel();
    number_->setText(QString::number(NextEntryNumber(journal_)));
    refreshView();
}

void TSuitoMenuForm::periodCommand(PeriodChange change)
{
    if (change == PeriodChange::Current)
        takeUpPeriod();
    else if (change == PeriodChange::NoPeriod)
        noPeriodLeft();
}

// Returns false after telling the user, whenever no period's chart is open.
bool TSuitoMenuForm::requirePeriod()
{
    if (accounts_)
        return true;
    Messages::confirm(NoPeriodText());
    return false;
}

// Once the chart screen returns, the choice lists are reloaded. Only the cash chart feeds the
// own-account list, but any chart can change the counter list.
void TSuitoMenuForm::openAccounts(AccountKind kind)
{
    if (!requirePeriod())
        return;
    switch (kind) {
    case AccountKind::Cash: Screens::open<TKamokuForm>(); break;
    case AccountKind::Loan: Screens::open<TKamokuShakuForm>(); break;
    case AccountKind::Income: Screens::open<TKamokuShunyuForm>(); break;
    case AccountKind::Expenditure: Screens::open<TKamokuShishutsuForm>(); break;
    }
    if (kind == AccountKind::Cash)
        reloadOwnAccounts();
    reloadCounterAccounts();
}

// accounts_ is refreshed after the recomputation so the balance shown reads the new 残高.
void TSuitoMenuForm::recomputeBalances()
{
    if (!requirePeriod())
        return;
    RecomputeBalancesCommand();
    accounts_->refresh();
    showBalance();
}

// The cash and deposit accounts by number; the first is chosen.
void TSuitoMenuForm::reloadOwnAccounts()
{
    // Only accounts whose 現預金科目 flag is true go into the list. The filter is cleared afterwards so
    // later locate calls on accounts_ see the whole chart. The index becomes -1 when the list is
    // empty, and chooseOwnAccount is called directly because setCurrentIndex emits no activated.
    accounts_->refresh();
    accounts_->setFilter(FilterText::allOf({FilterText::equals("現預金科目", FilterText::Value::logical(true))}));
    Ui::fillChoices(ownAccount_, *accounts_, "番号－名", "科目番号");
    accounts_->setFilter({});
    ownAccount_->setCurrentIndex(ownAccount_->count() > 0 ? 0 : -1);
    chooseOwnAccount();
}

// Accounts 1 to 999 by number, shown by name.
void TSuitoMenuForm::reloadCounterAccounts()
{
    using namespace FilterText;
    accounts_->refresh();
    // Numbers 1 to 999 only, so budget-only numbers such as 1001 or 1002 never appear here. The
    // old choice is restored from counterNumber_: an empty box gives toInt 0, findData returns -1,
    // and nothing is selected.
    accounts_->setFilter(allOf({above("科目番号", 0), below("科目番号", 1000)}));
    Ui::fillChoices(counterName_, *accounts_, "科目名", "科目番号");
    accounts_->setFilter({});
    counterName_->setCurrentIndex(counterName_->findData(counterNumber_->text().toInt()));
}

void TSuitoMenuForm::chooseOwnAccount()
{
    // Outside New mode, a chosen entry belongs to the previous account's list, so the panel and
    // selected_ are dropped. New mode keeps what was typed.
    if (mode_ != JournalMode::New)
        emptyPanel();
    showBalance();
    refreshView();
    // The counter list is enabled only in New mode, so focus moves there only while registering.
    if (counterName_->isEnabled())
        counterName_->setFocus();
}

void TSuitoMenuForm::chooseCounterAccount()
{
    // The chosen account's number is copied into the number box. AmountSidesFor then decides which
    // of the in and out boxes that account allows.
    const int number = counterName_->currentData().toInt();
    counterNumber_->setText(QString::number(number));
    party_->setFocus();
    const AmountSides sides = AmountSidesFor(number);
    setAmountBoxes(sides.in, sides.out);
}

void TSuitoMenuForm::refreshView()
{
    const int own = ownAccount_->currentData().toInt();
    // Account 0 is passed when no chart is open. The filter is set only when it changed, but the
    // view is refreshed and moved to its last record every time before the grid reloads.
    const QString filter = JournalViewFilter(CurrentPeriodFirstDay(), CurrentPeriodLastDay(), accounts_ ? own : 0);
    if (filter != view_.filter())
        view_.setFilter(filter);
    view_.refresh();
    view_.last();
    grid_->reload();
}

void TSuitoMenuForm::showBalance()
{
    const int own = ownAccount_->currentData().toInt();
    // The box is cleared when no chart is open or the own account is not found, for example when
    // an empty list gives currentData 0.
    if (!accounts_ || !accounts_->locate("科目番号", own)) {
        balance_->clear();
        return;
    }
    // The stored 残高 is shown with #,###, so 525000 appears as 525,000.
    balance_->setText(DatasetModel::formatNumber(accounts_->field("残高").asFloat(), "#,###"));
}

void TSuitoMenuForm::setMode(JournalMode mode)
{
    // Delete disables the date, number, party and description boxes and hides the cancel and
    // search buttons. The counter list stays enabled only in New, so an edit keeps the entry's
    // counter account. Every mode change resets the date to today.
    mode_ = mode;
    for (int i = 0; i < 3; ++i)
        modeButtons_[i]->setCurrent(i == int(mode));
    confirm_->setText(ConfirmCaptions[int(mode)]);
    const bool entering = mode != JournalMode::Delete;
    for (QWidget* box : std::initializer_list<QWidget*> {day_, counterNumber_, party_, description_})
        box->setEnabled(entering);
    counterName_->setEnabled(mode == JournalMode::New);
    balance_->setEnabled(entering);
    for (QWidget* shown : std::initializer_list<QWidget*> {cancel_, householdSearch_, counterpartySearch_})
        shown->setVisible(entering);
    day_->setDate(QDate::currentDate());
    switch (mode) {
    case JournalMode::New:
        message_->clear();
        startNewEntry();
        ownAccount_->setFocus();
        break;
    case JournalMode::Edit:
        message_->setStyleSheet("color: blue;");
        message_->setText("編集するデータを下部リストより、ダブルクリックで選択してください。");
        emptyPanel();
        refreshView();
        break;
    case JournalMode::Delete:
        message_->setStyleSheet("color: red;");
        message_->setText("削除するデータを下部リストより、ダブルクリックで選択してください。");
        emptyPanel();
        refreshView();
        break;
    }
}

// A fresh entry under the next number.
void TSuitoMenuForm::startNewEntry()
{
    // Clears the panel first, then shows the next entry number NextEntryNumber gives for journal_.
    emptyPanel();
    number_->setText(QString::number(NextEntryNumber(journal_)));
}

void TSuitoMenuForm::emptyPanel()
{
    // selected_ is dropped here, so every caller that empties the panel also forgets the chosen
    // entry. In New mode the number box keeps the next number. Both amount boxes stay disabled
    // until a counter account is chosen.
    selected_.reset();
    if (mode_ != JournalMode::New)
        number_->clear();
    counterNumber_->clear();
    counterName_->setCurrentIndex(-1);
    party_->clear();
    description_->clear();
    setAmountBoxes(false, false);
}

// An amount box a counter account does not allow is emptied, disabled and grey.
void TSuitoMenuForm::setAmountBoxes(bool in, bool out)
{
    // A disallowed box loses its text before it is disabled, so typedEntry reads it as 0.
    const auto set = [](QLineEdit* box, bool on) {
        if (!on)
            box->clear();
        box->setEnabled(on);
        setGrey(box, !on);
    };
    set(in_, in);
    set(out_, out);
}

void TSuitoMenuForm::selectEntry()
{
    // Row choices count only in edit and delete mode; an empty list gets a message instead.
    if (mode_ == JournalMode::New)
        return;
    if (view_.isEmpty()) {
        Messages::plain("  データが選択されていません。  ");
        return;
    }
    // selected_ keeps the entry as it was read, so ReviseEntry and RemoveEntry receive the old
    // amounts and accounts.
    const JournalEntry entry = EntryAt(view_);
    selected_ = entry;
    number_->setText(QString::number(entry.number));
    day_->setDate(entry.day);
    counterNumber_->setText(QString::number(entry.counter));
    counterName_->setCurrentIndex(counterName_->findData(entry.counter));
    party_->setText(entry.party);
    description_->setText(entry.description);
    // The own-account list follows the entry only if its account is listed. setCurrentIndex emits
    // no activated, so the panel just filled is not emptied again.
    const int own = ownAccount_->findData(entry.own);
    if (own >= 0)
        ownAccount_->setCurrentIndex(own);
    const bool editing = mode_ == JournalMode::Edit;
    // When editing, only a side that already holds an amount is enabled: in 0 and out 6600 leaves
    // only the out box editable. Both boxes are disabled for deleting, and both texts are set
    // afterwards because setAmountBoxes cleared the disabled ones.
    setAmountBoxes(editing && entry.in != 0, editing && entry.out != 0);
    in_->setText(amountText(entry.in));
    out_->setText(amountText(entry.out));
    // The amount about to be deleted stays locked but readable.
    if (!editing) {
        setGrey(in_, entry.in == 0);
        setGrey(out_, entry.out == 0);
    }
}

void TSuitoMenuForm::searchHousehold()
{
    // The search screen leaves the chosen head's name in the session, and that name is put into
    // the party box once the screen returns.
    Screens::open<TDansetaisrSRForm>(Ui::caption(Terms::read().S檀信徒 + "名簿検索"));
    party_->setText(Ui::throughClipboard(session().ChosenHeadName));
}

void TSuitoMenuForm::searchCounterparty() { party_->setText(Ui::throughClipboard(ChooseCounterparty())); }

void TSuitoMenuForm::confirm()
{
    switch (mode_) {
    case JournalMode::New: registerEntry(); break;
    case JournalMode::Edit: saveEdit(); break;
    case JournalMode::Delete: deleteEntry(); break;
    }
}

// Cancelling keeps the current mode and only clears the panel and resets the date.
void TSuitoMenuForm::cancel()
{
    emptyPanel();
    day_->setDate(QDate::currentDate());
    if (mode_ == JournalMode::New)
        counterName_->setFocus();
}

// The checks before an entry is written; each refusal says why and writes nothing.
bool TSuitoMenuForm::checked(bool needCounterNumber)
{
    // Checks run in order: open period, required fields, amount format, then date; the first
    // failure stops. needCounterNumber is true only for registration.
    if (!requirePeriod())
        return false;
    if (ownAccount_->currentText().isEmpty() || counterName_->currentText().isEmpty() || number_->text().isEmpty()
        || (needCounterNumber && counterNumber_->text().isEmpty()) || (in_->text().isEmpty() && out_->text().isEmpty())) {
        Messages::confirm("　自科目、仕訳番号、相手科目、入金又は出金 の項目は必須です。　");
        return false;
    }
    if (!AmountFromText(in_->text()) || !AmountFromText(out_->text())) {
        Messages::confirm(QString("　入金・出金は数字だけで、%1桁までで入力してください。　").arg(AmountDigits));
        return false;
    }
    // Both period bounds are inclusive, so entries dated on the first or last day pass.
    if (day_->date() < CurrentPeriodFirstDay() || day_->date() > CurrentPeriodLastDay()) {
        Messages::confirm("  出納日を会計年(領域)内の日付にしてください。  ");
        return false;
    }
    return true;
}

// ownName stays at its default when the own account is missing from the chart. counterName comes
// from the list's text, not from the chart.
JournalEntry TSuitoMenuForm::typedEntry() const
{
    JournalEntry entry;
    entry.number = number_->text().toLongLong();
    entry.day = day_->date();
    entry.own = ownAccount_->currentData().toInt();
    if (accounts_->locate("科目番号", entry.own))
        entry.ownName = accounts_->field("科目名").asString();
    entry.counter = counterNumber_->text().toInt();
    entry.counterName = counterName_->currentText();
    entry.party = party_->text();
    entry.in = AmountFromText(in_->text()).value_or(0);
    entry.out = AmountFromText(out_->text()).value_or(0);
    entry.description = description_->text();
    return entry;
}

// After a successful write the next number is shown and focus returns to the counter list. Balance
// and view are re-read because RegisterEntry changed the account totals.
void TSuitoMenuForm::registerEntry()
{
    if (!checked(true))
        return;
    RegisterEntry(journal_, *accounts_, typedEntry());
    Messages::confirm(Messages::Registered);
    startNewEntry();
    counterName_->setFocus();
    showBalance();
    refreshView();
}

void TSuitoMenuForm::saveEdit()
{
    // Nothing chosen leaves the entry number empty, which the required check refuses.
    if (!checked(false))
        return;
    // The old entry from selected_ and the typed new one go together, so the totals of both
    // versions' accounts can be adjusted.
    ReviseEntry(journal_, *accounts_, *selected_, typedEntry());
    // Emptying the panel also drops selected_, so confirming again without a new choice is
    // refused.
    emptyPanel();
    Messages::confirm(Messages::Changed);
    showBalance();
    refreshView();
}

void TSuitoMenuForm::deleteEntry()
{
    // The selection is checked before the period, so with nothing chosen the user gets the
    // selection hint rather than the no-period message.
    if (!selected_) {
        Messages::confirm("　削除するデータを下部リストより、ダブルクリックで選択してください。 ");
        return;
    }
    if (!requirePeriod())
        return;
    RemoveEntry(journal_, *accounts_, *selected_);
    day_->setDate(QDate::currentDate());
    // Clearing selected_ here means the same entry cannot be removed twice by pressing confirm
    // again.
    emptyPanel();
    Messages::confirm("　　データが削除されました。　　");
    showBalance();
    refreshView();
}

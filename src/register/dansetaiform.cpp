/*
 * Runs the household register screen: one DANSETAI.dbf record bound field by field to the entry
 * boxes, its ANNAIKUBUN.DBF notice record bound to seven ticks, and the HouseholdTabs below. The
 * mode buttons store a mode in session().HouseholdMode and set the caption of the single action
 * button. act() then branches on that stored mode, so the same button adds, saves, deletes or
 * prints. Choosing a household goes through a search screen that leaves
 * session().CurrentHouseholdNo, and loadHousehold filters both tables by it and shows it in the
 * tabs. The tab buttons likewise put a mode and the selected record's numbers into the session
 * before opening their screens, and refresh their tab afterwards.
 */
#include "dansetaiform.h"

#include "choices.h"
#include "dankaichiranform.h"
#include "dansetairules.h"
#include "dansetaisrchform.h"
#include "dansetaisrsrform.h"
#include "entryboxes.h"
#include "fieldbinder.h"
#include "futankinzentoform.h"
#include "genzaichoform.h"
#include "hizukeform.h"
#include "householdsearch.h"
#include "householdtabs.h"
#include "houyouform.h"
#include "jyuushoform.h"
#include "kakochoform.h"
#include "kibiyoushiform.h"
#include "ledgerkind.h"
#include "messages.h"
#include "omairizentoform.h"
#include "registernumbers.h"
#include "registerqueries.h"
#include "registerreports.h"
#include "registerwidgets.h"
#include "screens.h"
#include "session.h"
#include "shokoumokuform.h"
#include "widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <functional>

namespace {

// Stacks the caption one character per line: split with an empty separator yields every character
// plus an empty string at each end, so joining with newlines and trimming turns 入力欄 into three
// lines.
QLabel* verticalCaption(const QString& text)
{
    auto* label = new QLabel(text.split(QString()).join('\n').trimmed());
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet("font-weight: bold;");
    return label;
}

} // namespace

// The order matters: buildTabs adds to the layout buildEntry creates, setCaptions renames labels
// and ticks buildEntry made, and newHousehold uses tabs_ and both binders.
TDansetaiForm::TDansetaiForm(QWidget* parent)
    : QDialog(parent), terms_(Terms::read()), household_("DANSETAI.dbf"), notice_("ANNAIKUBUN.DBF"), eras_("GENGO.dbf")
{
    // Era rows in Western-year order, positioned on the first; pickDateInto gets them together
    // with the era-date and Western-date field names.
    eras_.setIndex("西暦年");
    eras_.first();
    binder_ = new FieldBinder(household_, this);
    noticeBinder_ = new FieldBinder(notice_, this);
    buildEntry();
    buildTabs();
    setCaptions();
    fillChoiceBoxes();
    newHousehold();
    Ui::enterMovesFocus(this);
    placeWindow();
}

// ---- building the screen ----

void TDansetaiForm::buildEntry()
{
    number_ = numberBox();
    head_ = new QLineEdit;
    reading_ = new KanaEdit;
    postalCode_ = new MaskedEdit(MaskedEdit::Mask::PostalCode);
    address1_ = new QLineEdit;
    address2_ = new QLineEdit;
    // Boxes kept only as locals are reached solely through binder_ from here on.
    auto* address3 = new QLineEdit;
    district_ = new QComboBox;
    category_ = new QComboBox;
    joined_ = new EraTextEdit;
    joined_->setReadOnly(true);
    office_ = new QComboBox;
    grave_ = new QComboBox;
    auto* tel = new QLineEdit;
    auto* fax = new QLineEdit;
    auto* mobile = new QLineEdit;
    auto* email = new QLineEdit;
    auto* note = new QLineEdit;
    auto* pays = new QCheckBox("有り");
    auto* printed = new QCheckBox("あて名印刷の対象とする");

    // Each bind ties a box to the DANSETAI.dbf field of that name; the load and store calls
    // further down move the values between box and record.
    binder_->bind(number_, "檀家番号");
    binder_->bind(head_, "戸主氏名");
    binder_->bind(reading_, "ﾌﾘｶﾞﾅ");
    binder_->bind(postalCode_, "郵便番号");
    binder_->bind(address1_, "住所1");
    binder_->bind(address2_, "住所2");
    binder_->bind(address3, "住所3");
    binder_->bind(district_, "地域名");
    binder_->bind(category_, "檀信徒区分名");
    binder_->bind(joined_, "入檀年月日和暦");
    binder_->bind(office_, "役名");
    binder_->bind(grave_, "墓地名");
    binder_->bind(tel, "ＴＥＬ");
    binder_->bind(fax, "ＦＡＸ");
    binder_->bind(mobile, "携帯電話");
    binder_->bind(email, "Email");
    binder_->bind(note, "備考");
    binder_->bind(pays, "負担金有無");
    binder_->bind(printed, "印刷区分");

    auto* fields = new QGridLayout;
    // Puts caption and box side by side: screen column 0 uses grid columns 0 and 1, screen column
    // 1 uses 2 and 3, which is why columns 1 and 3 get the stretch. The label is returned so the
    // ones that follow the terminology can be renamed in setCaptions.
    auto place = [&](int row, int column, const QString& caption, QWidget* box) {
        auto* label = new QLabel(caption);
        label->setBuddy(box);
        fields->addWidget(label, row, column * 2);
        fields->addWidget(box, row, column * 2 + 1);
        return label;
    };
    numberLabel_ = place(0, 0, "番号", number_);
    place(1, 0, "戸主氏名", head_);
    place(2, 0, "ﾌﾘｶﾞﾅ", reading_);
    place(3, 0, "郵便番号", postalCode_);
    place(4, 0, "住  所 1", address1_);
    place(5, 0, "住  所 2", address2_);
    place(6, 0, "住  所 3", address3);
    place(7, 0, "地 域 名", district_);
    categoryLabel_ = place(8, 0, "区分", category_);
    joinedLabel_ = place(9, 0, "入檀年月日", joined_);
    place(0, 1, "役  名", office_);
    place(1, 1, "墓 地 名", grave_);
    place(2, 1, "ＴＥＬ", tel);
    place(3, 1, "ＦＡＸ", fax);
    place(4, 1, "携帯電話", mobile);
    place(5, 1, "E-mail", email);
    place(6, 1, "備  考", note);
    place(7, 1, "負担金", pays);
    place(8, 1, "印刷区分", printed);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    postalCode_->setMaximumWidth(90);

    pickAddress_ = new QPushButton("住所選択");
    postalToAddress_ = new QPushButton("〒→住所");
    pickDate_ = new QPushButton("日付選択");
    action_ = new QPushButton;
    auto* clear = new QPushButton("取　　消");
    list_ = new QPushButton("一覧表示");
    // Each puts the household into editing; the next 登録実行 or 編集実行 writes it.
    Screens::onClick(pickAddress_, [this] { PickAddress({household_, postalCode_, address1_, address2_}); });
    Screens::onClick(postalToAddress_, [this] { PostalToAddress({household_, postalCode_, address1_, address2_}); });
    Screens::onClick(pickDate_, [this] { pickDateInto(household_, joined_, "入檀年月日和暦", "入檀年月日西暦", eras_); });
    Screens::onClick(action_, [this] { act(); });
    Screens::onClick(clear, [this] { clearEntry(); });
    Screens::onClick(list_, [this] { Screens::open<TDankaIchiranForm>(Ui::caption(terms_.S檀信徒 + "一覧表")); });
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {pickAddress_, postalToAddress_, pickDate_})
        side->addWidget(b);
    side->addStretch();
    for (QPushButton* b : {action_, clear, list_})
        side->addWidget(b);

    auto* entry = new QGroupBox;
    auto* entryLayout = new QHBoxLayout(entry);
    entryLayout->addLayout(fields, 1);
    entryLayout->addLayout(side);

    auto* noticeGroup = new QGroupBox("案内状 あて名印刷");
    auto* noticeLayout = new QVBoxLayout(noticeGroup);
    // The ticks are bound to 案内区分番号1 to 7 of the notice record; their captions are set in
    // setCaptions.
    for (int i = 1; i <= 7; ++i) {
        auto* tick = new QCheckBox;
        noticeBinder_->bind(tick, QString("案内区分番号%1").arg(i));
        noticeLayout->addWidget(tick);
        ticks_ << tick;
    }

    auto* modeGroup = new QGroupBox(" 名簿基本処理 ");
    auto* modeLayout = new QVBoxLayout(modeGroup);
    // The order here must match the modes array in setMode, which marks the current button by
    // index.
    const std::pair<const char*, std::function<void()>> modes[] = {
        {"新規登録", [this] { newHousehold(); }},
        {"編集処理", [this] { chooseHousehold(Mode::Household::Edit, "編集実行"); }},
        {"削除処理", [this] { chooseHousehold(Mode::Household::Delete, "削除実行"); }},
        {"検索／印刷", [this] { lookUp(false); }},
        {"諸項目設定", [this] { categoryLists(); }},
    };
    for (const auto& [text, run] : modes) {
        auto* b = new Ui::ModeButton(text);
        Screens::onClick(b, run);
        modeLayout->addWidget(b);
        modeButtons_ << b;
    }
    auto* back = new QPushButton("戻　　る");
    Screens::onClick(back, [this] { reject(); });
    modeLayout->addWidget(back);

    // Empty here; setCaptions gives it its text.
    heading_ = Ui::heading({}, this);

    auto* upper = new QHBoxLayout;
    upper->addWidget(verticalCaption("入力欄"));
    upper->addWidget(entry, 1);
    upper->addWidget(noticeGroup);
    upper->addWidget(modeGroup);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addLayout(upper);
}

void TDansetaiForm::buildTabs()
{
    tabs_ = new HouseholdTabs(terms_);
    connect(tabs_, &HouseholdTabs::deceasedPressed, this,
            Screens::slot([this](Mode::Deceased mode) { openDeceased(mode); }));
    connect(tabs_, &HouseholdTabs::livingPressed, this, Screens::slot([this](Mode::Living mode) { openLiving(mode); }));
    connect(tabs_, &HouseholdTabs::memorialPressed, this,
            Screens::slot([this](Mode::Memorial mode) { openMemorial(mode); }));
    connect(tabs_, &HouseholdTabs::ledgerRecordPressed, this,
            Screens::slot([this](Tab tab, Mode::Ledger mode) { openRecordOf(tab, mode); }));
    connect(tabs_, &HouseholdTabs::ledgerOfAllPressed, this,
            Screens::slot([this](Tab tab, const QString& caption) { openLedgerOfAll(tab, caption); }));
    connect(tabs_, &HouseholdTabs::sevenDayTablePressed, this, Screens::slot([this] {
                // Opens for the person selected in the deceased tab, by its 個人番号.
                TKibiYoushiForm::openFor(tabs_->current(Tab::Deceased).field("個人番号").asInteger());
            }));
    connect(tabs_, &HouseholdTabs::reportPressed, this,
            Screens::slot([this](HouseholdTabs::Report report) { printReport(report); }));
    connect(tabs_, &HouseholdTabs::lookUpPressed, this, Screens::slot([this] { lookUp(true); }));

    auto* lower = new QHBoxLayout;
    lower->addWidget(verticalCaption("表示専用欄"));
    lower->addWidget(tabs_, 1);
    // Relies on buildEntry having set the QVBoxLayout on this dialog; the tabs take the stretch
    // below the entry.
    static_cast<QVBoxLayout*>(layout())->addLayout(lower, 1);
}

void TDansetaiForm::setCaptions()
{
    setWindowTitle(Ui::caption(terms_.S檀信徒 + "名簿"));
    heading_->setText(terms_.S檀信徒 + "名簿");
    numberLabel_->setText(terms_.S檀家 + "番号");
    categoryLabel_->setText(terms_.S檀信徒 + "区分");
    joinedLabel_->setText(terms_.S入檀年月日);

    // Names go by row order: the first ANNAIMEISHO.DBF row captions the first tick. A tick past
    // the last row, or with an empty name, gets a single space.
    Table names("ANNAIMEISHO.DBF");
    names.first();
    for (QCheckBox* tick : ticks_) {
        QString name = names.eof() ? QString() : names.field("案内状区分名称").asString();
        tick->setText(name.isEmpty() ? " " : name);
        names.next();
    }
}

void TDansetaiForm::fillChoiceBoxes()
{
    Table categories("DANSHINTO.DBF");
    // The same household-term filter the search screen uses for its category box.
    categories.setFilter(CategoryFilter(terms_.S檀家));
    Table districts("CHIIKI.dbf");
    Table offices("YAKU.dbf");
    Table graves("BOCHI.dbf");
    Ui::fillChoices(district_, districts, "地域名");
    Ui::fillChoices(category_, categories, "檀信徒区分名");
    Ui::fillChoices(office_, offices, "役名");
    Ui::fillChoices(grave_, graves, "墓地名");
}

void TDansetaiForm::placeWindow()
{
    resize(1200, 690);
    const QScreen* screen = this->screen();
    // Without a screen the window keeps its position, at the size just set.
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // Centred across but never left of the screen's edge; the top comes from householdWindowTop,
    // e.g. 8 on a 1280x720 screen.
    move(area.x() + std::max(0, (area.width() - width()) / 2), area.y() + householdWindowTop(area.size()));
}

// ---- modes ----

void TDansetaiForm::setMode(Mode::Household mode, const QString& action)
{
    // act() reads this stored mode, not the button last pressed, to decide what the action button
    // does.
    session().HouseholdMode = mode;
    // The mode buttons in their order on the screen.
    static const Mode::Household modes[] = {Mode::Household::New, Mode::Household::Edit, Mode::Household::Delete,
                                            Mode::Household::LookUp, Mode::Household::CategoryLists};
    for (int i = 0; i < modeButtons_.size(); ++i)
        modeButtons_[i]->setCurrent(modes[i] == mode);
    // An empty action keeps the previous caption, as categoryLists does.
    if (!action.isEmpty())
        action_->setText(action);
}

void TDansetaiForm::showInputButtons(bool inputs, bool list)
{
    for (QPushButton* b : {pickAddress_, postalToAddress_, pickDate_})
        b->setVisible(inputs);
    list_->setVisible(list);
}

// Begins an unsaved household: a record with this number, no contribution and printing on, and a
// notice record with the same number and all seven ticks off, both then loaded into the boxes.
// Nothing is written until postHousehold.
void TDansetaiForm::startHousehold(qint64 number)
{
    session().CurrentHouseholdNo = number;
    household_.append();
    household_.field("檀家番号").setValue(number);
    household_.field("負担金有無").setValue(false);
    household_.field("印刷区分").setValue(true);
    binder_->load();
    notice_.append();
    notice_.field("檀家番号").setValue(number);
    for (int i = 1; i <= 7; ++i)
        notice_.field(QString("案内区分番号%1").arg(i)).setValue(false);
    noticeBinder_->load();
}

// Drops any open edit and the household filter a chosen household left, so neither table still
// shows only that household when the new one starts.
void TDansetaiForm::newHousehold()
{
    tabs_->clear();
    setMode(Mode::Household::New, "登録実行");
    household_.cancel();
    household_.refresh();
    household_.setFilter({});
    notice_.cancel();
    notice_.refresh();
    notice_.setFilter({});
    startHousehold(nextHouseholdNumber());
    showInputButtons(true, true);
    tabs_->enableButtons();
    head_->setFocus();
}

// Filters both tables down to the records of session().CurrentHouseholdNo. A found household is
// put into editing and shown in the tabs; when none is found the tabs are cleared. A missing
// notice record is appended, so a saved household gets one.
void TDansetaiForm::loadHousehold()
{
    const QString byNumber = HouseholdRecordsFilter(session().CurrentHouseholdNo);
    household_.cancel();
    household_.refresh();
    household_.setFilter(byNumber);
    const bool found = !household_.isEmpty();
    if (found)
        household_.edit();
    binder_->load();

    notice_.cancel();
    notice_.refresh();
    notice_.setFilter(byNumber);
    if (notice_.isEmpty()) {
        // Written with the household's next save.
        notice_.append();
        notice_.field("檀家番号").setValue(session().CurrentHouseholdNo);
        for (int i = 1; i <= 7; ++i)
            notice_.field(QString("案内区分番号%1").arg(i)).setValue(false);
    } else {
        notice_.edit();
    }
    noticeBinder_->load();

    if (found)
        tabs_->showHousehold(session().CurrentHouseholdNo);
    else
        tabs_->clear();
    tabs_->enableButtons();
}

// The search screen decides which household loads: loadHousehold reads the CurrentHouseholdNo it
// leaves. Only edit mode shows the address and date helpers; the list button stays hidden in both
// modes.
void TDansetaiForm::chooseHousehold(Mode::Household mode, const QString& action)
{
    tabs_->clear();
    setMode(mode, action);
    Screens::open<TDansetaisrSRForm>(Ui::caption(terms_.S檀信徒 + "名簿検索"));
    loadHousehold();
    showInputButtons(mode == Mode::Household::Edit, false);
}

// Both search screens set CurrentHouseholdNo to 0 when they open and to a number only on a choice,
// so a cancelled search leaves 0 for loadHousehold.
void TDansetaiForm::lookUp(bool byKanaOnly)
{
    tabs_->clear();
    setMode(Mode::Household::LookUp, "個別印刷");
    if (byKanaOnly)
        Screens::open<TDansetaiSrch2Form>(Ui::caption(terms_.S檀信徒 + "名簿 個別検索"));
    else
        Screens::open<TDansetaiSrchForm>(Ui::caption(terms_.S檀信徒 + "名簿 個別／条件検索"));
    loadHousehold();
    showInputButtons(false, false);
}

void TDansetaiForm::categoryLists()
{
    tabs_->clear();
    setMode(Mode::Household::CategoryLists, {});
    Screens::open<TShokoumokuForm>();   // which leaves no household chosen
    loadHousehold();
    // The editors may have changed the category tables, so the choice boxes are filled again.
    fillChoiceBoxes();
}

// ---- the action button and 取消 ----

bool TDansetaiForm::required()
{
    // Both the head's name and its reading must be non-empty; a text of spaces counts as filled.
    if (!head_->text().isEmpty() && !reading_->text().isEmpty())
        return true;
    Messages::confirm("　戸主氏名 及び ﾌﾘｶﾞﾅ の項目は必須です。　");
    return false;
}

// act treats a shown number as a household started or loaded; cleared boxes leave none.
bool TDansetaiForm::numberShown() { return !number_->text().isEmpty(); }

// Puts a browsing record back into editing so store has an edit to write into. The boxes are
// stored before 役名 is overwritten, and the household is posted before its notice record.
void TDansetaiForm::postHousehold()
{
    if (household_.state() == RecordView::State::Browse)
        household_.edit();
    if (notice_.state() == RecordView::State::Browse)
        notice_.edit();
    binder_->store();
    // After binder_->store, so the normalised value is the one posted: an office of two
    // ideographic spaces is saved as an empty string.
    household_.field("役名").setValue(normalisedOffice(office_->currentText()));
    noticeBinder_->store();
    household_.post();
    notice_.post();
}

void TDansetaiForm::act()
{
    switch (session().HouseholdMode) {
    case Mode::Household::New:
        if (!required())
            return;
        postHousehold();
        // Yes starts the next number at once; No keeps the saved record on screen and enables
        // adding in the deceased tab.
        if (Messages::ask("　新規に登録されました。  連続登録しますか?　")) {
            startHousehold(nextHouseholdNumber());
            tabs_->enableButtons();
            head_->setFocus();
        } else {
            tabs_->enableAdd(Tab::Deceased);
        }
        break;
    case Mode::Household::Edit:
        if (!numberShown()) {
            Messages::confirm("　新規の登録は\"新規登録\" ボタンから行ってください。　");
            return;
        }
        if (!required())
            return;
        postHousehold();
        Messages::confirm(Messages::Changed);
        // Posting ends editing, so both records are put back into it for the next 編集実行.
        household_.edit();
        notice_.edit();
        break;
    case Mode::Household::Delete:
        if (!numberShown()) {
            Messages::confirm("　\"削除処理ボタン\" から選択してください。　");
            return;
        }
        // The dependent record first: an interrupted delete leaves a household, never a stray notice record.
        for (Table* table : {&notice_, &household_}) {
            // Each table still carries the filter loadHousehold set for the chosen number, so the
            // record removed is that household's; an empty view deletes nothing.
            table->cancel();
            table->refresh();
            if (!table->isEmpty())
                table->deleteRecord();
        }
        tabs_->clear();
        // With the boxes cleared the number is gone, so a second 削除実行 is refused.
        binder_->clear();
        noticeBinder_->clear();
        Messages::confirm("　　データが削除されました。　　");
        break;
    case Mode::Household::LookUp:
        if (!numberShown()) {
            Messages::confirm("　  名簿が検索表示されていません。　");
            return;
        }
        // Prints the household named by CurrentHouseholdNo, which the search screen set.
        TRepSetai2Form(terms_, session().CurrentHouseholdNo).preview();
        break;
    case Mode::Household::CategoryLists:
        break; // nothing until another mode is chosen
    }
}

void TDansetaiForm::clearEntry()
{
    if (session().HouseholdMode == Mode::Household::New) {
        // A blank new record; once the household was saved, its number is taken, so the
        // next one is used rather than overwriting or doubling the saved household.
        household_.cancel();
        notice_.cancel();
        startHousehold(nextHouseholdNumber());
        head_->setFocus();
    } else if (session().HouseholdMode != Mode::Household::CategoryLists) {
        // Nothing is written; with the number gone, 編集実行 and 削除実行 refuse.
        binder_->clear();
        noticeBinder_->clear();
    }
    // In every mode the tabs end empty, even in category mode, where the boxes keep their
    // contents.
    tabs_->clear();
    tabs_->enableButtons();
}

// ---- the screens the tabs open ----

void TDansetaiForm::openDeceased(Mode::Deceased mode)
{
    // The mode and, except when adding, the person selected in the deceased tab go into the
    // session before the screen opens; the head's name is its argument. The tab is refreshed
    // afterwards.
    session().DeceasedMode = mode;
    if (mode != Mode::Deceased::Add)
        session().CurrentPersonNo = tabs_->current(Tab::Deceased).field("個人番号").asInteger();
    Screens::open<TKakochoForm>(head_->text());
    tabs_->refresh(Tab::Deceased);
}

void TDansetaiForm::openLiving(Mode::Living mode)
{
    session().LivingMode = mode;
    if (mode != Mode::Living::Add)
        session().CurrentPersonNo = tabs_->current(Tab::Living).field("個人番号").asInteger();
    Screens::open<TGenzaichoForm>(head_->text());
    tabs_->refresh(Tab::Living);
    if (mode == Mode::Living::Transfer)
        tabs_->refresh(Tab::Deceased);
}

void TDansetaiForm::openMemorial(Mode::Memorial mode)
{
    session().MemorialMode = mode;
    if (mode != Mode::Memorial::Add) {
        RecordView& service = tabs_->current(Tab::Memorial);
        // A memorial carries both its record number and the person it concerns; both go into the
        // session.
        session().CurrentRecordNo = service.field("管理番号").asInteger();
        session().CurrentPersonNo = service.field("個人番号").asInteger();
    }
    Screens::open<THouyouForm>();
    tabs_->refresh(Tab::Memorial);
}

void TDansetaiForm::openRecordOf(Tab tab, Mode::Ledger mode)
{
    if (mode != Mode::Ledger::Add) {
        RecordView& record = tabs_->current(tab);
        session().CurrentRecordNo = record.field("管理番号").asInteger();
        // Kept in CurrentRecordHouseholdNo; CurrentHouseholdNo is left unchanged.
        session().CurrentRecordHouseholdNo = record.field("檀家番号").asInteger();
    }
    // Any tab other than Visits is taken as contributions.
    openLedgerRecord(tab == Tab::Visits ? LedgerKind::Visits : LedgerKind::Contributions, mode, this);
    tabs_->refresh(tab);
}

void TDansetaiForm::openLedgerOfAll(Tab tab, const QString& caption)
{
    if (tab == Tab::Visits)
        Screens::open<TOmairiZentoForm>(Ui::caption(caption), this);
    else
        Screens::open<TFutankinZentoForm>(Ui::caption(caption), this);
    tabs_->refresh(tab);
}

void TDansetaiForm::printReport(HouseholdTabs::Report report)
{
    switch (report) {
    // Only the household reports use CurrentHouseholdNo; the other two take just the terms.
    case HouseholdTabs::Report::HouseholdDeceased: TRepKako1Form(terms_, session().CurrentHouseholdNo).preview(); break;
    case HouseholdTabs::Report::DeceasedByHousehold: TRepKako2Form(terms_).preview(); break;
    case HouseholdTabs::Report::DeceasedByDeathDay: TRepKako3Form(terms_).preview(); break;
    case HouseholdTabs::Report::HouseholdMemorials:
        TRepHouyou1Form(terms_, session().CurrentHouseholdNo).preview();
        break;
    }
}

/*
 * Runs the address-printing dialog, which has two RecipientTab pages: one over households whose
 * print flag is set and one over those whose flag is clear. Each tab holds a plain register list
 * and a notice-category list, and shows only one of them. The side choices feed applyFilters,
 * which gives each tab a plain filter and a notice filter built from that tab's flag. The
 * notice-mode tick switches both tabs to their notice lists and locks the plain choices. A clicked
 * tick is saved when focus leaves it or when the dialog closes, and both tabs are then read again
 * so the household shows under its new tab. The print buttons, enabled only on the first tab, copy
 * its current list into HagakiTemp.dbf and Hagakisakusei.csv before opening a layout screen, or
 * they preview label sheets.
 */
#include "atenaform.h"

#include "atenalabels.h"
#include "atenaprnmsgform.h"
#include "choices.h"
#include "datagrid.h"
#include "householdsearch.h"
#include "messages.h"
#include "query.h"
#include "scratchfiles.h"
#include "screens.h"
#include "tablepath.h"
#include "widgets.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Gives each field its grid width. Three headings are built from the temple's own terms, and every
// other field gets an empty heading from headings.value.
QVector<GridColumn> householdColumns(const Terms& terms)
{
    const std::pair<const char*, int> fields[] {
        {"檀家番号", 70}, {"戸主氏名", 110}, {"ﾌﾘｶﾞﾅ", 120}, {"郵便番号", 76}, {"住所1", 180}, {"住所2", 160},
        {"住所3", 160}, {"地域名", 90}, {"ＴＥＬ", 110}, {"ＦＡＸ", 110}, {"役名", 90}, {"檀信徒区分名", 90},
        {"入檀年月日和暦", 140}, {"墓地名", 100}, {"備考", 170}};
    const QHash<QString, QString> headings {{"檀家番号", terms.S檀家 + "番号"},
                                            {"檀信徒区分名", terms.S檀信徒 + "区分"},
                                            {"入檀年月日和暦", terms.S入檀年月日}};
    QVector<GridColumn> columns;
    for (const auto& [field, width] : fields) {
        const QString name = QString::fromUtf8(field);
        columns.append({name, headings.value(name), {}, true, width});
    }
    return columns;
}

// Clears every button of an exclusive group, which a click cannot do.
void uncheckAll(QButtonGroup* group)
{
    // Exclusivity is turned off for the loop because an exclusive group keeps its checked button
    // checked. It is turned back on so later clicks still leave exactly one choice.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

} // namespace

// One tab's lists: the households of the register under the plain filter, or those of the
// notice-category statement under the category filter, with the current household's name,
// the count and the tick bound to its print flag.
class RecipientTab : public QWidget {
public:
    // plain_ is the household table in ﾌﾘｶﾞﾅ order. notice_ is the notice-category statement,
    // which is only opened by reread in notice mode. Both grids are built here, and the notice
    // grid stays hidden until setNoticeMode(true).
    RecipientTab(bool flagged, const QVector<GridColumn>& columns, QWidget* parent)
        : QWidget(parent), flagged(flagged), plain_("DANSETAI.dbf"), notice_(NoticeCategorySql())
    {
        plain_.setIndex("ﾌﾘｶﾞﾅ");
        plainGrid_ = new DataGrid(plain_, columns, this);
        noticeGrid_ = new DataGrid(notice_, columns, this);
        tick = new QCheckBox("あて名印刷の対象にする", this);
        name_ = new QLabel(this);
        count_ = new QLabel(this);
        for (DataGrid* grid : {plainGrid_, noticeGrid_}) {
            grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
            // Moving a grid's current row redraws the name, the count and the tick. showCurrent
            // clears tickChanged, so a click stays pending only for the household shown when it
            // was made.
            connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, Screens::slot([this] { showCurrent(); }));
        }
        // Only a user's click marks a change. The setChecked call in showCurrent does not emit
        // clicked, so showing a household's flag never counts as a change.
        connect(tick, &QCheckBox::clicked, this, Screens::slot([this] { tickChanged = true; }));
        noticeGrid_->hide();

        auto* lines = new QHBoxLayout;
        lines->addWidget(tick);
        lines->addSpacing(24);
        lines->addWidget(name_, 1);
        lines->addWidget(count_);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(plainGrid_, 1);
        layout->addWidget(noticeGrid_, 1);
        layout->addLayout(lines);
    }

    // Casts the statement to its RecordView base so that both arms have the same type.
    RecordView& list() { return noticeMode_ ? static_cast<RecordView&>(notice_) : plain_; }
    const QString& filter() const { return noticeMode_ ? noticeFilter_ : plainFilter_; }

    // Both filters are kept so a later mode switch can apply the other one. The statement takes
    // its filter now only when it is shown and open; otherwise reread applies it after opening.
    void setFilters(const QString& plainFilter, const QString& noticeFilter)
    {
        plainFilter_ = plainFilter;
        noticeFilter_ = noticeFilter;
        if (noticeMode_ && notice_.active())
            notice_.setFilter(noticeFilter_);
        plain_.setFilter(plainFilter_);
        showFirst();
    }

    void setNoticeMode(bool on)
    {
        noticeMode_ = on;
        plainGrid_->setVisible(!on);
        noticeGrid_->setVisible(on);
        reread();
    }

    // The current mode's list read again from the files, on its first household.
    void reread()
    {
        // Opening the statement again picks up flags saved since it was last read. Its filter is
        // set after opening, just as the table's is set after its refresh.
        if (noticeMode_) {
            notice_.open();
            notice_.setFilter(noticeFilter_);
        } else {
            plain_.refresh();
            plain_.setFilter(plainFilter_);
        }
        showFirst();
    }

    const bool flagged;
    QCheckBox* tick;
    bool tickChanged = false;   // clicked since the tick last showed its household's flag

private:
    void showFirst()
    {
        // Steps the list to its first household before the grid reloads, so the selection and the
        // name line start from the top.
        list().first();
        (noticeMode_ ? noticeGrid_ : plainGrid_)->reload();
        showCurrent();
    }

    // The name line, the count and the tick of the current household; without any, the
    // tick goes.
    void showCurrent()
    {
        RecordView& households = list();
        tickChanged = false;
        // With no households, the tick is disabled, hidden and unchecked. Otherwise it shows the
        // household's 印刷区分 as a boolean.
        const bool any = !households.isEmpty();
        tick->setEnabled(any);
        tick->setVisible(any);
        tick->setChecked(any && households.field("印刷区分").asBoolean());
        name_->setText("戸主氏名：" + (any ? households.field("戸主氏名").asString() : QString()));
        count_->setText("データ数：" + (any ? QString::number(households.recordCount()) : QStringLiteral("  ---")));
    }

    Table plain_;
    Query notice_;
    DataGrid* plainGrid_;
    DataGrid* noticeGrid_;
    QLabel* name_;
    QLabel* count_;
    bool noticeMode_ = false;
    QString plainFilter_;
    QString noticeFilter_;
};

TAtenaForm::TAtenaForm(QWidget* parent)
    : QDialog(parent), terms_(Terms::read()), regions_("CHIIKI.dbf"), categories_("DANSHINTO.DBF"),
      hagakiTemp_("HagakiTemp.dbf")
{
    setWindowTitle(Ui::caption("あて名印刷"));

    const QVector<GridColumn> columns = householdColumns(terms_);
    // flagged_ is added first, so it is tab index 0. tabChanged relies on that index to enable the
    // print buttons.
    flagged_ = new RecipientTab(true, columns, this);
    unflagged_ = new RecipientTab(false, columns, this);
    tabs_ = new QTabWidget(this);
    tabs_->addTab(flagged_, "印刷対象データ");
    tabs_->addTab(unflagged_, "印刷対象外データ");

    // Button 2, "全て", starts checked, and any change reapplies both tabs' filters.
    const Ui::RadioGroup offices = Ui::radioGroup(" 印刷区分１ ", {"役員のみ", "役員以外", "全て"}, 2, this,
                                                  [this](int) { applyFilters(); });
    officeGroup_ = offices.box;
    offices_ = offices.buttons;

    // Limits the category choices to the rows matching CategoryFilter for the temple's household
    // term.
    categories_.setFilter(CategoryFilter(terms_.S檀家));
    boxesGroup_ = new QGroupBox(" 印刷区分２ (未指定の場合は全てを表示) ", this);
    region_ = new QComboBox(boxesGroup_);
    category_ = new QComboBox(boxesGroup_);
    auto* boxes = new QGridLayout(boxesGroup_);
    const std::pair<QString, QComboBox*> boxRows[] {{"地域名", region_}, {terms_.S檀信徒 + "区分", category_}};
    for (int r = 0; r < 2; ++r) {
        auto* label = new QLabel(boxRows[r].first, boxesGroup_);
        label->setBuddy(boxRows[r].second);
        boxRows[r].second->setEditable(true);
        boxRows[r].second->setMinimumWidth(150);
        boxes->addWidget(label, r, 0);
        boxes->addWidget(boxRows[r].second, r, 1);
        // Every edit of a box's text refilters at once, so partial text is filtered as it is
        // typed.
        connect(boxRows[r].second, &QComboBox::editTextChanged, this, Screens::slot([this] { applyFilters(); }));
    }
    Ui::fillChoices(region_, regions_, "地域名");
    Ui::fillChoices(category_, categories_, "檀信徒区分名");

    noticeMode_ = new QCheckBox("案内状区分で印刷", this);
    auto* categoryGroup = new QGroupBox(" 印刷区分３ ", this);
    auto* categoryLayout = new QVBoxLayout(categoryGroup);
    noticeCategories_ = new QButtonGroup(categoryGroup);
    // The seven radios take ids 1 to 7 and take their captions from the first seven rows of
    // ANNAIMEISHO.DBF. A missing or empty name gets a blank caption " ". All seven stay disabled
    // until notice mode is on.
    Table names("ANNAIMEISHO.DBF");
    names.first();
    for (int k = 1; k <= 7; ++k) {
        const QString name = names.eof() ? QString() : names.field("案内状区分名称").asString();
        auto* radio = new QRadioButton(name.isEmpty() ? " " : name, categoryGroup);
        radio->setEnabled(false);
        noticeCategories_->addButton(radio, k);
        categoryLayout->addWidget(radio);
        // Stops stepping at the end, so later radios keep reading eof and stay blank.
        if (!names.eof())
            names.next();
    }
    connect(noticeMode_, &QCheckBox::toggled, this, Screens::slot([this](bool on) { setNoticeMode(on); }));
    connect(noticeCategories_, &QButtonGroup::idClicked, this, Screens::slot([this] { applyFilters(); }));

    // A read-only grid over HagakiTemp.dbf that shows the rows printCards last wrote.
    hagakiGrid_ = new DataGrid(hagakiTemp_, {{"戸主氏名", {}, {}, true, 110}, {"郵便番号", {}, {}, true, 70},
                                             {"住所1", {}, {}, true, 150}, {"住所2", {}, {}, true, 150},
                                             {"住所3", {}, {}, true, 150}},
                               this);
    hagakiGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    hagakiGrid_->setMaximumHeight(120);

    // Each card button passes its plain and its notice layout, and printCards picks one by the
    // notice tick. For example, 封筒長３印刷 with notice mode on opens TFuutoNaga33Form.
    const std::pair<const char*, std::function<void()>> buttons[] {
        {"ラベル印刷", [this] { printLabels(); }},
        {"はがき印刷",
         [this] { printCards(AddressScreen::THagaki1Form, AddressScreen::THagaki2Form, "   はがき印刷用データがありません。  "); }},
        {"封筒長３印刷",
         [this] {
             printCards(AddressScreen::TFuutoNaga3Form, AddressScreen::TFuutoNaga33Form,
                        "   あて名書き印刷用データがありません。  ");
         }},
        {"封筒長４印刷", [this] {
             printCards(AddressScreen::TFuutoNaga4Form, AddressScreen::TFuutoNaga44Form,
                        "   あて名書き印刷用データがありません。  ");
         }}};
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    for (const auto& [caption, action] : buttons) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        Screens::onClick(b, action);
        printButtons_ << b;
        buttonRow->addWidget(b);
    }
    auto* back = new QPushButton("戻　　る", this);
    Screens::onClick(back, [this] { reject(); });
    buttonRow->addWidget(back);

    auto* side = new QVBoxLayout;
    side->addWidget(officeGroup_);
    side->addWidget(boxesGroup_);
    side->addWidget(noticeMode_);
    side->addWidget(categoryGroup);
    side->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(tabs_, 1);
    body->addLayout(side);
    auto* scratch = new QVBoxLayout;
    scratch->addWidget(new QLabel("表 示 専 用 欄", this));
    scratch->addWidget(hagakiGrid_);
    auto* foot = new QHBoxLayout;
    foot->addLayout(scratch, 1);
    foot->addLayout(buttonRow);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading("あて名印刷", this));
    layout->addLayout(body, 1);
    layout->addLayout(foot);

    // A tab switch rereads both lists and leaves the print buttons enabled only on the flagged
    // tab, index 0.
    connect(tabs_, &QTabWidget::currentChanged, this, Screens::slot([this](int index) { tabChanged(index); }));
    // A flag is saved when its tick is left.
    connect(qApp, &QApplication::focusChanged, this, Screens::slot([this](QWidget* old, QWidget*) {
        for (RecipientTab* tab : {flagged_, unflagged_})
            if (old == tab->tick && tab->tickChanged)
                saveFlag(*tab);
    }));

    // The first filters also place both plain lists on their first household. The notice statement
    // is not opened until notice mode is turned on.
    applyFilters();
    resize(1200, 700);
}

// Covers a tick that was clicked and then left by closing the dialog, where no focus change came
// first. Each pending tab is saved through Screens::guarded before the dialog closes.
void TAtenaForm::done(int result)
{
    for (RecipientTab* tab : {flagged_, unflagged_})
        if (tab->tickChanged)
            Screens::guarded([&] { saveFlag(*tab); });
    QDialog::done(result);
}

bool TAtenaForm::noticeMode() const { return noticeMode_->isChecked(); }

OfficeChoice TAtenaForm::office() const
{
    // No office button is checked in notice mode, after uncheckAll, so checkedId is -1 and the
    // choice becomes All. Otherwise the button id is the OfficeChoice value.
    const int id = offices_->checkedId();
    return id < 0 ? OfficeChoice::All : OfficeChoice(id);
}

// In plain mode no category is checked and checkedId is -1, so category 1 is used and the notice
// filter always gets a value from 1 to 7.
int TAtenaForm::noticeCategory() const { return qMax(1, noticeCategories_->checkedId()); }

// Both tabs get the same choices; only each tab's flag changes the filters they are given.
void TAtenaForm::applyFilters()
{
    const QString region = region_->currentText();
    const QString category = category_->currentText();
    for (RecipientTab* tab : {flagged_, unflagged_})
        tab->setFilters(RecipientFilter(tab->flagged, office(), region, category),
                        NoticeCategoryFilter(tab->flagged, noticeCategory()));
}

void TAtenaForm::rereadLists()
{
    for (RecipientTab* tab : {flagged_, unflagged_})
        tab->reread();
}

// Clears or restores the other mode's choices, enables the category radios only in notice mode and
// checks category 1 there. It then stores the new filters before the tabs switch mode, so the
// reread in setNoticeMode applies the current notice filter when it opens the statement.
void TAtenaForm::setNoticeMode(bool on)
{
    officeGroup_->setEnabled(!on);
    boxesGroup_->setEnabled(!on);
    if (on) {
        uncheckAll(offices_);
        region_->clearEditText();
        category_->clearEditText();
    } else {
        // Back in plain mode, "全て" is checked again so the office choice is not left empty.
        offices_->button(int(OfficeChoice::All))->setChecked(true);
        uncheckAll(noticeCategories_);
    }
    for (QAbstractButton* b : noticeCategories_->buttons())
        b->setEnabled(on);
    if (on)
        noticeCategories_->button(1)->setChecked(true);
    applyFilters();
    for (RecipientTab* tab : {flagged_, unflagged_})
        tab->setNoticeMode(on);
}

void TAtenaForm::tabChanged(int index)
{
    rereadLists();
    for (QPushButton* b : printButtons_)
        b->setEnabled(index == 0);
}

// Clears the pending mark first. A change is written only when the tick differs from the tab's
// side. For example, unticking a household on the flagged tab (flagged true, tick false) clears
// its flag, while a tick clicked twice back to its first state writes nothing. Both lists are then
// read again, which moves the household to the other tab.
void TAtenaForm::saveFlag(RecipientTab& tab)
{
    tab.tickChanged = false;
    RecordView& households = tab.list();
    if (households.isEmpty())
        return;
    const bool flag = tab.tick->isChecked();
    if (flag != tab.flagged)
        SetPrintFlag(households.field("檀家番号").asInteger(), flag);
    rereadLists();
}

void TAtenaForm::printCards(AddressScreen plain, AddressScreen notice, const QString& emptyMessage)
{
    // Always prints from the flagged tab's list in the current mode, whichever tab is shown.
    RecordView& source = flagged_->list();
    if (source.isEmpty()) {
        Messages::plain(emptyMessage);
        return;
    }
    // The scratch table is emptied and read again before filling, so it holds only this list. It
    // is then shown from its first row and written to Hagakisakusei.csv, the file the layout
    // screen reads.
    ResetTempTable("HagakiTemp.dbf");
    hagakiTemp_.refresh();
    FillHagakiTemp(source, hagakiTemp_);
    hagakiTemp_.first();
    hagakiGrid_->reload();
    WriteHandOverFile(hagakiTemp_, TablePath::resolve("Hagakisakusei.csv"));
    Screens::open<AddressLayoutForm>(noticeMode() ? notice : plain, this);
}

// The stock notice is asked first, and data is checked only after it is accepted. The flagged
// tab's current filter goes to the label report for the current mode, which reads its own rows
// again.
void TAtenaForm::printLabels()
{
    TAtenaPrnMSGForm ask(this);
    if (Screens::exec(ask) != QDialog::Accepted)
        return;
    if (flagged_->list().isEmpty()) {
        Messages::plain("   ラベル印刷用データがありません。  ");
        return;
    }
    if (noticeMode())
        TRepAtena2Form(flagged_->filter()).preview();
    else
        TRepAtena1Form(flagged_->filter()).preview();
}

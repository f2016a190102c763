/*
 * Provides two household search dialogs that both report their choice through
 * session().CurrentHouseholdNo, set to 0 when either opens. The full dialog offers a kana list of
 * heads and a condition search: 確定 with no condition falls back to the kana choice, otherwise it
 * checks the two date boxes, filters result_ by SearchFilter and reloads the grid. The result
 * grid's current household is taken by its click handler or 個別名簿表示, and the print gets the same
 * filter and the conditions last searched. The second dialog has only the kana list.
 */
#include "dansetaisrchform.h"

#include "choices.h"
#include "datagrid.h"
#include "entryboxes.h"
#include "filtertext.h"
#include "householdsearch.h"
#include "listscreens.h"
#include "messages.h"
#include "registerreports.h"
#include "screens.h"
#include "session.h"
#include "widgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString nothingChosen = "　　データが選択されていません。　　";

QPushButton* button(const QString& caption, std::function<void()> action)
{
    auto* b = new QPushButton(caption);
    Screens::onClick(b, std::move(action));
    return b;
}

QLabel* labelFor(const QString& caption, QWidget* box)
{
    auto* label = new QLabel(caption);
    label->setBuddy(box);
    return label;
}

} // namespace

TDansetaiSrchForm::TDansetaiSrchForm(const QString& caption, QWidget* parent)
    : QDialog(parent), terms_(Terms::read()), result_("DANSETAI.dbf")
{
    session().CurrentHouseholdNo = 0;
    setWindowTitle(caption);

    // 個別指定
    kana_ = new KanaHouseholdList;
    // A single click on the kana list empties every condition box and radio.
    connect(kana_, &KanaHouseholdList::clicked, this, Screens::slot([this] { clearConditions(); }));
    connect(kana_, &KanaHouseholdList::doubleClicked, this, Screens::slot([this] { chooseFromKana(true); }));
    auto* single = new QGroupBox("個別指定");
    (new QVBoxLayout(single))->addWidget(kana_);

    // 条件検索
    category_ = new QComboBox;
    district_ = new QComboBox;
    office_ = new QComboBox;
    Table categories("DANSHINTO.DBF");
    categories.setFilter(CategoryFilter(terms_.S檀家));
    Table districts("CHIIKI.dbf");
    Table offices("YAKU.dbf");
    Ui::fillChoices(category_, categories, "檀信徒区分名");
    Ui::fillChoices(district_, districts, "地域名");
    Ui::fillChoices(office_, offices, "役名");
    joinedFrom_ = new MaskedEdit(MaskedEdit::Mask::Date);
    joinedUntil_ = new MaskedEdit(MaskedEdit::Mask::Date);
    auto* pays = new QRadioButton("有り");
    auto* paysNot = new QRadioButton("無し");
    contributions_ = new QButtonGroup(this);
    contributions_->addButton(pays, int(SearchConditions::Contributions::Yes));
    contributions_->addButton(paysNot, int(SearchConditions::Contributions::No));

    auto* boxes = new QGridLayout;
    boxes->addWidget(labelFor(terms_.S檀信徒 + "区分", category_), 0, 0);
    boxes->addWidget(category_, 0, 1, 1, 3);
    boxes->addWidget(labelFor("地域名", district_), 1, 0);
    boxes->addWidget(district_, 1, 1, 1, 3);
    boxes->addWidget(labelFor("役  名", office_), 2, 0);
    boxes->addWidget(office_, 2, 1, 1, 3);
    boxes->addWidget(labelFor(terms_.S入檀年月日, joinedFrom_), 3, 0);
    boxes->addWidget(joinedFrom_, 3, 1);
    boxes->addWidget(labelFor("～", joinedUntil_), 3, 2);
    boxes->addWidget(joinedUntil_, 3, 3);
    auto* radios = new QHBoxLayout;
    radios->addWidget(pays);
    radios->addWidget(paysNot);
    radios->addStretch();
    boxes->addWidget(labelFor("負担金", pays), 4, 0);
    boxes->addLayout(radios, 4, 1, 1, 3);
    auto* search = new QGroupBox("条件検索");
    auto* searchLayout = new QVBoxLayout(search);
    searchLayout->addLayout(boxes);
    searchLayout->addStretch();
    searchLayout->addLayout(ButtonRow({button("確　　定", [this] { confirm(); }), button("取　　消", [this] { reject(); })}));

    // The result list, empty until a search.
    result_.setIndex("ﾌﾘｶﾞﾅ");
    result_.setFilterCaseInsensitive(true);
    result_.setFilter(FilterText::equals("地域名", 9999999999999999).text());
    QStringList editable;
    for (const GridColumn& c : HouseholdColumns(terms_, {}))
        if (c.field != "檀家番号")   // the key that ties every record to its household
            editable << c.field;
    // Every household column but 檀家番号 is editable; the triggers leave double clicks out of
    // editing.
    resultGrid_ = new DataGrid(result_, HouseholdColumns(terms_, editable));
    resultGrid_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                 | QAbstractItemView::SelectedClicked);
    TypeReadingsAsKana(resultGrid_);
    WatchClicks(resultGrid_, [] {}, [this] { chooseFromResult(); });

    auto* halves = new QHBoxLayout;
    halves->addWidget(single, 1);
    halves->addWidget(search, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading(terms_.S檀信徒 + "名簿 個別／条件検索", this));
    layout->addLayout(halves);
    layout->addWidget(resultGrid_, 1);
    layout->addLayout(ButtonRow({button("条件検索分印刷", [this] { printResult(); }),
                                 button("個別名簿表示", [this] { chooseFromResult(); }),
                                 button("戻　　る", [this] { reject(); })}));
    resize(1100, 560);
    PlaceWindow(this, {120, 160, 174});
}

SearchConditions TDansetaiSrchForm::conditions() const
{
    SearchConditions c;
    c.category = category_->currentText();
    c.district = district_->currentText();
    c.office = office_->currentText();
    c.joinedFrom = joinedFrom_->value();
    c.joinedUntil = joinedUntil_->value();
    // -1 means neither radio is checked, and contributions then keeps the value SearchConditions
    // starts with.
    if (contributions_->checkedId() != -1)
        c.contributions = SearchConditions::Contributions(contributions_->checkedId());
    return c;
}

void TDansetaiSrchForm::clearConditions()
{
    for (QComboBox* box : {category_, district_, office_})
        box->setCurrentIndex(-1);
    joinedFrom_->clear();
    joinedUntil_->clear();
    // A checked button in an exclusive group cannot be unchecked, so exclusivity is lifted while
    // both are cleared and then restored.
    contributions_->setExclusive(false);
    for (QAbstractButton* b : contributions_->buttons())
        b->setChecked(false);
    contributions_->setExclusive(true);
}

void TDansetaiSrchForm::confirm()
{
    const SearchConditions c = conditions();
    if (!c.given()) {
        // With no condition at all, 確定 acts as a choice from the kana list, with the 確定 message if
        // none is chosen.
        chooseFromKana(false);
        return;
    }
    // A date box holding no date is named with what it holds; the filter never gets it.
    for (const auto& [box, name] : {std::pair {joinedFrom_, terms_.S入檀年月日 + "（開始）"},
                                    std::pair {joinedUntil_, terms_.S入檀年月日 + "（終了）"}})
        if (!box->isBlank() && !QDate::fromString(box->value(), "yyyy/MM/dd").isValid()) {
            Messages::error(QString("%1の「%2」は正しい日付ではありません。").arg(name, box->value()));
            box->setFocus();
            return;
        }
    // Flushes a grid edit before the filter changes which record is current.
    resultGrid_->flush();
    result_.setFilter(SearchFilter(c));
    // Kept for printResult, which prints these conditions with the filter.
    searched_ = c;
    result_.first();
    resultGrid_->reload();
    // An empty result leaves the grid empty and only warns; searched_ has still changed.
    if (result_.isEmpty())
        Messages::confirm("　　検索条件に合うデータがありません。　　");
}

void TDansetaiSrchForm::chooseFromKana(bool byDoubleClick)
{
    // choose reports whether a head was chosen; the double click and 確定 paths differ only in the
    // message.
    if (kana_->choose())
        accept();
    else if (byDoubleClick)
        Messages::plain("   戸主が選択されていません。  ");
    else
        Messages::confirm(nothingChosen);
}

void TDansetaiSrchForm::chooseFromResult()
{
    resultGrid_->flush();
    if (result_.isEmpty()) {
        Messages::confirm(nothingChosen);
        return;
    }
    // The current record of result_, the row selected in the grid, gives the household.
    session().CurrentHouseholdNo = result_.field("檀家番号").asInteger();
    accept();
}

void TDansetaiSrchForm::printResult()
{
    resultGrid_->flush();
    if (result_.isEmpty()) {
        Messages::confirm("　  名簿が検索されていません。　");
        return;
    }
    // The filter text itself is passed, so the report covers the households the grid lists.
    TRepSetai3Form(terms_, result_.filter(), searched_).preview();
}

TDansetaiSrch2Form::TDansetaiSrch2Form(const QString& caption, QWidget* parent) : QDialog(parent)
{
    // Cleared first, so a cancelled search leaves 0 behind.
    session().CurrentHouseholdNo = 0;
    setWindowTitle(caption);
    kana_ = new KanaHouseholdList;
    connect(kana_, &KanaHouseholdList::doubleClicked, this, Screens::slot([this] { choose(); }));
    auto* layout = new QVBoxLayout(this);
    // The terms are read only for the heading and not kept.
    layout->addWidget(Ui::heading(Terms::read().S檀信徒 + "名簿 個別検索", this));
    layout->addWidget(kana_, 1);
    layout->addLayout(ButtonRow({button("確　　定", [this] { choose(); }), button("取　　消", [this] { reject(); })}));
    resize(440, 520);
}

void TDansetaiSrch2Form::choose()
{
    if (kana_->choose())
        accept();
    else
        Messages::confirm(nothingChosen);
}

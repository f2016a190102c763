/*
 * Runs the ledger screen over every household: a read-only grid on a Query whose statement is the
 * chosen order and whose filter is the confirmed range. start() builds three groups (order
 * buttons; range options with 確定, 取消 and 印刷; add, edit, delete and back) and shows the initial
 * order. Choosing a range option only unlocks its inputs and disables printing until 確定 turns them
 * into a LedgerRange, while 取消 or a new order drops back to 全て表示. Record changes go through the
 * record screen, after which showList() runs the statement again. The opener's household is kept
 * and restored when the dialog is destroyed.
 */
#include "ledgerzentoform.h"

#include "dansetaisrsrform.h"
#include "filtertext.h"
#include "messages.h"
#include "registerwidgets.h"
#include "reportpreview.h"
#include "screens.h"
#include "session.h"
#include "widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

LedgerZentoForm::LedgerZentoForm(LedgerKind kind, const QString& caption, const QString& name, QWidget* parent)
    : QDialog(parent), terms_(Terms::read()), kind_(kind), name_(name), openerHousehold_(session().CurrentHouseholdNo)
{
    setWindowTitle(caption);
}

// The household screen that opened the ledger goes on adding records for the household it
// shows, not for one chosen here.
LedgerZentoForm::~LedgerZentoForm() { session().CurrentHouseholdNo = openerHousehold_; }

QWidget* LedgerZentoForm::inputRow(const QList<QWidget*>& parts)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* part : parts)
        layout->addWidget(part);
    // The stretch keeps each part at its own width, packed to the left.
    layout->addStretch();
    return row;
}

QLineEdit* LedgerZentoForm::displayBox()
{
    auto* box = new QLineEdit;
    box->setReadOnly(true);
    box->setMinimumWidth(150);
    return box;
}

RangeOption LedgerZentoForm::listRange(const QString& caption, QComboBox* list, const QString& missing, int order,
                                       const std::function<QString(const QString&)>& filter)
{
    list->setMinimumWidth(180);
    // Clearing sets index -1, which leaves currentText() empty, so a cleared list fails the
    // confirm check until a value is picked.
    return {caption, inputRow({list}), {list}, [list] { list->setCurrentIndex(-1); },
            [=]() -> std::optional<LedgerRange> {
                const QString value = list->currentText();
                if (value.isEmpty()) {
                    Messages::confirm(missing);
                    return {};
                }
                // With order -1, confirmRange keeps the order shown.
                return LedgerRange {caption, value, filter(value), order};
            }};
}

void LedgerZentoForm::start(const QList<LedgerOrder>& orders, int initialOrder, int householdOrder,
                            const QVector<GridColumn>& columns, const QList<RangeOption>& options)
{
    orders_ = orders;
    head_ = displayBox();
    auto* chooseHead = new QPushButton("選択");
    Screens::onClick(chooseHead, [this] { this->chooseHead(); });
    // These two options come first in every ledger, so option 0 is always 全て表示, which cancelRange
    // relies on.
    options_ = {
        {"全て表示", nullptr, {}, [] {}, [] { return std::optional(LedgerRange::all()); }},
        {"戸主氏名", inputRow({head_, chooseHead}), {head_, chooseHead},
         [this] {
             head_->clear();
             // Name and number are reset together, because confirm reads the name only to check
             // and show it and filters by chosenHousehold_.
             chosenHousehold_ = 0;
         },
         [this, householdOrder]() -> std::optional<LedgerRange> {
             if (head_->text().isEmpty()) {
                 Messages::confirm("　戸主氏名を選択してください。　");
                 return {};
             }
             // By the household chosen, not its head's name, which another household may share.
             return LedgerRange {"戸主氏名", head_->text(), FilterText::equals("檀家番号", chosenHousehold_).bracketed(),
                                 householdOrder};
         }},
    };
    // The subclass's options follow in their own order, which is also the order of the radio
    // buttons.
    options_ << options;

    // The grid reads list_ itself; showList() reloads it after each run.
    grid_ = new DataGrid(list_, columns);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* groups = new QHBoxLayout;
    groups->addWidget(buildOrders());
    groups->addWidget(buildRanges(options_), 1);
    groups->addWidget(buildBasics());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading(name_ + " (全" + terms_.S檀家 + ")", this));
    layout->addWidget(grid_, 1);
    layout->addLayout(groups);
    resize(1000, 680);

    // showOrder also resets the range to 全て表示 and runs the first statement.
    showOrder(initialOrder);
}

QWidget* LedgerZentoForm::buildOrders()
{
    auto* group = new QGroupBox("表示順序");
    auto* layout = new QVBoxLayout(group);
    for (int i = 0; i < orders_.size(); ++i) {
        auto* button = new Ui::ModeButton(orders_[i].caption);
        // Picking an order also cancels any range, through showOrder.
        Screens::onClick(button, [this, i] { showOrder(i); });
        orderButtons_ << button;
        layout->addWidget(button);
    }
    layout->addStretch();
    return group;
}

QWidget* LedgerZentoForm::buildRanges(const QList<RangeOption>& options)
{
    auto* group = new QGroupBox("表示範囲");
    auto* layout = new QGridLayout(group);
    for (int i = 0; i < options.size(); ++i) {
        auto* button = new QRadioButton(options[i].caption);
        // Only the button turning on acts; the one turning off also emits toggled(false), which is
        // ignored.
        connect(button, &QRadioButton::toggled, this, Screens::slot([this, i](bool on) {
            if (on)
                chooseOption(i);
        }));
        optionButtons_ << button;
        layout->addWidget(button, i, 0);
        // 全て表示 has no row, so its second column stays empty.
        if (options[i].row)
            layout->addWidget(options[i].row, i, 1);
        // The option's caption names its boxes, which have no label of their own.
        for (QWidget* input : options[i].inputs)
            if (!qobject_cast<QAbstractButton*>(input) && input->accessibleName().isEmpty())
                input->setAccessibleName(options[i].caption);
    }
    auto* confirm = new QPushButton("確　定");
    auto* cancel = new QPushButton("取　消");
    print_ = new QPushButton("印　刷");
    Screens::onClick(confirm, [this] { confirmRange(); });
    Screens::onClick(cancel, [this] { cancelRange(); });
    Screens::onClick(print_, [this] { print(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    buttons->addWidget(print_);
    // The buttons take the row after the last option, spanning both columns.
    layout->addLayout(buttons, int(options.size()), 0, 1, 2);
    layout->setColumnStretch(1, 1);
    return group;
}

QWidget* LedgerZentoForm::buildBasics()
{
    auto* group = new QGroupBox("基本処理");
    auto* layout = new QVBoxLayout(group);
    auto* add = new QPushButton("新規登録");
    edit_ = new QPushButton("修　　正");
    delete_ = new QPushButton("削　　除");
    auto* back = new QPushButton("戻　　る");
    Screens::onClick(add, [this] { addRecord(); });
    Screens::onClick(edit_, [this] { changeRecord(Mode::Ledger::EditFromLedger); });
    Screens::onClick(delete_, [this] { changeRecord(Mode::Ledger::DeleteFromLedger); });
    Screens::onClick(back, [this] { reject(); });
    for (QPushButton* b : {add, edit_, delete_, back})
        layout->addWidget(b);
    layout->addStretch();
    return group;
}

void LedgerZentoForm::chooseHead()
{
    Screens::open<TDansetaisrSRForm>(Ui::caption(terms_.S檀信徒 + "名簿検索"));
    // After the chooser returns, the name and household are read back from the session.
    head_->setText(Ui::throughClipboard(session().ChosenHeadName));
    // This is the number the 戸主氏名 range filters by; the chooser has also changed
    // CurrentHouseholdNo, which the destructor restores.
    chosenHousehold_ = session().CurrentHouseholdNo;
}

// Every option's inputs emptied and locked but those of except (-1: all).
void LedgerZentoForm::clearInputs(int except)
{
    for (int i = 0; i < options_.size(); ++i) {
        const bool chosen = i == except;
        for (QWidget* input : options_[i].inputs) {
            // Buttons are only enabled or disabled; other inputs are also greyed.
            input->setEnabled(chosen);
            if (!qobject_cast<QAbstractButton*>(input))
                setGrey(input, !chosen);
        }
        // The chosen option's inputs keep their contents, and every other option is emptied.
        if (!chosen)
            options_[i].clear();
    }
}

void LedgerZentoForm::chooseOption(int option)
{
    clearInputs(option);
    // Printing stays off until the choice is confirmed or cancelled, so a report never shows a
    // range the list does not.
    print_->setEnabled(false);
}

void LedgerZentoForm::showOrder(int order)
{
    order_ = order;
    cancelRange();
}

void LedgerZentoForm::cancelRange()
{
    {
        // The blocker stops toggled from calling chooseOption, which would disable print_ again.
        const QSignalBlocker quiet(optionButtons_[0]);
        optionButtons_[0]->setChecked(true);
    }
    // -1 matches no option, so every input is emptied and locked.
    clearInputs(-1);
    range_ = LedgerRange::all();
    showList();
    print_->setEnabled(true);
}

void LedgerZentoForm::confirmRange()
{
    int option = 0;
    while (option < optionButtons_.size() && !optionButtons_[option]->isChecked())
        ++option;
    const std::optional<LedgerRange> range = options_[option].confirm();
    // An incomplete choice has already shown its message; the range and the list stay as they
    // were.
    if (!range)
        return;
    range_ = *range;
    // For example, 参 り 月 in the visit ledger moves to the month order, while 担 当 者 passes -1 and
    // keeps the order shown.
    if (range_.order >= 0)
        order_ = range_.order;
    showList();
    print_->setEnabled(true);
}

// The order shown, run again, under the range's filter.
void LedgerZentoForm::showList()
{
    // Running the statement again picks up records added, changed or deleted through the record
    // screen.
    list_.setSql(orders_[order_].sql);
    list_.open();
    list_.setFilter(range_.filter);
    list_.first();
    grid_->reload();
    for (int i = 0; i < orderButtons_.size(); ++i)
        orderButtons_[i]->setCurrent(i == order_);
    // Edit and delete need a current row, so they are off for an empty list.
    edit_->setEnabled(!list_.isEmpty());
    delete_->setEnabled(!list_.isEmpty());
}

void LedgerZentoForm::print()
{
    // The report walks list_ itself and leaves it past its last row, so showList() afterwards runs
    // the list again.
    ReportPreview preview(report(list_, range_), this);
    Screens::exec(preview);
    showList();
}

void LedgerZentoForm::addRecord()
{
    Screens::open<TDansetaisrSRForm>(Ui::caption(terms_.S檀信徒 + "名簿検索"));
    // Closed by its close box, the chooser leaves no household either.
    if (session().ChooserCancelled || session().CurrentHouseholdNo == 0)
        return;
    // CurrentHouseholdNo now names the chosen household, the one the record screen adds to in add
    // mode.
    openLedgerRecord(kind_, Mode::Ledger::AddFromLedger, this);
    showList();
}

void LedgerZentoForm::changeRecord(Mode::Ledger mode)
{
    // The grid's current row gives the record and its household, which the record screen reads in
    // edit and delete modes.
    session().CurrentRecordNo = list_.field("管理番号").asInteger();
    session().CurrentRecordHouseholdNo = list_.field("檀家番号").asInteger();
    openLedgerRecord(kind_, mode, this);
    showList();
}

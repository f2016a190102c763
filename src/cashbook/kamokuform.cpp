/*
 * Edits one kind of account in the current period's chart, in a grid filtered to that kind and
 * sorted by number; the cash accounts also get an opening balance and three total columns. Account
 * rules are applied before each grid post and when a column is left within a row. The number and
 * name columns are read-only while the current account is in use; this is checked on each row
 * change, cell entry and delete. On the cash accounts, a click, a moved column or the focus
 * leaving the grid turns a null opening balance into 0. Closing settles the grid, settles the cash
 * accounts on their screen and removes an empty account.
 */
#include "kamokuform.h"

#include "datagrid.h"
#include "facetable.h"
#include "listscreens.h"
#include "messages.h"
#include "periods.h"
#include "screens.h"
#include "session.h"
#include "widgets.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Grid column positions of the number and the name, the two columns lockIfInUse makes read-only.
enum Column { Number, Name };

// "(科目番号 :    ～    )" with the range's first and last number in its two blanks.
QLabel* rangeCaption(const AccountKindDef& def, QWidget* parent)
{
    auto* caption = new QLabel(def.rangeCaption, parent);
    caption->setFont(QFont(FaceTable::familyFor("ＭＳ ゴシック"), caption->font().pointSize()));
    const QFontMetrics metrics(caption->font());
    const QString& text = def.rangeCaption;
    const qsizetype until = text.indexOf("～");
    // The first blank runs from just after ':' up to '～'; the second runs from just after '～' up
    // to the last character, which is left out.
    const qsizetype firstGap = text.indexOf(':') + 1;
    const auto place = [&](int number, qsizetype from, qsizetype to) {
        auto* label = new QLabel(QString::number(number), caption);
        label->setFont(caption->font());
        label->setAlignment(Qt::AlignCenter);
        // Positions and widths come from the caption's own font metrics, so each centred number
        // label covers its blank.
        const int left = metrics.horizontalAdvance(text.left(from));
        label->setGeometry(left, 0, metrics.horizontalAdvance(text.mid(from, to - from)), metrics.height());
    };
    place(def.first, firstGap, until);
    place(def.last, until + 1, text.size() - 1);
    caption->setMinimumSize(metrics.horizontalAdvance(text) + 4, metrics.height());
    return caption;
}

// Runs an action when the focus leaves a widget for one outside it.
class FocusLeft : public QObject {
public:
    // Parented to the watched widget, so the filter is destroyed with it.
    FocusLeft(QWidget* watched, std::function<void()> left) : QObject(watched), watched_(watched), left_(std::move(left))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A focus move to a child of the watched widget, such as a cell editor, does not count as
        // leaving. The event is never consumed.
        if (event->type() == QEvent::FocusOut && !watched_->isAncestorOf(QApplication::focusWidget()))
            Screens::guarded(left_);
        return false;
    }

private:
    QWidget* watched_;
    std::function<void()> left_;
};

} // namespace

AccountMasterForm::AccountMasterForm(AccountKind kind, QWidget* parent)
    : QDialog(parent), kind_(kind), accounts_(CurrentAccountsFile())
{
    const AccountKindDef& def = accountKind(kind);
    setObjectName(def.className);
    setWindowTitle(Ui::caption(def.name));
    accounts_.setIndex("科目番号");
    // def.filter limits the grid to this kind's accounts.
    accounts_.setFilter(def.filter);
    accounts_.first();

    QVector<GridColumn> columns {{"科目番号", {}, {}, false, 80}, {"科目名", {}, {}, false, 240}};
    if (kind == AccountKind::Cash) {
        columns << GridColumn {"期首残高", {}, "#,##0", false, 120};
        for (const char* total : {"入金合計", "出金合計", "残高"})
            columns << GridColumn {total, {}, "#,##0", true, 120};
    }
    grid_ = new DataGrid(accounts_, columns, this);
    // The account rules are applied to every row the grid posts.
    grid_->gridModel()->setBeforePost(ApplyAccountRules);
    grid_->setDropUntouchedRows(true);
    grid_->reload();

    // Runs after the grid has moved to the row: an account in use keeps its number and name.
    QItemSelectionModel* cursor = grid_->selectionModel();
    connect(cursor, &QItemSelectionModel::currentRowChanged, this, Screens::slot([this] { lockIfInUse(); }));
    connect(cursor, &QItemSelectionModel::currentColumnChanged, this,
            Screens::slot([this](const QModelIndex& current, const QModelIndex& previous) {
                // With no previous cell this is the first selection, so nothing was left.
                if (!previous.isValid())
                    return;
                // A row left for another was posted with the rules applied.
                if (current.row() == previous.row())
                    leaveColumn(previous.row());
                // A click says it once it is released.
                enterCell(QApplication::mouseButtons() == Qt::NoButton);
            }));
    connect(grid_, &QAbstractItemView::clicked, this, Screens::slot([this] {
                // The released click arrives here, so enterCell shows the message the column
                // change held back.
                if (kind_ == AccountKind::Cash)
                    touchOpeningBalance();
                enterCell(true);
            }));
    if (kind == AccountKind::Cash) {
        grid_->horizontalHeader()->setSectionsMovable(true);
        connect(grid_->horizontalHeader(), &QHeaderView::sectionMoved, this,
                Screens::slot([this] { touchOpeningBalance(); }));
        new FocusLeft(grid_, [this] { touchOpeningBalance(); });
    }

    auto* top = new QHBoxLayout;
    top->addWidget(Ui::heading(def.heading + " (" + session().CurrentPeriodName + ")", this));
    top->addStretch();
    top->addWidget(rangeCaption(def, this), 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(ButtonRow({Screens::actionButton("追　加", [this] { addAccount(false); }),
                                 Screens::actionButton("挿　入", [this] { addAccount(true); }),
                                 Screens::actionButton("編　集", [this] { editAccount(); }),
                                 Screens::actionButton("削　除", [this] { deleteAccount(); }),
                                 Screens::actionButton("戻　る", [this] { accept(); })}));
    resize(kind == AccountKind::Cash ? 900 : 460, 480);
    // Sets the locks for the row the grid opens on.
    lockIfInUse();
}

void AccountMasterForm::done(int result)
{
    // Runs on every close, whatever the result, and settles the grid before the chart is tidied,
    // so a pending row is written first.
    Screens::guarded([this] {
        settle();
        if (kind_ == AccountKind::Cash)
            SettleCashAccounts(accounts_.fileName());
        RemoveEmptyAccount(accounts_.fileName());
    });
    QDialog::done(result);
}

void AccountMasterForm::settle() { grid_->settle(); }

// 追　加 starts a new account at the end; 挿　入 re-reads the chart first (a dBASE table
// inserts at the end as well).
void AccountMasterForm::addAccount(bool reread)
{
    settle();
    if (reread)
        accounts_.refresh();
    accounts_.append();
    grid_->gridModel()->reload();
    grid_->selectRow(accounts_.recordCount());
    grid_->setFocus();
}

void AccountMasterForm::editAccount()
{
    settle();
    accounts_.refresh();
    grid_->reload();
    if (accounts_.isEmpty())
        return;
    // Starts editing the row at the table's current position after the reload.
    grid_->gridModel()->beginRowEdit(accounts_.position());
    grid_->setFocus();
}

void AccountMasterForm::deleteAccount()
{
    settle();
    if (accounts_.isEmpty())
        return;
    // Also refreshes the column locks for the current row.
    if (lockIfInUse()) {
        Messages::confirm("　現在使用されている科目は削除できません。　");
        return;
    }
    if (!Messages::ask("　データを削除しますか。　"))
        return;
    accounts_.refresh();
    accounts_.deleteRecord();
    grid_->reload();
}

// Leaving a column puts the account into editing with its amounts and cash mark settled.
void AccountMasterForm::leaveColumn(int row)
{
    // beginRowEdit returns the table in editing on that row. The rules are applied to it before
    // the grid is told the row changed.
    ApplyAccountRules(grid_->gridModel()->beginRowEdit(row));
    grid_->gridModel()->rowChanged(row);
}

// On the cash accounts a click, a moved column or leaving the grid puts the account into
// editing with an opening balance of at least 0.
void AccountMasterForm::touchOpeningBalance()
{
    const int row = grid_->currentIndex().row();
    if (row < 0)
        return;
    Table& account = grid_->gridModel()->beginRowEdit(row);
    // Only a null opening balance becomes 0; a value already set is kept.
    if (account.field("期首残高").isNull())
        account.field("期首残高").setValue(0);
    grid_->gridModel()->rowChanged(row);
}

bool AccountMasterForm::lockIfInUse()
{
    // A table in any state other than browse counts as holding a record even when empty, so a new
    // account is checked too.
    const bool hasRecord = accounts_.state() != RecordView::State::Browse || !accounts_.isEmpty();
    const bool inUse = hasRecord && AccountInUse(accounts_);
    grid_->gridModel()->setColumnReadOnly(Number, inUse);
    grid_->gridModel()->setColumnReadOnly(Name, inUse);
    return inUse;
}

void AccountMasterForm::enterCell(bool withMessage)
{
    // The locks are refreshed on every call. The message shows only when requested and the account
    // is in use.
    if (lockIfInUse() && withMessage)
        Messages::confirm("　現在使用されている科目名及び科目番号は変更できません。　");
}

/*
 * Shared pieces of the register's list screens. They include a kana-tabbed list of heads of
 * household that writes the chosen 檀家番号 into the session, and a click watcher for grid viewports.
 * There are also the household grid's column set, a kana editor for ﾌﾘｶﾞﾅ columns, window
 * placement and a right-aligned button row.
 */
#include "listscreens.h"

#include "datagrid.h"
#include "entryboxes.h"
#include "kanatabs.h"
#include "screens.h"
#include "session.h"
#include "terms.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

KanaHouseholdList::KanaHouseholdList(QWidget* parent) : QWidget(parent)
{
    // Both columns are 150 wide and carry true in the flag that HouseholdColumns sets for fields
    // not listed in editable.
    list_ = new KanaList("DANSETAI.dbf", {{"戸主氏名", {}, {}, true, 150}, {"ﾌﾘｶﾞﾅ", {}, {}, true, 150}}, this);
    // The watcher sits on the grid's viewport, so clicks are reported even when the grid has no
    // rows.
    WatchClicks(list_->grid(), [this] { emit clicked(); }, [this] { emit doubleClicked(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
}

bool KanaHouseholdList::isEmpty() const { return list_->rows().isEmpty(); }

bool KanaHouseholdList::choose()
{
    if (isEmpty())
        return false;
    // Takes 檀家番号 from the list's current row.
    session().CurrentHouseholdNo = list_->rows().field("檀家番号").asInteger();
    return true;
}

namespace {

class ClickWatcher : public QObject {
public:
    ClickWatcher(QObject* parent, std::function<void()> clicked, std::function<void()> doubleClicked)
        : QObject(parent), clicked_(std::move(clicked)), doubleClicked_(std::move(doubleClicked))
    {
    }
    // Each click runs its callback through Screens::guarded. Returning false lets the grid still
    // receive every mouse event, so row selection works as usual.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            Screens::guarded(clicked_);
        else if (event->type() == QEvent::MouseButtonDblClick)
            Screens::guarded(doubleClicked_);
        return false;
    }

private:
    std::function<void()> clicked_;
    std::function<void()> doubleClicked_;
};

} // namespace

void WatchClicks(DataGrid* grid, const std::function<void()>& clicked, const std::function<void()>& doubleClicked)
{
    // The watcher is parented to the grid and is deleted with it.
    grid->viewport()->installEventFilter(new ClickWatcher(grid, clicked, doubleClicked));
}

QVector<GridColumn> HouseholdColumns(const Terms& terms, const QStringList& editable)
{
    struct Column {
        const char* field;
        QString heading;
        int width;
    };
    const Column fields[] {
        {"檀家番号", terms.S檀家 + "番号", 70}, {"戸主氏名", {}, 110}, {"ﾌﾘｶﾞﾅ", {}, 120},
        {"檀信徒区分名", terms.S檀信徒 + "区分", 76}, {"入檀年月日和暦", terms.S入檀年月日, 140},
        {"郵便番号", {}, 80}, {"住所1", {}, 180}, {"住所2", {}, 180}, {"住所3", {}, 180}, {"地域名", {}, 90},
        {"ＴＥＬ", {}, 110}, {"ＦＡＸ", {}, 110}, {"携帯電話", {}, 120}, {"墓地名", {}, 100}, {"役名", {}, 90},
        {"Email", {}, 170}, {"備考", {}, 170}, {"負担金有無", {}, 80}};
    QVector<GridColumn> columns;
    for (const auto& [field, heading, width] : fields) {
        const QString name = QString::fromUtf8(field);
        // The fourth value is true unless the field is named in editable; for example, editable
        // {"備考"} leaves only 備考 false.
        columns.append({name, heading, {}, !editable.contains(name), width});
    }
    return columns;
}

namespace {

class KanaColumn : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Every cell edited in the column gets a KanaEdit as its editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return new KanaEdit(parent);
    }
};

} // namespace

void TypeReadingsAsKana(DataGrid* grid)
{
    DatasetModel* model = grid->gridModel();
    // The ﾌﾘｶﾞﾅ column is found by field name. A grid without that column is left unchanged, and
    // each delegate is parented to the grid.
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->column(c).field == "ﾌﾘｶﾞﾅ")
            grid->setItemDelegateForColumn(c, new KanaColumn(grid));
}

void PlaceWindow(QDialog* screen, const WindowTops& tops)
{
    const QScreen* display = screen->screen();
    // A dialog not yet on a screen is not moved.
    if (!display)
        return;
    const QRect area = display->geometry();
    // The horizontal offset is clamped at 0, so a window wider than the screen starts at its left
    // edge. For example, a 1920-wide screen and a 620-wide window give an offset of 650. The
    // vertical position comes from WindowTop.
    screen->move(area.x() + qMax(0, (area.width() - screen->width()) / 2), area.y() + WindowTop(area.size(), tops));
}

QHBoxLayout* ButtonRow(const QList<QPushButton*>& buttons)
{
    auto* row = new QHBoxLayout;
    // The stretch goes first and pushes the buttons to the right end.
    row->addStretch();
    for (QPushButton* b : buttons)
        row->addWidget(b);
    return row;
}

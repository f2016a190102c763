/*
 * Shows a RecordView in a QTableView and lets cells of a Table be edited in place. DatasetModel
 * reads stored rows by index, but the one row being edited or appended shows the dataset's live
 * field values. A cell change puts that row into editing. The edit is posted only when another row
 * is edited, the current row changes, or flush is called. DataGrid ties these steps to selection
 * changes, commits an open cell editor before posting, and can drop a new row that was never
 * changed.
 */
#include "datagrid.h"

#include "dberror.h"
#include "recordview.h"
#include "screens.h"
#include "table.h"

#include <QHeaderView>
#include <QLocale>
#include <cmath>

DatasetModel::DatasetModel(RecordView& dataset, QVector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), dataset_(dataset), columns_(std::move(columns))
{
}

// A row being appended shows after the stored rows.
int DatasetModel::rowCount(const QModelIndex& parent) const
{
    // In Insert state the new row adds one row after the stored ones, so 10 records give 11 rows.
    return parent.isValid() ? 0 : dataset_.recordCount() + (dataset_.state() == RecordView::State::Insert ? 1 : 0);
}

// The row whose values come from the dataset's fields rather than from storage: the current
// position while editing, recordCount (one past the last stored row) while appending, otherwise
// -1.
int DatasetModel::pendingRow() const
{
    switch (dataset_.state()) {
    case RecordView::State::Edit: return dataset_.position();
    case RecordView::State::Insert: return dataset_.recordCount();
    default: return -1;
    }
}

bool DatasetModel::isPendingRow(int row) const { return row >= 0 && row == pendingRow(); }

int DatasetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QString DatasetModel::formatNumber(double value, const QString& format)
{
    // With "currency", -1234 gives "-￥1,234": the sign goes before the symbol.
    if (format == "currency")
        return (value < 0 ? "-￥" : "￥") + formatNumber(std::abs(value), "#,##0");
    const int point = int(format.indexOf('.'));
    // Decimals are the characters after the point: "#,##0.00" gives 2, and a format without a
    // point gives 0.
    const int decimals = point < 0 ? 0 : int(format.size()) - point - 1;
    // A format with no '0', such as "#,###", shows zero as a blank cell; an empty format still
    // shows "0".
    if (value == 0 && !format.isEmpty() && !format.contains('0'))
        return {};
    if (!format.contains(','))
        return QString::number(value, 'f', decimals);
    // Grouping uses the Japanese locale: 1234567.5 with "#,##0.0" gives "1,234,567.5".
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(value, 'f', decimals);
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const GridColumn& col = columns_[index.column()];
    if (role == Qt::ForegroundRole)
        return col.color.isValid() ? QVariant(col.color) : QVariant();
    if (role == Qt::BackgroundRole)
        return col.background.isValid() ? QVariant(col.background) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::TextAlignmentRole)
        return {};
    const int field = dataset_.layout().indexOf(col.field);
    if (field < 0)
        return {};
    const char type = dataset_.layout().fields[field].type;
    const bool numeric = type == 'N' || type == 'F';
    if (role == Qt::TextAlignmentRole)
        return numeric ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    // field() is not const, so the pending row's live values are read through a const_cast.
    auto& ds = const_cast<RecordView&>(dataset_);
    // The row being edited or appended shows its pending values.
    const QVariant v = isPendingRow(index.row())
        ? ds.field(field).value()
        : dataset_.valueAt(index.row(), field);
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
        // The editor gets the field's own decimals with no grouping or symbol, so its text can be
        // set back; the cell shows the column format.
        return role == Qt::EditRole ? QString::number(v.toDouble(), 'f', dataset_.layout().fields[field].decimals)
                                    : formatNumber(v.toDouble(), col.format);
    case QMetaType::QDate: return v.toDate().toString("yyyy/MM/dd");
    case QMetaType::Bool: return v.toBool() ? "True" : "False";
    default: return v.toString();
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return {};
    const GridColumn& col = columns_[section];
    return col.heading.isEmpty() ? col.field : col.heading;
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only a Table is editable, so a Query grid is read-only and a double-click chooses a row
    // instead.
    if (index.isValid() && !columns_[index.column()].readOnly && dynamic_cast<Table*>(&dataset_))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    auto* table = dynamic_cast<Table*>(&dataset_);
    if (!table || role != Qt::EditRole)
        return false;
    // A cell editor closed without a change is no edit: an untouched new row stays untouched.
    if (value.toString() == data(index, Qt::EditRole).toString())
        return true;
    bool ok = false;
    Screens::guarded([&] {
        // startRowEdit first posts any other edited row, then puts this row into editing.
        Field field = startRowEdit(index.row()).field(columns_[index.column()].field);
        const QVariant before = field.value();
        field.setValue(value);
        // A value the field cannot hold is refused when its box is left; the row stays in editing.
        try {
            field.check();
        } catch (const DbError&) {
            // The previous value is restored before the error propagates, so the cell keeps
            // showing what the field holds.
            field.setValue(before);
            throw;
        }
        editedRow_ = index.row();
        ok = true;
    });
    if (ok)
        emit dataChanged(index, index);
    return ok;
}

// The row's record in editing; a row edited before it is posted first.
Table& DatasetModel::startRowEdit(int row)
{
    auto& table = dynamic_cast<Table&>(dataset_);
    // Another row's pending edit is posted first; that flush also resets the model.
    if (editedRow_ >= 0 && editedRow_ != row)
        flush();
    if (!isPendingRow(row)) {
        table.cancel(); // an untouched new row is dropped
        table.moveTo(row);
        table.edit();
    }
    return table;
}

Table& DatasetModel::beginRowEdit(int row)
{
    Table& table = startRowEdit(row);
    // Unlike a cell edit, this counts the row as edited at once, so flush posts it even if no
    // value changes.
    editedRow_ = row;
    return table;
}

void DatasetModel::rowChanged(int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); }

void DatasetModel::flush()
{
    auto* table = dynamic_cast<Table*>(&dataset_);
    if (editedRow_ < 0 || !table)
        return;
    editedRow_ = -1;
    Screens::guarded([&] {
        if (table->state() == RecordView::State::Browse)
            return;
        if (beforePost_)
            beforePost_(*table);
        table->post();
    });
    // If the hook or the post left the table outside browsing, the changes that could not be
    // posted are cancelled.
    if (table->state() != RecordView::State::Browse)
        table->cancel();
    reload();
}

void DatasetModel::reload()
{
    beginResetModel();
    endResetModel();
}

DataGrid::DataGrid(RecordView& dataset, QVector<GridColumn> columns, QWidget* parent)
    : QTableView(parent), model_(new DatasetModel(dataset, columns, this))
{
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].width > 0)
            setColumnWidth(i, columns[i].width);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Screens::slot([this](const QModelIndex& current, const QModelIndex& previous) {
                // Leaving a row posts its edits before the cursor moves.
                if (previous.isValid() && current.row() != previous.row())
                    model_->flush();
                const int pending = model_->pendingRow();
                // After the flush, a row that is still pending was never changed; with
                // dropUntouched_ set, leaving it cancels it.
                if (dropUntouched_ && pending >= 0 && previous.row() == pending && current.row() != pending)
                    dropUntouchedRow(current.row());
                // While browsing, the dataset's cursor follows the selection; while a row is
                // pending, the cursor stays on that row.
                if (current.isValid() && model_->dataset().state() == RecordView::State::Browse)
                    model_->dataset().moveTo(current.row());
            }));
    connect(this, &QTableView::doubleClicked, this, Screens::slot([this](const QModelIndex& index) {
                // A double-click on a cell that cannot be edited emits rowChosen for that row.
                if (!(model_->flags(index) & Qt::ItemIsEditable))
                    emit rowChosen(index.row());
            }));
}

void DataGrid::reload()
{
    const int row = model_->dataset().position();
    model_->reload();
    if (!model_->dataset().isEmpty())
        selectRow(row);
}

void DataGrid::flush()
{
    // The open cell editor is the viewport's child not yet hidden (closed ones wait to be deleted).
    if (state() == QAbstractItemView::EditingState)
        for (QWidget* editor : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!editor->isHidden()) {
                // commitData passes the editor's text to setData before the model posts the row.
                commitData(editor);
                closeEditor(editor, QAbstractItemDelegate::NoHint);
            }
    model_->flush();
}

void DataGrid::settle()
{
    flush();
    // After the flush only an unchanged row can still be pending, and it is cancelled here.
    dropUntouchedRow(model_->dataset().position());
}

void DataGrid::dropUntouchedRow(int showRow)
{
    RecordView& rows = model_->dataset();
    auto* table = dynamic_cast<Table*>(&rows);
    if (!table || table->state() == RecordView::State::Browse)
        return;
    table->cancel();
    // Cancelling an appended row can leave fewer rows than showRow expects: showRow 5 with 3
    // records becomes 2.
    if (!table->isEmpty())
        table->moveTo(qBound(0, showRow, table->recordCount() - 1));
    reload();
}

void DataGrid::selectRow(int row)
{
    const QModelIndex index = model_->index(row, 0);
    // When the row differs, setting the current index fires currentRowChanged, which posts or
    // drops the row being left.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

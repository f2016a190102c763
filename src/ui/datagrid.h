#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>
#include <QVector>
#include <functional>

class RecordView;
class Table;

// A column of a grid over a table or query.
struct GridColumn {
    QString field;
    QString heading;             // the field name when empty
    QString format;              // "#,##0" (0 shows "0"), "#,###" (0 shows nothing) or "currency" (￥12,000)
    bool readOnly = true;
    int width = 0;               // pixels; 0 leaves the view's default
    QColor color {};             // the text's colour; invalid leaves the view's
    QColor background = {};      // the cells' shade; invalid leaves the view's own
};

// The rows a dataset shows, in its order and filter, with in-place editing of a table:
// an edited row is posted when another row is chosen or when flush() is called. A row being
// appended (Table::append) shows last and is typed into the same way.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DatasetModel(RecordView& dataset, QVector<GridColumn> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void reload();              // after the dataset was refreshed, filtered or reordered
    void flush();               // posts a pending in-place edit

    // Puts a row of a table into editing as typing into it does, so it is posted when another
    // row is chosen or on flush(); the table's current record is the row's. Call rowChanged()
    // after writing its fields.
    Table& beginRowEdit(int row);
    void rowChanged(int row);
    // Runs on the record of an in-place edit just before it is posted.
    void setBeforePost(std::function<void(Table&)> rule) { beforePost_ = std::move(rule); }
    void setColumnReadOnly(int column, bool readOnly) { columns_[column].readOnly = readOnly; }
    int pendingRow() const;     // the row being edited or appended, -1 when none
    RecordView& dataset() { return dataset_; }
    const GridColumn& column(int i) const { return columns_[i]; }

    static QString formatNumber(double value, const QString& format);

private:
    bool isPendingRow(int row) const;
    Table& startRowEdit(int row);

    RecordView& dataset_;
    QVector<GridColumn> columns_;
    int editedRow_ = -1;
    std::function<void(Table&)> beforePost_;
};

// A grid whose current row is the dataset's current record.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    DataGrid(RecordView& dataset, QVector<GridColumn> columns, QWidget* parent = nullptr);
    DatasetModel* gridModel() const { return model_; }
    void reload();                        // re-reads the dataset and shows its current record
    void selectRow(int row);
    // Commits a cell editor still open (a button pressed by a shortcut or an assistive tool
    // leaves the focus in it), then posts the pending in-place edit.
    void flush();

    // Writes a row that was typed into and drops a row put into editing or started but never
    // typed into. With dropUntouchedRows on, a row left for another is settled the same way.
    void settle();
    void setDropUntouchedRows(bool on) { dropUntouched_ = on; }

signals:
    void rowChosen(int row);              // a double click on a row

private:
    void dropUntouchedRow(int showRow);

    DatasetModel* model_;
    bool dropUntouched_ = false;
};

#pragma once
#include "datagrid.h"
#include "table.h"

#include <QDialog>
#include <QStringList>
#include <QTabBar>

// The eleven kana rows "ア" … "その他" that group household and counterparty lists by the
// first half-width kana of their reading.
namespace KanaRows {

const QStringList& captions();   // "ア", "カ", … "ワ", "その他"

// The filter text of row tab (0-10) over the reading field.
QString filter(int tab, const QString& field = "ﾌﾘｶﾞﾅ");

} // namespace KanaRows

// A tab bar of the kana rows; tell a list to apply KanaRows::filter(index) case-insensitively.
class KanaTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit KanaTabBar(QWidget* parent = nullptr);
    QString currentFilter(const QString& field = "ﾌﾘｶﾞﾅ") const { return KanaRows::filter(currentIndex(), field); }
};

// The rows of a table by the kana row of their reading: the tabs over a read-only grid of the
// columns, in ﾌﾘｶﾞﾅ order, opening on "ア".
class KanaList : public QWidget {
    Q_OBJECT
public:
    KanaList(const QString& tableFile, const QVector<GridColumn>& columns, QWidget* parent = nullptr);
    Table& rows() { return rows_; }
    DataGrid* grid() const { return grid_; }
    KanaTabBar* tabs() const { return tabs_; }

private:
    void showRow(int tab);

    Table rows_;
    KanaTabBar* tabs_;
    DataGrid* grid_;
};

// A chooser of one row of a KanaList: "確　　定" or a double click chooses the current row
// (refused with a plain box when the tab shows none), "取　　消" closes without a choice.
class KanaChooserForm : public QDialog {
    Q_OBJECT
protected:
    struct Setup {
        QString caption;
        QString heading;
        QString tableFile;
        QVector<GridColumn> columns;
        QString noRowMessage;
    };
    KanaChooserForm(const Setup& setup, QWidget* parent);

    virtual void chosen(RecordView& row) = 0;
    virtual void cancelled() {}

private:
    void choose();

    QString noRowMessage_;
    KanaList* list_;
};

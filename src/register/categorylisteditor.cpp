/*
 * One dialog serves every category list of the register. defOf maps each CategoryList to its
 * object name, caption, table, editable columns and filter. The constructor filters the table and
 * shows it in a DataGrid that opens an editor on a double-click or a key press. It also builds the
 * buttons: the 案内状区分 list has fixed rows, so it gets no add or delete button. Each action calls
 * settle first, so an edit still open in the grid is written before the table is refreshed, moved
 * or deleted from. Leaving moves the table to its first record before the dialog is accepted.
 */
#include "categorylisteditor.h"

#include "datagrid.h"
#include "householdsearch.h"
#include "listscreens.h"
#include "messages.h"
#include "screens.h"
#include "terms.h"
#include "widgets.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct EditorDef {
    const char* className;
    QString name;      // caption after "vuriv かすみわ - " and heading
    QString table;
    QVector<GridColumn> columns;
    QString filter;
};

GridColumn editable(const QString& field, const QString& heading = {}, const QString& format = {})
{
    return {field, heading, format, false, 200};
}

// Any value not handled inside the switch falls through to the 案内状区分 definition after it.
EditorDef defOf(CategoryList list)
{
    switch (list) {
    case CategoryList::Futankubun:
        return {"TFutankubunForm", "負担金設定", "FUTANKUBUN.DBF",
                {editable("会費名"), editable("会費金額", {}, "##,###,###,###")}, {}};
    case CategoryList::Yaku: return {"TYakuForm", "役設定", "YAKU.dbf", {editable("役名")}, {}};
    case CategoryList::Tsuzuki: return {"TTsuzukiForm", "続柄設定", "TSUZUKI.dbf", {editable("続柄")}, {}};
    case CategoryList::Danshinto: {
        // The category name of the other wording is neither shown nor editable here.
        const Terms terms = Terms::read();
        // The caption and the column heading follow the term the user has configured. The filter
        // limits the rows to the 檀家 category.
        return {"TDanshintoForm", terms.S檀信徒 + "設定", "DANSHINTO.DBF",
                {editable("檀信徒区分名", terms.S檀信徒 + "区分名")}, CategoryFilter(terms.S檀家)};
    }
    case CategoryList::Chiiki: return {"TChiikiForm", "地域設定", "CHIIKI.dbf", {editable("地域名")}, {}};
    case CategoryList::Nenki: return {"TNenkiForm", "法要設定", "HOUYOUKUBUN.DBF", {editable("法要名")}, {}};
    case CategoryList::Bochi: return {"TBochiForm", "墓地設定", "BOCHI.dbf", {editable("墓地名")}, {}};
    case CategoryList::Mairikubun: return {"TMairikubunForm", "お参り設定", "MAIRIKUBUN.dbf", {editable("お参り名")}, {}};
    case CategoryList::Tantosha: return {"TTantoshaForm", "担当者設定", "TANTOSHA.dbf", {editable("担当者")}, {}};
    case CategoryList::Annaighokubun: break;
    }
    return {"TAnnaighokubunForm", "案内状区分", "ANNAIMEISHO.DBF", {editable("案内状区分名称")}, {}};
}

} // namespace

CategoryListEditor::CategoryListEditor(CategoryList list, QWidget* parent)
    : QDialog(parent), table_(defOf(list).table)
{
    // The seven notice categories are named here, never added or removed.
    const bool fixedRows = list == CategoryList::Annaighokubun;
    const EditorDef spec = defOf(list);
    setObjectName(spec.className);
    setWindowTitle(Ui::caption(spec.name));
    table_.setFilter(spec.filter);
    table_.first();
    grid_ = new DataGrid(table_, spec.columns, this);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    grid_->setDropUntouchedRows(true);
    grid_->reload();

    QList<QPushButton*> buttons;
    if (!fixedRows)
        buttons << Screens::actionButton("登　録", [this] { addRow(); });
    buttons << Screens::actionButton("編　集", [this] { editRow(); });
    if (!fixedRows)
        buttons << Screens::actionButton("削　除", [this] { deleteRow(); });
    buttons << Screens::actionButton("戻　る", [this] { back(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading(spec.name, this));
    layout->addWidget(grid_, 1);
    layout->addLayout(ButtonRow(buttons));
    // Only 負担金設定 has two columns and gets the wider window.
    resize(spec.columns.size() > 1 ? 520 : 360, 420);
}

void CategoryListEditor::startEditing(int row)
{
    // The model is reloaded first so an appended or edited record shows in the grid before its row
    // is selected.
    grid_->gridModel()->reload();
    grid_->selectRow(row);
    grid_->setFocus();
    grid_->edit(grid_->currentIndex());
}

void CategoryListEditor::addRow()
{
    grid_->settle();
    table_.refresh();
    table_.append();
    // The editor opens on the row given by the record count once the new record is appended.
    startEditing(table_.recordCount());
}

void CategoryListEditor::editRow()
{
    grid_->settle();
    table_.refresh();
    // With no records there is nothing to edit, so no editor opens.
    if (table_.isEmpty())
        return;
    table_.edit();
    startEditing(table_.position());
}

void CategoryListEditor::deleteRow()
{
    grid_->settle();
    // Nothing is deleted on an empty table or when the user declines the question.
    if (table_.isEmpty() || !Messages::ask("　データを削除しますか。　"))
        return;
    table_.deleteRecord();
    grid_->reload();
}

// Leaving writes a row that was typed into, as moving to another row does.
void CategoryListEditor::back()
{
    grid_->settle();
    // The table is left on its first record when the dialog closes.
    table_.first();
    accept();
}

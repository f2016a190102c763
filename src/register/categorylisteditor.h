#pragma once
#include "screens.h"
#include "table.h"

#include <QDialog>

class DataGrid;

// The small category tables behind the record screens' choice boxes.
enum class CategoryList { Futankubun, Yaku, Tsuzuki, Danshinto, Chiiki, Nenki, Bochi, Mairikubun, Tantosha, Annaighokubun };

// The editor of one category table: a heading over a grid edited in place, in the table's
// physical order. 登録 starts a new row at the end, 編集 puts the selected row into editing,
// 削除 deletes it after a question. A row is written when it is left; a new row left without
// an entry is dropped. The notice-category names can only be edited, never added or deleted.
class CategoryListEditor : public QDialog {
    Q_OBJECT
public:
    explicit CategoryListEditor(CategoryList list, QWidget* parent = nullptr);

private:
    void addRow();
    void editRow();
    void deleteRow();
    void back();
    void startEditing(int row);

    Table table_;
    DataGrid* grid_;
};

// The editors by the names the menu and the record screens open them with; the screen's object
// name is the same name.
using TFutankubunForm = Screens::Configured<CategoryListEditor, CategoryList::Futankubun>;
using TYakuForm = Screens::Configured<CategoryListEditor, CategoryList::Yaku>;
using TTsuzukiForm = Screens::Configured<CategoryListEditor, CategoryList::Tsuzuki>;
using TDanshintoForm = Screens::Configured<CategoryListEditor, CategoryList::Danshinto>;
using TChiikiForm = Screens::Configured<CategoryListEditor, CategoryList::Chiiki>;
using TNenkiForm = Screens::Configured<CategoryListEditor, CategoryList::Nenki>;
using TBochiForm = Screens::Configured<CategoryListEditor, CategoryList::Bochi>;
using TMairikubunForm = Screens::Configured<CategoryListEditor, CategoryList::Mairikubun>;
using TTantoshaForm = Screens::Configured<CategoryListEditor, CategoryList::Tantosha>;
using TAnnaighokubunForm = Screens::Configured<CategoryListEditor, CategoryList::Annaighokubun>;

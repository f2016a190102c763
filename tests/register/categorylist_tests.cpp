/*
 * Drives the category-list editors through their buttons and grid model, then checks what reaches
 * their tables by reading the tables back. The fixture's helpers act for the user: answer is the
 * reply to the next question, texts collects the messages shown, and then handles the next dialog
 * opened. A new row reaches its table only when another row is selected or 戻る is pressed; until
 * then the table keeps its old count. Other tests cover fee amounts, wording-dependent captions,
 * the rename-only notice categories, the menu and the 外字 question.
 */
#include "registerfixture.h"

#include "categorylisteditor.h"
#include "datagrid.h"
#include "gaijiform.h"
#include "gengoform.h"
#include "screens.h"
#include "session.h"
#include "shokoumokuform.h"
#include "table.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

namespace {

class CategoryLists : public RegisterTest {
protected:
    // Takes the first DataGrid child found in the editor.
    static DataGrid* grid(QWidget& editor) { return editor.findChild<DataGrid*>(); }
    // Reads column 0 of every grid row as the model shows it, including a new row not yet stored.
    static QStringList rows(QWidget& editor)
    {
        QStringList all;
        QAbstractItemModel* model = grid(editor)->model();
        for (int row = 0; row < model->rowCount(); ++row)
            all << model->index(row, 0).data().toString();
        return all;
    }
    // Sets the cell through the model with EditRole, as a finished edit would, and fails the test
    // if the model refuses.
    static void typeInto(QWidget& editor, int row, const QString& text)
    {
        QAbstractItemModel* model = grid(editor)->model();
        ASSERT_TRUE(model->setData(model->index(row, 0), text, Qt::EditRole));
    }
    // Reads the field from every record in table order, fresh from the file on each call.
    QStringList stored(const QString& table, const QString& field)
    {
        QStringList all;
        Table t(table);
        for (t.first(); !t.eof(); t.next())
            all << t.field(field).asString();
        return all;
    }
};

} // namespace

TEST_F(CategoryLists, AddEditAndDeleteWithTheQuestion)
{
    // expected starts from what is already stored, so the test holds whatever YAKU.dbf contains at
    // the start.
    QStringList expected = stored("YAKU.dbf", "役名");
    TYakuForm editor;
    EXPECT_EQ(editor.windowTitle(), "vuriv かすみわ - 役設定");
    EXPECT_EQ(rows(editor), expected);

    // A new row is written when it is left, last in the table.
    press(editor, "登　録");
    EXPECT_EQ(grid(editor)->model()->rowCount(), expected.size() + 1);
    // The typed row is not written yet. The table keeps its old count until row 0 is selected.
    typeInto(editor, int(expected.size()), "会計");
    EXPECT_EQ(count("YAKU.dbf"), expected.size());
    grid(editor)->selectRow(0);
    expected << "会計";
    EXPECT_EQ(stored("YAKU.dbf", "役名"), expected);

    // A new row left without an entry is not written, whether by another row or by 戻る.
    press(editor, "登　録");
    // The second new row, left empty, vanishes when another row is selected. The third vanishes
    // when 戻る closes the editor.
    grid(editor)->selectRow(1);
    EXPECT_EQ(rows(editor), expected);
    press(editor, "登　録");
    press(editor, "戻　る");
    EXPECT_EQ(stored("YAKU.dbf", "役名"), expected);

    // 編集 then 戻る writes the pending change.
    TYakuForm again;
    // A new editor reads the stored list again, so row 1 is the entry changed above.
    grid(again)->selectRow(1);
    press(again, "編　集");
    typeInto(again, 1, "副総代");
    press(again, "戻　る");
    EXPECT_EQ(again.result(), QDialog::Accepted);
    expected[1] = "副総代";
    EXPECT_EQ(stored("YAKU.dbf", "役名"), expected);

    // Deleting asks; No keeps the entry.
    TYakuForm third;
    grid(third)->selectRow(int(expected.size()) - 1);
    // With answer false the delete question is refused and the entry stays.
    answer = false;
    press(third, "削　除");
    EXPECT_EQ(stored("YAKU.dbf", "役名"), expected);
    answer = true;
    press(third, "削　除");
    // The question is asked on both presses, the refused one and the accepted one.
    EXPECT_EQ(texts(), QStringList(2, "　データを削除しますか。　"));
    expected.removeLast();
    EXPECT_EQ(stored("YAKU.dbf", "役名"), expected);
}

// A row typed into a cell whose editor is still open counts, whichever button is pressed while
// the focus stays in the cell (a keyboard shortcut, an assistive tool).
TEST_F(CategoryLists, WhatIsTypedInAnOpenCellIsKept)
{
    const QStringList before = stored("YAKU.dbf", "役名");
    const struct {
        const char* button;
        const char* typed;
    } cases[] {{"戻　る", "会計"}, {"登　録", "監事"}, {"編　集", "顧問"}};
    // Each case types straight into the open line edit without committing it, then presses a
    // different button. expected grows each round because every editor writes to the same table.
    QStringList expected = before;
    for (const auto& c : cases) {
        TYakuForm editor;
        // The editor must be shown for the cell's line edit to be visible.
        editor.show();
        press(editor, "登　録");   // opens the new row's cell for typing
        auto* box = grid(editor)->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(box && box->isVisible());
        box->setText(QString::fromUtf8(c.typed));
        press(editor, QString::fromUtf8(c.button));
        expected << QString::fromUtf8(c.typed);
        EXPECT_EQ(stored("YAKU.dbf", "役名"), expected) << c.button;
        editor.hide();   // as a screen closes before it goes
    }
}

TEST_F(CategoryLists, FeeEditorShowsAmountsAndCategoryEditorHidesTheOtherWording)
{
    TFutankubunForm fees;
    QAbstractItemModel* feeRows = grid(fees)->model();
    ASSERT_EQ(feeRows->rowCount(), count("FUTANKUBUN.DBF"));
    for (int row = 0; row < feeRows->rowCount(); ++row) {
        // Looks up the stored amount for each displayed fee name. Zero shows as an empty cell and
        // other amounts with Japanese digit grouping, so 12000 shows as 12,000.
        const qint64 amount = value("FUTANKUBUN.DBF", "会費名=" + quotedStr(feeRows->index(row, 0).data().toString()), "会費金額").toLongLong();
        EXPECT_EQ(feeRows->index(row, 1).data().toString(), amount == 0 ? QString() : QLocale(QLocale::Japanese).toString(amount));
    }
    EXPECT_EQ(grid(fees)->model()->headerData(1, Qt::Horizontal).toString(), "会費金額");

    const struct {
        const char* danka;
        const char* caption;
        QStringList rows;
    } cases[] {
        {"檀家", "vuriv かすみわ - 檀信徒設定", {"檀家", "信徒"}},
        {"門徒", "vuriv かすみわ - 門信徒設定", {"門徒", "信徒"}},
    };
    for (const auto& c : cases) {
        // The wording term sets the caption, the first of the two rows and the column header: 檀家
        // gives the 檀信徒 names and 門徒 the 門信徒 names.
        setWording(QString::fromUtf8(c.danka));
        TDanshintoForm editor;
        EXPECT_EQ(editor.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(rows(editor), c.rows);
        EXPECT_EQ(grid(editor)->model()->headerData(0, Qt::Horizontal).toString(),
                  QString::fromUtf8(c.danka) == "檀家" ? "檀信徒区分名" : "門信徒区分名");
    }
}

TEST_F(CategoryLists, NoticeCategoriesCanOnlyBeRenamed)
{
    // The notice-category editor has no add or delete button and exactly seven rows.
    TAnnaighokubunForm editor;
    EXPECT_EQ(Screens::button(editor, "登　録"), nullptr);
    EXPECT_EQ(Screens::button(editor, "削　除"), nullptr);
    // Moving below the last row starts no eighth.
    grid(editor)->selectRow(6);
    grid(editor)->setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(grid(editor), &down);
    EXPECT_EQ(grid(editor)->model()->rowCount(), 7);

    grid(editor)->selectRow(2);
    press(editor, "編　集");
    // Row 2 is the record numbered 3 in ANNAIMEISHO.DBF. Renaming it keeps the count at seven.
    typeInto(editor, 2, "盂蘭盆会");
    press(editor, "戻　る");
    EXPECT_EQ(count("ANNAIMEISHO.DBF"), 7);
    EXPECT_EQ(value("ANNAIMEISHO.DBF", "案内状区分番号=3", "案内状区分名称").toString(), "盂蘭盆会");
}

TEST_F(CategoryLists, MenuOpensEachEditor)
{
    // Opening the menu resets the chosen household number, here from 5 to 0.
    session().CurrentHouseholdNo = 5;
    TShokoumokuForm menu;
    EXPECT_EQ(session().CurrentHouseholdNo, 0);
    const std::pair<const char*, const char*> buttons[] {
        {"負担金区分", "TFutankubunForm"}, {"役 区 分", "TYakuForm"},     {"元号区分", "TGengoForm"},
        {"続柄区分", "TTsuzukiForm"},      {"檀信徒区分", "TDanshintoForm"}, {"地域区分", "TChiikiForm"},
        {"法要区分", "TNenkiForm"},        {"墓地区分", "TBochiForm"},     {"お参り区分", "TMairikubunForm"},
        {"担当者区分", "TTantoshaForm"},   {"案内状区分", "TAnnaighokubunForm"}, {"外字一覧", "TGaijiForm"}};
    for (const auto& [caption, screen] : buttons) {
        QString editor;
        // then queues a handler for the next dialog opened. Each editor is recognised by its
        // objectName, except TGengoForm and TGaijiForm, which are told apart by type.
        then<QDialog>([&](QDialog& d) {
            editor = qobject_cast<TGengoForm*>(&d) ? "TGengoForm" : qobject_cast<TGaijiForm*>(&d) ? "TGaijiForm" : d.objectName();
        });
        press(menu, QString::fromUtf8(caption));
        EXPECT_EQ(editor, QString::fromUtf8(screen));
    }
    press(menu, "戻　　る");
    EXPECT_EQ(menu.result(), QDialog::Accepted);
}

// A grid's cell asks the same question; on Yes the entry is kept with its 外字.
TEST_F(CategoryLists, AnEntryWithAGaijiIsAskedAboutAndKept)
{
    TChiikiForm editor;
    press(editor, "登　録");
    const int row = grid(editor)->model()->rowCount() - 1;
    answer = true;
    // The question appears when 戻る stores the row. With answer true, the stored name keeps 𠮷
    // (U+20BB7).
    typeInto(editor, row, "𠮷岡");
    press(editor, "戻　る");
    EXPECT_EQ(texts(), QStringList {"　「𠮷」（U+20BB7）は、このままでは保存できない文字です。外字として登録しますか？　"});
    EXPECT_TRUE(stored("CHIIKI.dbf", "地域名").contains("𠮷岡"));
}

/*
 * Tests the form toolkit against a real table in a temporary data folder. It covers kana
 * conversion, grid number formats, masked boxes, field binding, choice lists, the data grid, Enter
 * moving focus, and mode buttons. The Toolkit fixture points TablePath at a fresh folder, creates
 * FUTANKUBUN.DBF from its catalogue definition and posts two records. Every fixture test therefore
 * starts from the same two rows in the same order. Tests declared with plain TEST need no table.
 */
#include "catalogue.h"
#include "choices.h"
#include "datagrid.h"
#include "dbffile.h"
#include "entryboxes.h"
#include "fieldbinder.h"
#include "table.h"
#include "tablepath.h"
#include "widgets.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own QTemporaryDir member, which exists before SetUp runs, so the data folder
// is valid there and is removed with the fixture; edits made by one test never reach another.
class Toolkit : public ::testing::Test {
protected:
    void SetUp() override
    {
        TablePath::setDataFolder(dir.path());
        const TableDef* def = Catalogue::find("FUTANKUBUN.DBF");
        DbfFile::create(dir.filePath(def->fileName), def->fields);
        Table t("FUTANKUBUN.DBF");
        // Append, set and post for each pair give row 0 as 護持会費 at 12000 and row 1 as 墓地管理費 at 0;
        // later tests depend on that order and on row 1 holding zero.
        for (auto [name, amount] : {std::pair {"護持会費", 12000}, std::pair {"墓地管理費", 0}}) {
            t.append();
            t.field("会費名").setAsString(QString::fromUtf8(name));
            t.field("会費金額").setValue(amount);
            t.post();
        }
    }
    QTemporaryDir dir;
};

} // namespace

TEST(EntryBoxes, TypedKanaBecomesHalfWidthKatakana)
{
    // Hiragana and full-width katakana become half-width, and voiced or semi-voiced letters split
    // into base plus mark (ガ to ｶﾞ, ヴ to ｳﾞ). Text already half-width, ASCII and kanji pass
    // through unchanged. The full-width space becomes a half-width one.
    const std::pair<QString, QString> cases[] {
        {"やまだ", "ﾔﾏﾀﾞ"}, {"ガッコウ", "ｶﾞｯｺｳ"}, {"ぱーく", "ﾊﾟｰｸ"}, {"ヴ", "ｳﾞ"}, {"ｶﾅ abc 漢", "ｶﾅ abc 漢"},
        {"きょう　こ", "ｷｮｳ ｺ"}};
    for (const auto& [typed, stored] : cases)
        EXPECT_EQ(toHalfWidthKana(typed), stored) << typed.toStdString();
}

TEST(EntryBoxes, NumberFormatsOfGrids)
{
    // "#,###" turns zero into empty text while "#,##0" keeps "0"; an empty format gives the plain
    // number; "currency" puts the minus sign before the yen mark.
    const std::tuple<double, QString, QString> cases[] {
        {12000, "#,##0", "12,000"}, {0, "#,##0", "0"}, {0, "#,###", ""}, {-1500, "#,###", "-1,500"},
        {2.5, "##0.0", "2.5"}, {7, "", "7"}, {12000, "currency", "￥12,000"}, {-500, "currency", "-￥500"}};
    for (const auto& [value, format, text] : cases)
        EXPECT_EQ(DatasetModel::formatNumber(value, format), text) << format.toStdString();
}

TEST_F(Toolkit, MaskedBoxesReadWithBlanksWhenEmpty)
{
    // An empty masked box reads as its literal separators padded with spaces, not as an empty
    // string, so callers must use isBlank to test for no entry.
    MaskedEdit postal(MaskedEdit::Mask::PostalCode);
    EXPECT_EQ(postal.value(), "   -    ");
    EXPECT_TRUE(postal.isBlank());
    postal.setValue("100-0001");
    EXPECT_EQ(postal.value(), "100-0001");
    MaskedEdit date(MaskedEdit::Mask::Date);
    EXPECT_EQ(date.value(), "    /  /  ");
    EXPECT_EQ(date.displayText(), "    /  /  ");   // shown as blanks too
    date.setValue("2023/04/01");
    EXPECT_EQ(date.value(), "2023/04/01");
}

TEST_F(Toolkit, BinderLoadsWithoutMarkingChangedAndStoresEdits)
{
    Table t("FUTANKUBUN.DBF");
    QLineEdit name;
    QLineEdit amount;
    FieldBinder binder(t);
    binder.bind(&name, "会費名");
    binder.bind(&amount, "会費金額");
    // Loading fills both boxes without raising changed; only the later setText by hand flips it.
    binder.load();
    EXPECT_EQ(name.text(), "護持会費");
    EXPECT_EQ(amount.text(), "12000");
    EXPECT_FALSE(binder.changed());
    name.setText("会費");
    EXPECT_TRUE(binder.changed());
    // The box refuses what would not fit the field's 16 bytes.
    name.setText("ああああああああ");
    // Eight of these characters fill the 16 bytes exactly and are kept, while inserting nine is
    // cut back to at most eight.
    EXPECT_EQ(name.text(), "ああああああああ");
    name.setText("");
    name.insert("あああああああああ");
    EXPECT_LE(name.text().size(), 8);
    name.setText("会費");
    // store writes the boxes into the record only between edit and post; the new Table then reads
    // the saved name from the file.
    t.edit();
    binder.store();
    t.post();
    Table again("FUTANKUBUN.DBF");
    EXPECT_EQ(again.field("会費名").asString(), "会費");
}

TEST_F(Toolkit, ChoicesFillWithoutChangingTheShownText)
{
    Table t("FUTANKUBUN.DBF");
    QComboBox box;
    box.setEditable(true);
    FieldBinder binder(t);
    binder.bind(&box, "会費名");
    binder.load();
    // The list gets the field's value from both rows, while the text shown, whether loaded or
    // typed, stays as it was and the binder stays unchanged.
    Ui::fillChoices(&box, t, "会費名");
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.itemText(1), "墓地管理費");
    EXPECT_EQ(box.currentText(), "護持会費");
    EXPECT_FALSE(binder.changed());
    box.setEditText("入力");
    Ui::fillChoices(&box, t, "会費名");
    EXPECT_EQ(box.currentText(), "入力");
}

TEST_F(Toolkit, GridEditsInPlaceAndPostsWhenTheRowIsLeft)
{
    Table t("FUTANKUBUN.DBF");
    // Each column gives field, header, number format and a flag; here true goes with 会費名, and the
    // flags check below finds that column not editable.
    DataGrid grid(t, {{"会費名", "会費名", {}, true}, {"会費金額", "金　額", "#,##0", false}});
    grid.reload();
    auto* model = grid.gridModel();
    EXPECT_EQ(model->data(model->index(0, 1), Qt::DisplayRole).toString(), "12,000");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "金　額");
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    grid.selectRow(1);
    // The edit is held in the grid's table, so a separate Table still reads 0 until selecting row
    // 0 leaves row 1 and posts it.
    ASSERT_TRUE(model->setData(model->index(1, 1), "3000", Qt::EditRole));
    EXPECT_EQ(Table("FUTANKUBUN.DBF").valueAt(1, 1).toDouble(), 0); // not yet written
    grid.selectRow(0);
    Table check("FUTANKUBUN.DBF");
    check.moveTo(1);
    EXPECT_EQ(check.field("会費金額").asInteger(), 3000);
}

TEST_F(Toolkit, EnterLeavesAChoiceBoxForTheNextField)
{
    QDialog screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* first = new QLineEdit;
    auto* choice = new QComboBox;
    choice->setEditable(true);
    auto* last = new QLineEdit;
    for (QWidget* w : std::initializer_list<QWidget*> {first, choice, last})
        layout->addWidget(w);
    // Return must move focus to the next widget even out of the editable combo box, which is the
    // case checked second.
    Ui::enterMovesFocus(&screen);
    screen.show();
    QApplication::setActiveWindow(&screen);
    first->setFocus();
    for (QWidget* expected : std::initializer_list<QWidget*> {choice, last}) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Each Return goes to whichever widget has focus at that moment, so the loop walks first,
        // then choice, then last.
        QApplication::sendEvent(QApplication::focusWidget(), &enter);
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
}

// The current mode button is drawn pressed and light cyan at the size of the others, and stays
// a button that assistive technology presses to run its mode.
TEST(ModeButtons, CurrentLooksPressedAndEveryOneIsPressedByAssistiveTechnology)
{
    QDialog screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* current = new Ui::ModeButton("新規登録");
    auto* other = new Ui::ModeButton("編集処理");
    layout->addWidget(current);
    layout->addWidget(other);
    current->setCurrent(true);
    screen.show();
    QApplication::processEvents();
    EXPECT_EQ(current->size(), other->size());
    EXPECT_TRUE(current->isCurrent());
    EXPECT_FALSE(other->isCurrent());
    const QImage look = current->grab().toImage();
    // Six pixels in and halfway down lies bare button face; light cyan shows blue and green
    // clearly above red, while the plain button keeps blue near red.
    const QColor middle = look.pixelColor(6, look.height() / 2);   // left of the caption
    EXPECT_GT(middle.blue(), middle.red() + 20) << qPrintable(middle.name());
    EXPECT_GT(middle.green(), middle.red() + 20) << qPrintable(middle.name());
    const QColor plain = other->grab().toImage().pixelColor(6, look.height() / 2);
    EXPECT_LT(std::abs(plain.blue() - plain.red()), 20) << qPrintable(plain.name());

    // Each button is pressed through its accessibility action; the loop keeps processing events
    // for up to two seconds until clicked fires, then expects exactly one click.
    for (Ui::ModeButton* button : {current, other}) {
        int clicked = 0;
        QObject::connect(button, &QPushButton::clicked, button, [&] { ++clicked; });
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_TRUE(accessible && accessible->actionInterface());
        EXPECT_EQ(accessible->role(), QAccessible::Button);
        EXPECT_EQ(accessible->text(QAccessible::Name), button->text());
        const QStringList actions = accessible->actionInterface()->actionNames();
        ASSERT_TRUE(actions.contains(QAccessibleActionInterface::pressAction())) << qPrintable(actions.join(','));
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QElapsedTimer waited;   // an animated click lets go a moment later
        waited.start();
        while (clicked == 0 && waited.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(clicked, 1) << qPrintable(button->text());
    }
}

/*
 * Drives the date picker, the check for the current era, and the era table screen. Each test
 * queues a callback with then<...>, which acts on that screen once the following call opens it,
 * and afterwards reads the shown messages, the opened screens and the stored fields. DatePicker
 * writes one household record, opens the era table on its western-year index and seeds an era box;
 * pickDateInto then opens the picker and fills the era text field, the western date field, the box
 * and the session's picked values. CurrentEra runs ConfirmCurrentEra with the newest era present
 * or deleted, and EraTable adds, edits and deletes rows on the era screen and reads the rows back
 * from the file.
 */
#include "datagrid.h"
#include "entryboxes.h"
#include "era.h"
#include "gengoform.h"
#include "hizukeform.h"
#include "screentest.h"

#include <QComboBox>
#include <QMouseEvent>

namespace {

class DatePicker : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The record is written before the household table is opened, so the table holds it from
        // the start.
        fill("DANSETAI.dbf", {{1, "山田太郎", "ﾔﾏﾀﾞﾀﾛｳ"}});
        household.emplace("DANSETAI.dbf");
        eraView.emplace("GENGO.dbf");
        // pickDateInto receives this view as it is left here. On this index the first row is the
        // era that starts latest, as the 永和 (2100) row coming first in CurrentEra shows.
        eraView->setIndex("西暦年");
        eraView->first();
        // The box starts with known text, so the failing cases can check that it is left alone.
        box.setText("平成 10年01月01日");
    }

    // The "日付選択" of the household screen on its record.
    bool pick() { return pickDateInto(*household, &box, "入檀年月日和暦", "入檀年月日西暦", *eraView); }

    // Fills the picker's boxes; an empty era leaves the list where it is.
    static void enter(THizukeForm& picker, const QString& era, const QString& year, const QString& month, const QString& day)
    {
        // The era is found by locating it in the list's own table, then its row is selected and
        // clicked is emitted, so whatever the picker attaches to a click runs without a real mouse
        // event.
        auto* list = picker.findChild<DataGrid*>();
        if (!era.isEmpty()) {
            Table& gengo = static_cast<Table&>(list->gridModel()->dataset());
            ASSERT_TRUE(gengo.locate("元号", era));
            list->selectRow(gengo.position());
            emit list->clicked(list->currentIndex());
        }
        // Relies on findChildren returning the three combo boxes in year, month, day order.
        const QList<QComboBox*> boxes = picker.findChildren<QComboBox*>();
        boxes[0]->setEditText(year);
        boxes[1]->setEditText(month);
        boxes[2]->setEditText(day);
    }

    // Both readers look at the household record the table currently stands on.
    QString eraText() { return household->field("入檀年月日和暦").asString(); }
    QDate western() { return household->field("入檀年月日西暦").asDate(); }

    // Held in optionals so the tables are built in SetUp, after the record is written.
    std::optional<Table> household;
    std::optional<Table> eraView;
    // The era box that pickDateInto fills along with the two fields.
    EraTextEdit box;
};

TEST_F(DatePicker, OpensOnTodayAndConfirmingAtOnceGivesToday)
{
    const QDate today = QDate::currentDate();
    then<THizukeForm>([&](THizukeForm& picker) {
        EXPECT_EQ(picker.windowTitle(), "vuriv かすみわ - 日付選択");
        EXPECT_EQ(picker.findChild<RightEdit*>()->text(), EraName(today));
        const QList<QComboBox*> boxes = picker.findChildren<QComboBox*>();
        EXPECT_EQ(boxes[0]->currentText(), QString::number(EraYear(today)));
        EXPECT_EQ(boxes[1]->currentText(), QString::number(today.month()));
        EXPECT_EQ(boxes[2]->currentText(), QString::number(today.day()));
        // The year list holds 64 entries when the picker opens.
        EXPECT_EQ(boxes[0]->count(), 64);
        press(picker, "確　定");
    });
    EXPECT_TRUE(pick());
    EXPECT_EQ(eraText(), FormatEraDate(today));
    EXPECT_EQ(box.text(), FormatEraDate(today));
    EXPECT_EQ(western(), today);
    // A confirmation also leaves the date in the session's PickedDate.
    EXPECT_EQ(session().PickedDate, today);
    EXPECT_TRUE(messages.isEmpty());
}

// One confirmation scenario: it either stores text and a date with no message, or shows exactly
// one message and leaves the picker open.
struct PickCase {
    const char* name;
    const char* era;        // the list row clicked; empty: none
    const char* order;      // a list-order button pressed first; empty: none
    const char* year;
    const char* month;
    const char* day;
    const char* text;       // stored era text; empty: nothing stored, picker stays open
    QDate date;
    const char* message;    // the box shown instead
};

// The stored text follows the date, not the era clicked: 平成31年5月1日 is stored as 令和 01. 明治1年9月7日
// falls before 明治 begins, so it is stored as western text. Without a click, the よみ昇順 order puts 昭和
// first, so year 5 is 1930. The error messages show the western year, as 令和5 becomes 2023.
const PickCase pickCases[] {
    {"EraTextFollowsTheDate", "平成", "", "31", "5", "1", "令和 01年05月01日", QDate(2019, 5, 1), ""},
    {"BeforeMeijiIsWesternText", "明治", "", "1", "9", "7", "1868/09/07", QDate(1868, 9, 7), ""},
    {"FirstDayOfMeiji", "明治", "", "1", "9", "8", "明治 01年09月08日", QDate(1868, 9, 8), ""},
    {"TwoDigitsTyped", "令和", "", "05", "04", "01", "令和 05年04月01日", QDate(2023, 4, 1), ""},
    {"OrderByReadingUsesItsFirstRow", "", "よみ昇順", "5", "4", "1", "昭和 05年04月01日", QDate(1930, 4, 1), ""},
    {"NoDayInThatMonth", "令和", "", "5", "4", "31", "", {}, "'2023/4/31' は日付ではありません"},
    {"MonthThirteen", "令和", "", "5", "13", "1", "", {}, "'2023/13/1' は日付ではありません"},
    {"YearNotANumber", "令和", "", "x", "4", "1", "", {}, "'x' は整数ではありません"},
    {"EmptyBox", "令和", "", "5", "", "1", "", {}, "　未記入の項目があります。　"},
};

// Joins the DatePicker fixture with a PickCase parameter for TEST_P.
class PickCases : public DatePicker, public testing::WithParamInterface<PickCase> {};

TEST_P(PickCases, ConfirmedDateAndText)
{
    const PickCase& c = GetParam();
    bool stillOpen = false;
    then<THizukeForm>([&](THizukeForm& picker) {
        // An empty C string has a zero first byte, so this presses the order button only when one
        // is named.
        if (*c.order)
            press(picker, QString::fromUtf8(c.order));
        enter(picker, QString::fromUtf8(c.era), c.year, c.month, c.day);
        // The picker is shown first so that isVisible after the press tells whether confirming
        // closed it.
        picker.show();
        press(picker, "確　定");
        stillOpen = picker.isVisible();
    });
    // The result is not checked here; the fields, box and messages are checked below.
    pick();
    // A non-empty expected text marks a successful confirmation.
    if (*c.text) {
        EXPECT_TRUE(messages.isEmpty()) << texts().join("|").toStdString();
        EXPECT_EQ(eraText(), QString::fromUtf8(c.text));
        EXPECT_EQ(western(), c.date);
    } else {
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].second, QString::fromUtf8(c.message));
        EXPECT_TRUE(stillOpen);
        // Left by its close box afterwards: the fields keep what they held.
        EXPECT_EQ(box.text(), "平成 10年01月01日");
        // The field held no era text beforehand, so a failed confirmation leaves it empty.
        EXPECT_TRUE(eraText().isEmpty());
    }
}

// Makes gtest print the case's name rather than its raw bytes.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

// Each test is named after its case, so the names in pickCases must be unique and valid as test
// names.
INSTANTIATE_TEST_SUITE_P(Picker, PickCases, testing::ValuesIn(pickCases),
                         [](const testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

// The order buttons move the list's current row, to 昭和 for よみ昇順 and to 令和 for 元号降順, yet the era
// shown in the RightEdit stays as it was.
TEST_F(DatePicker, OrderButtonsLeaveTheEraBoxAlone)
{
    then<THizukeForm>([&](THizukeForm& picker) {
        const QString before = picker.findChild<RightEdit*>()->text();
        press(picker, "よみ昇順");
        EXPECT_EQ(picker.findChild<RightEdit*>()->text(), before);
        Table& gengo = static_cast<Table&>(picker.findChild<DataGrid*>()->gridModel()->dataset());
        EXPECT_EQ(gengo.field("元号").asString(), "昭和");
        press(picker, "元号降順");
        EXPECT_EQ(gengo.field("元号").asString(), "令和");
        EXPECT_EQ(picker.findChild<RightEdit*>()->text(), before);
    });
    // Opening the picker runs the callback above; the picker is then left by its close box.
    pick();
}

// Three openings in turn: confirm, close box, cancel.
TEST_F(DatePicker, CancelClearsThePairAndTheCloseBoxLeavesIt)
{
    then<THizukeForm>([&](THizukeForm& picker) {
        enter(picker, "昭和", "50", "3", "3");
        press(picker, "確　定");
    });
    ASSERT_TRUE(pick());
    // Posting returns the record to Browse, so the later check shows that closing the picker by
    // its close box put nothing into editing.
    household->post();
    EXPECT_EQ(eraText(), "昭和 50年03月03日");

    // A callback that presses nothing leaves the picker by its close box, and pickDateInto returns
    // false.
    then<THizukeForm>([](THizukeForm&) {}); // close box
    EXPECT_FALSE(pick());
    EXPECT_EQ(household->state(), RecordView::State::Browse);
    EXPECT_EQ(eraText(), "昭和 50年03月03日");
    EXPECT_EQ(western(), QDate(1975, 3, 3));

    // Cancelling returns true yet empties both fields, the box and PickedText; PickedDate keeps
    // 1975-03-03 from the earlier confirmation.
    then<THizukeForm>([](THizukeForm& picker) { press(picker, "取　消"); });
    EXPECT_TRUE(pick());
    EXPECT_TRUE(eraText().isEmpty());
    EXPECT_FALSE(western().isValid());
    EXPECT_TRUE(box.text().isEmpty());
    EXPECT_TRUE(session().PickedText.isEmpty());
    EXPECT_EQ(session().PickedDate, QDate(1975, 3, 3)); // the last confirmation stands
}

TEST_F(DatePicker, EraBoxTurnsReadOnlyWhenClickedAndWritableForThePicker)
{
    box.show();
    // A left press just inside the box's corner, with the global position mapped from the box.
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(2, 2), box.mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &click);
    EXPECT_TRUE(box.isReadOnly());
    // While the picker is open, the box is writable again.
    then<THizukeForm>([&](THizukeForm&) { EXPECT_FALSE(box.isReadOnly()); });
    pick();
}

class CurrentEra : public ScreenTest {};

TEST_F(CurrentEra, NewestRowIsTodaysEraSoNothingIsAsked)
{
    Table gengo("GENGO.dbf");
    gengo.setIndex("西暦年");
    gengo.first();
    EXPECT_TRUE(ConfirmCurrentEra(gengo));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

// With 令和 deleted, the first row is 平成, which does not hold today, so the registration screen
// opens. The first press, with only the era name typed, brings up the "fill every item" message;
// the second press, with all three boxes filled, registers the era, after which the picker opens
// and confirms today.
TEST_F(CurrentEra, MissingEraIsRegisteredFirstAndThenThePickerOpens)
{
    Table gengo("GENGO.dbf");
    ASSERT_TRUE(gengo.locate("元号", "令和"));
    gengo.deleteRecord();
    gengo.setIndex("西暦年");
    gengo.first();

    then<TGengoRegiForm>([&](TGengoRegiForm& screen) {
        EXPECT_EQ(screen.windowTitle(), "vuriv かすみわ - 元号の新規登録");
        const QList<QLineEdit*> boxes = screen.findChildren<QLineEdit*>();
        boxes[0]->setText("令和");
        press(screen, "登　　録");
        boxes[1]->setText("れいわ");
        boxes[2]->setText("2019");
        press(screen, "登　　録");
    });
    then<THizukeForm>([](THizukeForm& picker) { press(picker, "確　定"); });
    Table household("DANSETAI.dbf");
    // The record is written after the table was opened, so refresh is needed before the table sees
    // it.
    fill("DANSETAI.dbf", {{1, "山田太郎"}});
    household.refresh();
    household.first();
    EraTextEdit box;
    EXPECT_TRUE(pickDateInto(household, &box, "入檀年月日和暦", "入檀年月日西暦", gengo));
    EXPECT_EQ(texts(), QStringList({"　最新の元号を登録してください。　", "　全ての項目を入力してください。　",
                                    "　元号が登録されました。　"}));
    EXPECT_EQ(household.field("入檀年月日西暦").asDate(), QDate::currentDate());
}

// Cancelling registration gives false. Registering 永和 from 2100 gives false as well, since that
// era does not hold today. The table started with 5 eras, lost 令和, and gained 永和, which makes 5
// again.
TEST_F(CurrentEra, RegistrationCancelledOrAnotherEraMeansNoPicker)
{
    Table gengo("GENGO.dbf");
    ASSERT_TRUE(gengo.locate("元号", "令和"));
    gengo.deleteRecord();
    gengo.setIndex("西暦年");
    gengo.first();

    then<TGengoRegiForm>([](TGengoRegiForm& screen) { press(screen, "取　　消"); });
    EXPECT_FALSE(ConfirmCurrentEra(gengo));
    then<TGengoRegiForm>([](TGengoRegiForm& screen) {
        const QList<QLineEdit*> boxes = screen.findChildren<QLineEdit*>();
        boxes[0]->setText("永和");
        boxes[1]->setText("えいわ");
        boxes[2]->setText("2100");
        press(screen, "登　　録");
    });
    EXPECT_FALSE(ConfirmCurrentEra(gengo));
    EXPECT_EQ(opened, QStringList({"TGengoRegiForm", "TGengoRegiForm"}));
    gengo.first();
    EXPECT_EQ(gengo.field("元号").asString(), "永和");
    EXPECT_EQ(gengo.recordCount(), 5);
}

class EraTable : public ScreenTest {
protected:
    // Reads the file in its stored order and joins each era name with its start year, as in
    // 令和2019.
    static QStringList rows()
    {
        QStringList all;
        Table gengo("GENGO.dbf");
        for (gengo.first(); !gengo.eof(); gengo.next())
            all << gengo.field("元号").asString() + gengo.field("西暦年").asString();
        return all;
    }
};

// The first pass adds a row, has a non-integer year refused with a message, then saves the row
// with 戻る. The second pass adds a row and leaves it untouched, so the table still holds 6 rows.
TEST_F(EraTable, RowsAddedInPlaceAreSavedByBackAndUntouchedOnesDropped)
{
    then<TGengoForm>([](TGengoForm& screen) {
        EXPECT_EQ(screen.windowTitle(), "vuriv かすみわ - 元号設定");
        auto* model = screen.findChild<DataGrid*>()->gridModel();
        EXPECT_EQ(model->rowCount(), 5);
        press(screen, "登　録");
        ASSERT_EQ(model->rowCount(), 6);
        EXPECT_TRUE(model->setData(model->index(5, 0), "未来", Qt::EditRole));
        EXPECT_TRUE(model->setData(model->index(5, 1), "みらい", Qt::EditRole));
        // Not a whole number: refused with the field's message, the row stays in editing.
        EXPECT_FALSE(model->setData(model->index(5, 2), "20x0", Qt::EditRole));
        EXPECT_TRUE(model->setData(model->index(5, 2), "2100", Qt::EditRole));
        press(screen, "戻　る");
    });
    // Opens the era screen and runs the callback queued above.
    Screens::open<TGengoForm>();
    EXPECT_EQ(texts(), QStringList({"'20x0' はフィールド '西暦年' の値として有効な整数値ではありません"}));
    EXPECT_EQ(rows(), QStringList({"明治1868", "大正1912", "昭和1926", "平成1989", "令和2019", "未来2100"}));

    then<TGengoForm>([](TGengoForm& screen) {
        press(screen, "登　録");
        press(screen, "戻　る");
    });
    Screens::open<TGengoForm>();
    EXPECT_EQ(rows().size(), 6);
}

TEST_F(EraTable, EditAndDeleteAfterAsking)
{
    then<TGengoForm>([this](TGengoForm& screen) {
        auto* grid = screen.findChild<DataGrid*>();
        auto* model = grid->gridModel();
        // Row 4 is 令和, the last of the five eras.
        grid->selectRow(4);
        press(screen, "編　集");
        EXPECT_TRUE(model->setData(model->index(4, 1), "れいわ２", Qt::EditRole));
        grid->selectRow(0); // leaving the row writes it
        // answer is the reply given to the confirmation box: the first delete is declined, the
        // second accepted.
        answer = false;
        press(screen, "削　除");
        EXPECT_EQ(model->rowCount(), 5);
        answer = true;
        press(screen, "削　除");
        EXPECT_EQ(model->rowCount(), 4);
        press(screen, "戻　る");
    });
    Screens::open<TGengoForm>();
    EXPECT_EQ(texts(), QStringList({"　データを削除しますか。　", "　データを削除しますか。　"}));
    // The accepted delete removed 明治 from row 0, and 令和 kept its edited reading.
    EXPECT_EQ(rows(), QStringList({"大正1912", "昭和1926", "平成1989", "令和2019"}));
    Table gengo("GENGO.dbf");
    ASSERT_TRUE(gengo.locate("元号", "令和"));
    EXPECT_EQ(gengo.field("よみ").asString(), "れいわ２");
}

} // namespace

/*
 * Tests the household search dialogs and the household list against four fixture households spread
 * over two districts. SetUp creates each household, then edits its DANSETAI record to add the
 * district, office, pays flag and joined date. The static helpers find widgets by position or
 * caption: the last DataGrid is the result grid, and combo boxes are picked by index. Each test
 * drives a form through press and the helpers, then checks grid rows, the shown message texts and
 * session fields.
 */
#include "registerfixture.h"

#include "dankaichiranform.h"
#include "dansetaisrchform.h"
#include "datagrid.h"
#include "entryboxes.h"
#include "kanatabs.h"
#include "reportpreview.h"
#include "screens.h"
#include "session.h"
#include "table.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QRadioButton>

namespace {

class LookUp : public RegisterTest {
protected:
    // addHousehold takes only the head and the reading, so the other columns are written
    // afterwards through a locate, edit and post on DANSETAI. The tests below rely on the
    // households being numbered 1 to 4 in array order: 井上 is 2 and 加藤 is 4.
    void SetUp() override
    {
        RegisterTest::SetUp();
        for (const char* d : {"本町", "東地区"})
            addRow("CHIIKI.dbf", {{"地域名", QString::fromUtf8(d)}});
        // number, head, reading, district, office, pays, joined
        const struct {
            const char* head;
            const char* reading;
            const char* district;
            const char* office;
            bool pays;
            QDate joined;
        } rows[] {
            {"青木　一郎", "ｱｵｷ ｲﾁﾛｳ", "本町", "総代", true, {1985, 4, 1}},
            {"井上　二郎", "ｲﾉｳｴ ｼﾞﾛｳ", "東地区", "", false, {2001, 10, 1}},
            {"上田　三郎", "ｳｴﾀﾞ ｻﾌﾞﾛｳ", "本町", "", false, {}},
            {"加藤　四郎", "ｶﾄｳ ｼﾛｳ", "本町", "総代", true, {2010, 1, 15}},
        };
        for (const auto& r : rows) {
            const qint64 n = addHousehold(QString::fromUtf8(r.head), QString::fromUtf8(r.reading));
            Table t("DANSETAI.dbf");
            t.locate("檀家番号", n);
            t.edit();
            t.field("地域名").setValue(QString::fromUtf8(r.district));
            t.field("役名").setValue(QString::fromUtf8(r.office));
            t.field("負担金有無").setValue(r.pays);
            // An invalid QDate is stored as null. Both date-range cases therefore leave 上田 out:
            // from 20000101 lists 井上 and 加藤, and to 20050101 lists 青木 and 井上.
            t.field("入檀年月日西暦").setValue(r.joined.isValid() ? QVariant(r.joined) : QVariant());
            t.post();
        }
    }

    // This depends on child order. The first DataGrid is the kana grid, as the second test uses
    // it, and the last one holds the search result.
    static DataGrid* resultGrid(QWidget& form) { return form.findChildren<DataGrid*>().last(); }
    // Reads column 1 of every model row in model order, so comparisons with it also check the sort
    // order.
    static QStringList heads(DataGrid* grid)
    {
        QStringList all;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            all << grid->model()->index(row, 1).data().toString();
        return all;
    }
    // The box index counts all QComboBoxes on the form. The tests use 1 for the district and 2 for
    // the office. The ASSERT fails the test, but it returns only from this helper, so the caller
    // goes on.
    static void choose(QWidget& form, int box, const QString& entry)
    {
        QComboBox* combo = form.findChildren<QComboBox*>().at(box);
        combo->setCurrentIndex(combo->findText(entry));
        ASSERT_EQ(combo->currentText(), entry);
    }
    // Clicks only the first radio button with a matching caption. If none matches, it records a
    // non-fatal failure and the test continues.
    static void tick(QWidget& form, const QString& caption)
    {
        for (QRadioButton* r : form.findChildren<QRadioButton*>())
            if (r->text() == caption)
                return r->click();
        ADD_FAILURE() << "no radio button " << caption.toStdString();
    }
};

const QString caption = "vuriv かすみわ - 檀信徒名簿 個別／条件検索";

} // namespace

// A new form is built for each case so that the conditions of one case cannot carry into the next.
TEST_F(LookUp, ConditionsListTheirHouseholdsAndAChoiceComesBack)
{
    const struct {
        std::function<void(TDansetaiSrchForm&)> give;
        QStringList listed;
    } cases[] {
        {[](TDansetaiSrchForm& f) { tick(f, "無し"); }, {"井上　二郎", "上田　三郎"}},
        {[](TDansetaiSrchForm& f) { tick(f, "有り"); }, {"青木　一郎", "加藤　四郎"}},
        {[](TDansetaiSrchForm& f) { f.findChildren<MaskedEdit*>()[0]->setText("20000101"); }, {"井上　二郎", "加藤　四郎"}},
        {[](TDansetaiSrchForm& f) { f.findChildren<MaskedEdit*>()[1]->setText("20050101"); }, {"青木　一郎", "井上　二郎"}},
        {[](TDansetaiSrchForm& f) {
             choose(f, 1, "本町");
             choose(f, 2, "総代");
         },
         {"青木　一郎", "加藤　四郎"}},
    };
    for (const auto& c : cases) {
        TDansetaiSrchForm form(caption);
        c.give(form);
        press(form, "確　　定");
        EXPECT_EQ(heads(resultGrid(form)), c.listed) << c.listed.join(',').toStdString();
    }
    // None of the five searches may have shown a message.
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();

    // A date that is none is named in the error box and changes nothing.
    {
        TDansetaiSrchForm form(caption);
        // The second masked edit is the end of the joined-date range. February 30 does not exist,
        // so the search is refused.
        form.findChildren<MaskedEdit*>()[1]->setText("20230230");
        press(form, "確　　定");
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].first, Messages::Kind::Error);
        EXPECT_EQ(messages[0].second, "入檀年月日（終了）の「2023/02/30」は正しい日付ではありません。");
        EXPECT_EQ(resultGrid(form)->model()->rowCount(), 0);
        // Print is pressed after the refused search, and clearing messages discards whatever it
        // showed together with the error.
        press(form, "条件検索分印刷");
        messages.clear();
    }

    // A search that lists nothing says so; a choice from the result comes back.
    TDansetaiSrchForm form(caption);
    // 東地区 holds only 井上, who does not pay, so adding 有り matches nobody.
    choose(form, 1, "東地区");
    tick(form, "有り");
    press(form, "確　　定");
    EXPECT_EQ(texts(), QStringList {"　　検索条件に合うデータがありません。　　"});
    press(form, "個別名簿表示");
    EXPECT_EQ(texts().last(), "　　データが選択されていません。　　");
    // With 無し and 東地区 still selected, 井上 (household 2) is listed alone. 個別名簿表示 then makes him
    // current and accepts the dialog.
    tick(form, "無し");
    press(form, "確　　定");
    press(form, "個別名簿表示");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(session().CurrentHouseholdNo, 2);
}

TEST_F(LookUp, WithoutConditionsTheKanaRowChooses)
{
    TDansetaiSrchForm form(caption);
    EXPECT_EQ(session().CurrentHouseholdNo, 0);
    form.findChild<KanaTabBar*>()->setCurrentIndex(4);   // ナ: nobody
    press(form, "確　　定");
    // With no conditions set, 確定 takes the selected kana row. An empty tab gives no selection, so
    // the dialog is not accepted.
    EXPECT_EQ(texts(), QStringList {"　　データが選択されていません。　　"});
    EXPECT_EQ(form.result(), QDialog::Rejected);

    // A click in the kana grid clears the conditions, so 確定 takes the kana row's household.
    form.findChild<KanaTabBar*>()->setCurrentIndex(1);   // カ
    choose(form, 1, "東地区");
    form.findChildren<MaskedEdit*>()[1]->setText("19990101");
    tick(form, "無し");
    // The event goes to the viewport, because that is where the grid receives mouse presses. The
    // point (5, 5) lies in the first row.
    QWidget* kanaGrid = form.findChildren<DataGrid*>().first()->viewport();
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), kanaGrid->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(kanaGrid, &click);
    EXPECT_EQ(form.findChildren<QComboBox*>().at(1)->currentText(), "");
    // A cleared date edit still shows its mask separators.
    EXPECT_EQ(form.findChildren<MaskedEdit*>()[1]->value(), "    /  /  ");
    press(form, "確　　定");
    // 加藤 (ｶﾄｳ) is the household under カ, number 4.
    EXPECT_EQ(session().CurrentHouseholdNo, 4);
    EXPECT_EQ(form.result(), QDialog::Accepted);

    TDansetaiSrch2Form single("vuriv かすみわ - 檀信徒名簿 個別検索");
    // Building this form resets the current household from 4 to 0.
    EXPECT_EQ(session().CurrentHouseholdNo, 0);
    EXPECT_EQ(Screens::button(single, "条件検索分印刷"), nullptr);
    press(single, "確　　定");   // ア, by reading: 青木
    EXPECT_EQ(session().CurrentHouseholdNo, 1);
}

TEST_F(LookUp, PrintingRefusesBeforeASearchAndPrintsItsResult)
{
    TDansetaiSrchForm form(caption);
    // Printing needs a search to have been run first, even an empty one.
    press(form, "条件検索分印刷");
    EXPECT_EQ(texts(), QStringList {"　  名簿が検索されていません。　"});

    bool previewed = false;
    // then registers a handler for the next dialog that opens. Here it records whether that dialog
    // is the report preview.
    then<QDialog>([&](QDialog& d) { previewed = qobject_cast<ReportPreview*>(&d) != nullptr; });
    tick(form, "有り");
    press(form, "確　　定");
    press(form, "条件検索分印刷");
    EXPECT_TRUE(previewed);
    // Only the earlier refusal is shown, so a print after a search adds no message.
    EXPECT_EQ(texts().size(), 1);
}

TEST_F(LookUp, ResultCellsAreWrittenWhenTheRowIsLeft)
{
    TDansetaiSrchForm form(caption);
    choose(form, 1, "本町");
    press(form, "確　　定");
    DataGrid* grid = resultGrid(form);
    // 本町 holds three households: 青木, 上田 and 加藤.
    ASSERT_EQ(grid->model()->rowCount(), 3);
    const int mobile = 12;
    // The column index is checked against its header before writing, so a layout change fails here
    // rather than writing to the wrong field.
    ASSERT_EQ(grid->model()->headerData(mobile, Qt::Horizontal).toString(), "携帯電話");
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsEditable);   // 檀家番号
    grid->selectRow(0);
    // setData only changes the model. The record stays unchanged, as the next check shows, until
    // the selection moves to another row.
    ASSERT_TRUE(grid->model()->setData(grid->model()->index(0, mobile), "090-1111-2222", Qt::EditRole));
    EXPECT_TRUE(value("DANSETAI.dbf", "檀家番号=1", "携帯電話").isNull());
    grid->selectRow(1);
    EXPECT_EQ(value("DANSETAI.dbf", "檀家番号=1", "携帯電話").toString(), "090-1111-2222");
}

TEST_F(LookUp, HouseholdListOrdersFiltersAndPrints)
{
    {
        TDankaIchiranForm list("vuriv かすみわ - 檀信徒一覧表");
        auto* grid = list.findChild<DataGrid*>();
        // The list opens with sort order 2, and each sort radio stores its own order code in the
        // session.
        EXPECT_EQ(session().ListSortOrder, 2);
        EXPECT_EQ(heads(grid), QStringList({"青木　一郎", "井上　二郎", "上田　三郎", "加藤　四郎"}));
        tick(list, "地域順表示");   // by the bytes of the district: 東 (93 8C) before 本 (96 7B)
        EXPECT_EQ(session().ListSortOrder, 3);
        EXPECT_EQ(heads(grid).first(), "井上　二郎");
        tick(list, "入力順表示");
        EXPECT_EQ(session().ListSortOrder, 1);
        // Office filters: 役員のみ keeps the households whose office is set (both 総代), and 役員以外 keeps
        // those whose office is empty.
        tick(list, "役員のみ");
        EXPECT_EQ(heads(grid), QStringList({"青木　一郎", "加藤　四郎"}));
        tick(list, "役員以外");
        EXPECT_EQ(heads(grid), QStringList({"井上　二郎", "上田　三郎"}));

        // Only the reading, the mobile and the e-mail can be changed here.
        QStringList editable;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->flags(grid->model()->index(0, c)) & Qt::ItemIsEditable)
                editable << grid->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(editable, QStringList({"ﾌﾘｶﾞﾅ", "携帯電話", "Email"}));

        // A reading typed in hiragana is stored in half-width katakana when the row is left.
        grid->selectRow(0);
        // Column 2 is the reading. Editing it opens a KanaEdit inside the grid.
        grid->edit(grid->model()->index(0, 2));
        auto* reading = grid->findChild<KanaEdit*>();
        ASSERT_NE(reading, nullptr);
        reading->selectAll();
        reading->insert("いのうえ じろう");
        // Leaving the row writes the reading, converted from hiragana to half-width katakana.
        grid->selectRow(1);
        EXPECT_EQ(value("DANSETAI.dbf", "檀家番号=2", "ﾌﾘｶﾞﾅ").toString(), "ｲﾉｳｴ ｼﾞﾛｳ");

        int previews = 0;
        for (const char* print : {"一覧表印刷", "電話帳印刷"}) {
            // A handler is registered before each press, and each one counts one preview.
            then<QDialog>([&](QDialog& d) { previews += qobject_cast<ReportPreview*>(&d) != nullptr; });
            press(list, QString::fromUtf8(print));
        }
        EXPECT_EQ(previews, 2);
        press(list, "戻　　る");
        EXPECT_EQ(list.result(), QDialog::Rejected);
    }
    // Destroying the list form resets the sort order to 0.
    EXPECT_EQ(session().ListSortOrder, 0);

    Table households("DANSETAI.dbf");
    // first is called again on every pass because deleting moves the cursor.
    while (!households.isEmpty()) {
        households.first();
        households.deleteRecord();
    }
    TDankaIchiranForm empty("vuriv かすみわ - 檀信徒一覧表");
    press(empty, "一覧表印刷");
    press(empty, "電話帳印刷");
    // With no households, both prints refuse with the same message.
    EXPECT_EQ(texts(), QStringList(2, "　  名簿が登録されていません。　"));
}

/*
 * Tests the household chooser. Its kana tabs group household heads by the first kana of their
 * half-width reading, in reading order. Its session results, CurrentHouseholdNo, ChosenHeadName
 * and ChooserCancelled, are checked after opening, choosing, refusing, cancelling and
 * double-clicking. Households are added through the fixture; the chooser is either built directly
 * or opened through Screens::open with a handler queued by then, and its grid is read after a tab
 * is selected.
 */
#include "registerfixture.h"

#include "dansetaisrsrform.h"
#include "datagrid.h"
#include "kanatabs.h"
#include "screens.h"
#include "session.h"

namespace {

class Chooser : public RegisterTest {
protected:
    // Selecting a tab refills the grid, so the rows read afterwards belong to that tab alone.
    QStringList rowOf(TDansetaisrSRForm& chooser, int tab)
    {
        chooser.findChild<KanaTabBar*>()->setCurrentIndex(tab);
        auto* grid = chooser.findChild<DataGrid*>();
        QStringList heads;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            heads << grid->model()->index(row, 0).data().toString();
        return heads;
    }
};

} // namespace

TEST_F(Chooser, ReadingsFallUnderTheRowOfTheirFirstKanaInReadingOrder)
{
    struct Case {
        const char* head;
        const char* reading;
    };
    const Case cases[] = {
        {"加藤", "ｶﾄｳ"},     {"我妻", "ｶﾞﾂﾏ"},   {"菊池", "ｷｸﾁ"},      {"青木", "ｱｵｷ"},
        {"小文字", "ｧｷ"},    {"ん", "ﾝﾏ"},       {"を", "ｦｶﾞﾜ"},      {"促音", "ｯｼﾞ"},
        {"全角", "カトウ"},  {"英字", "abe"},    {"渡辺", "ﾜﾀﾅﾍﾞ"},   {"矢野", "ﾔﾉ"},
    };
    // Tab 0 holds ｱ readings, 1 ｶ, 7 ﾔ, 9 ﾜ, and 10 everything else. The voiced ｶﾞ files under ｶ
    // and sorts between ｶﾄｳ and ｷｸﾁ.
    for (const Case& c : cases)
        addHousehold(QString::fromUtf8(c.head), QString::fromUtf8(c.reading));

    TDansetaisrSRForm chooser("vuriv かすみわ - 檀信徒名簿検索");
    EXPECT_EQ(rowOf(chooser, 0), QStringList {"青木"});
    EXPECT_EQ(rowOf(chooser, 1), (QStringList {"加藤", "我妻", "菊池"}));
    EXPECT_EQ(rowOf(chooser, 7), QStringList {"矢野"});
    EXPECT_EQ(rowOf(chooser, 9), QStringList {"渡辺"});
    // Small ｧ and ｯ, ﾝ, ｦ, a full-width reading and Latin letters all land on tab 10. Both lists
    // are sorted because that tab's order is not checked.
    QStringList rest = rowOf(chooser, 10);
    rest.sort();
    QStringList expected {"小文字", "ん", "を", "促音", "全角", "英字"};
    expected.sort();
    EXPECT_EQ(rest, expected);
}

TEST_F(Chooser, ResultsOnOpeningChoiceCancelAndCloseBox)
{
    addHousehold("青木", "ｱｵｷ");
    const qint64 kato = addHousehold("加藤", "ｶﾄｳ");

    // Opening resets the values an earlier chooser left.
    session().CurrentHouseholdNo = 7;
    session().ChosenHeadName = "前回";
    session().ChooserCancelled = true;
    then<TDansetaisrSRForm>([](TDansetaisrSRForm&) {});    // closed by its close box
    Screens::open<TDansetaisrSRForm>(QString("検索"));
    EXPECT_EQ(session().CurrentHouseholdNo, 0);
    EXPECT_EQ(session().ChosenHeadName, "");
    EXPECT_FALSE(session().ChooserCancelled);

    then<TDansetaisrSRForm>([](TDansetaisrSRForm& d) { chooseHead(d, "加藤"); });
    Screens::open<TDansetaisrSRForm>(QString("検索"));
    EXPECT_EQ(session().CurrentHouseholdNo, kato);
    EXPECT_EQ(session().ChosenHeadName, "加藤");

    // "確　　定" on an empty row refuses and stays open.
    then<TDansetaisrSRForm>([](TDansetaisrSRForm& d) {
        // Tab 4 has no households here, so 確定 shows the message and the dialog stays open. 取消 then
        // clears the number and name and sets ChooserCancelled.
        d.findChild<KanaTabBar*>()->setCurrentIndex(4);
        press(d, "確　　定");
        EXPECT_FALSE(d.result() == QDialog::Accepted);
        d.findChild<KanaTabBar*>()->setCurrentIndex(2);
        press(d, "取　　消");
    });
    Screens::open<TDansetaisrSRForm>(QString("検索"));
    EXPECT_EQ(texts(), QStringList {"   戸主が選択されていません。  "});
    EXPECT_EQ(session().CurrentHouseholdNo, 0);
    EXPECT_EQ(session().ChosenHeadName, "");
    EXPECT_TRUE(session().ChooserCancelled);
}

TEST_F(Chooser, ADoubleClickChoosesTheRow)
{
    addHousehold("青木", "ｱｵｷ");
    const qint64 ando = addHousehold("安藤", "ｱﾝﾄﾞｳ");
    TDansetaisrSRForm chooser("検索");
    auto* grid = chooser.findChild<DataGrid*>();
    // Both readings start with ｱ, and ｱﾝﾄﾞｳ sorts after ｱｵｷ, so row 1 is 安藤. The double click sets
    // its number and accepts the dialog.
    grid->selectRow(1);
    emit grid->doubleClicked(grid->model()->index(1, 0));
    EXPECT_EQ(session().CurrentHouseholdNo, ando);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
}

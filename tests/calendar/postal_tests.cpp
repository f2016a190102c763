/*
 * Tests the postal-code lookup and the three-list address picker, which fill a postal box, two
 * address line edits and the matching fields of a household record. The Postal fixture writes one
 * household record with a third address line, then sets the boxes to known text, so a failed
 * lookup or a closed picker can be seen to leave them unchanged. form() bundles the record and the
 * boxes into the AddressForm passed to PostalToAddress and PickAddress. The picker tests queue
 * callbacks with then<TJyuushoForm> that click rows in the prefecture, city and town lists before
 * the picker opens.
 */
#include "datagrid.h"
#include "entryboxes.h"
#include "jyuushoform.h"
#include "screentest.h"

namespace {

class Postal : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        fill("DANSETAI.dbf", {{1, "山田太郎", "ﾔﾏﾀﾞﾀﾛｳ"}});
        household.emplace("DANSETAI.dbf");
        household->first();
        // The third address line is stored and posted here, and every test checks that it
        // survives.
        household->edit();
        household->field("住所3").setValue("霞ビル3階");
        household->post();
        line1.setText("元の住所1");
        line2.setText("元の住所2");
        postal.setValue("999-0000");
    }

    // Built afresh on each call from the same record and boxes.
    AddressForm form() { return {*household, &postal, &line1, &line2}; }
    QString field(const QString& name) { return household->field(name).asString(); }

    // Chooses the row of a picker list whose field holds value, as a click does.
    static void click(DataGrid* list, const QString& field, const QString& value, bool twice = false)
    {
        // The row is found in the list's own dataset, so the selected row is the one holding that
        // value even after sorting or filtering.
        RecordView& rows = list->gridModel()->dataset();
        ASSERT_TRUE(rows.locate(field, value)) << value.toStdString();
        list->selectRow(rows.position());
        // A double-click on a town row is also used to choose and confirm it in one step.
        if (twice)
            emit list->doubleClicked(list->currentIndex());
        else
            emit list->clicked(list->currentIndex());
    }
    static QList<DataGrid*> lists(TJyuushoForm& picker) { return picker.findChildren<DataGrid*>(); }
    // Reads the display text of the first column of every row the list's model currently holds.
    static QStringList shown(DataGrid* list)
    {
        QStringList rows;
        auto* model = list->gridModel();
        for (int r = 0; r < model->rowCount(); ++r)
            rows << model->data(model->index(r, 0), Qt::DisplayRole).toString();
        return rows;
    }

    std::optional<Table> household;
    // The postal box uses the postal-code mask, so value() reads it with the hyphen, as in
    // "100-0001".
    MaskedEdit postal {MaskedEdit::Mask::PostalCode};
    QLineEdit line1;
    QLineEdit line2;
};

struct LookupCase {
    const char* name;
    const char* typed;
    const char* line1;
    const char* line2;
    const char* message;
};

class Lookups : public Postal, public testing::WithParamInterface<LookupCase> {};

TEST_P(Lookups, PostalCodeToAddress)
{
    const LookupCase& c = GetParam();
    postal.setValue(c.typed);
    PostalToAddress(form());
    // An empty message in the case means no message at all was shown.
    EXPECT_EQ(texts(), *c.message ? QStringList {QString::fromUtf8(c.message)} : QStringList());
    EXPECT_EQ(line1.text(), QString::fromUtf8(c.line1));
    EXPECT_EQ(line2.text(), QString::fromUtf8(c.line2));
    // A successful lookup writes 住所1 and 住所2 and leaves the record in Edit without posting it; a
    // failed one never starts editing.
    if (!*c.message) {
        EXPECT_EQ(household->state(), RecordView::State::Edit);
        EXPECT_EQ(field("住所1"), QString::fromUtf8(c.line1));
        EXPECT_EQ(field("住所2"), QString::fromUtf8(c.line2));
    } else {
        EXPECT_EQ(household->state(), RecordView::State::Browse);
    }
    EXPECT_EQ(field("住所3"), "霞ビル3階");
}

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Postal, Lookups,
    testing::Values(LookupCase {"Town", "100-0001", "東京都千代田区", "千代田", ""},
                    LookupCase {"RestOfCityLeavesLineTwoEmpty", "100-0000", "東京都千代田区", "", ""},
                    LookupCase {"Nothing", "", "元の住所1", "元の住所2", "　郵便番号が入力されていません。　"},
                    LookupCase {"Unknown", "999-9999", "元の住所1", "元の住所2", "   郵便番号が正しく入力されていません。  "},
                    LookupCase {"FiveDigits", "100-00", "元の住所1", "元の住所2", "   郵便番号が正しく入力されていません。  "}),
    [](const testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST_F(Postal, PickedRestOfCityGivesTheCitysGeneralCode)
{
    then<TJyuushoForm>([](TJyuushoForm& picker) {
        EXPECT_EQ(picker.windowTitle(), "vuriv かすみわ - 住所選択");
        // The city and town lists stay empty until a prefecture is chosen.
        EXPECT_TRUE(shown(lists(picker)[1]).isEmpty());
        EXPECT_TRUE(shown(lists(picker)[2]).isEmpty());
        click(lists(picker)[0], "都道府県名", "東京都");
        EXPECT_EQ(shown(lists(picker)[1]), QStringList({"千代田区", "府中市", "利島村"}));
        click(lists(picker)[1], "住所1", "千代田区");
        // A double-click on the "not listed below" row gives the city's general code, 100-0000,
        // and an empty second line.
        click(lists(picker)[2], "住所2", "以下に掲載がない場合", true);
    });
    PickAddress(form());
    EXPECT_EQ(postal.value(), "100-0000");
    EXPECT_EQ(line1.text(), "東京都千代田区");
    EXPECT_EQ(line2.text(), "");
    EXPECT_EQ(field("郵便番号"), "100-0000");
    EXPECT_EQ(field("住所3"), "霞ビル3階");
}

TEST_F(Postal, CancelledPickerEmptiesCodeAndLinesAndTheCloseBoxLeavesThem)
{
    // Closing by the close box changes nothing and leaves the record in Browse.
    then<TJyuushoForm>([](TJyuushoForm&) {});
    PickAddress(form());
    EXPECT_EQ(line1.text(), "元の住所1");
    EXPECT_EQ(household->state(), RecordView::State::Browse);

    // Cancelling empties the postal box, both lines and 住所1, but leaves 住所3 untouched.
    then<TJyuushoForm>([](TJyuushoForm& picker) { press(picker, "取　　消"); });
    PickAddress(form());
    EXPECT_TRUE(postal.isBlank());
    EXPECT_TRUE(line1.text().isEmpty());
    EXPECT_TRUE(line2.text().isEmpty());
    EXPECT_TRUE(field("住所1").isEmpty());
    EXPECT_EQ(field("住所3"), "霞ビル3階");
}

TEST_F(Postal, SecondOpeningStartsAtThePrefectureAndAsksForTheCityAgain)
{
    then<TJyuushoForm>([](TJyuushoForm& picker) {
        click(lists(picker)[0], "都道府県名", "広島県");
        click(lists(picker)[1], "住所1", "府中市");
        press(picker, "確　　定");
    });
    PickAddress(form());
    then<TJyuushoForm>([](TJyuushoForm& picker) {
        // The second opening starts on 広島県 from the first one, with its city list narrowed to that
        // single row.
        EXPECT_EQ(lists(picker)[0]->gridModel()->dataset().field("都道府県名").asString(), "広島県");
        EXPECT_EQ(shown(lists(picker)[1]).size(), 1);
        press(picker, "確　　定");
    });
    PickAddress(form());
    // Across both openings only one message is shown: choose down to 住所2.
    EXPECT_EQ(texts(), QStringList({"　住所2 まで選択してください。　"}));
}

TEST_F(Postal, PrefectureChosenAfterTheCityMustBeFollowedByACity)
{
    then<TJyuushoForm>([](TJyuushoForm& picker) {
        click(lists(picker)[0], "都道府県名", "東京都");
        click(lists(picker)[1], "住所1", "千代田区");
        // Choosing a prefecture after the city makes the city choice void, so both confirming and
        // double-clicking a town ask for 住所1 again; once the city and town are chosen again,
        // confirming gives 726-0032.
        click(lists(picker)[0], "都道府県名", "広島県");
        press(picker, "確　　定");
        click(lists(picker)[2], "住所2", "千代田", true);
        click(lists(picker)[1], "住所1", "府中市");
        click(lists(picker)[2], "住所2", "出口町");
        press(picker, "確　　定");
    });
    PickAddress(form());
    EXPECT_EQ(texts(), QStringList({"　住所1 を再度選択してください。　", "　住所1 を再度選択してください。　"}));
    EXPECT_EQ(line1.text(), "広島県府中市");
    EXPECT_EQ(line2.text(), "出口町");
    EXPECT_EQ(postal.value(), "726-0032");
}

// 府中市 exists in both prefectures, so the town list holds both sets of towns, but the postal code
// comes from the prefecture that was chosen.
TEST_F(Postal, SameCityNameInTwoPrefecturesShowsBothTownListsAndLooksUpInTheChosenOne)
{
    then<TJyuushoForm>([](TJyuushoForm& picker) {
        click(lists(picker)[0], "都道府県名", "広島県");
        click(lists(picker)[1], "住所1", "府中市");
        const QStringList towns = shown(lists(picker)[2]);
        EXPECT_TRUE(towns.contains("浅間町"));  // 東京都
        EXPECT_TRUE(towns.contains("出口町"));  // 広島県
        EXPECT_EQ(towns.count("府中町"), 2);    // one in each
        click(lists(picker)[2], "住所2", "府中町", true);
    });
    PickAddress(form());
    EXPECT_EQ(line1.text(), "広島県府中市");
    EXPECT_EQ(line2.text(), "府中町");
    EXPECT_EQ(postal.value(), "726-0005");
}

} // namespace

/*
 * Tests the counterparty search, registration, master list and printed lists against three
 * counterparties, numbered 1 to 3 with half-width readings, added before each test. The search
 * screen's kana tab bar filters rows by the first character of their reading, and
 * ChooseCounterparty returns the confirmed name or an empty string. The master screen orders rows
 * by reading or, after 入力順表示, by number, and both printed lists follow the order it shows. namesIn
 * picks the given names from a printed list's first page in the order printed.
 */
#include "cashbookfixture.h"

#include "aitesakiallform.h"
#include "aitesakiform.h"
#include "aitesakireports.h"
#include "aitesakisrsrform.h"
#include "datagrid.h"
#include "kanatabs.h"
#include "reportpreview.h"
#include "reporttest.h"

#include <QLineEdit>

namespace {

class Counterparties : public CashbookTest {
protected:
    void SetUp() override
    {
        CashbookTest::SetUp();
        // By reading the order is 3, 2, 1; by number it is 1, 2, 3.
        addCounterparty(1, "山田商店", "ﾔﾏﾀﾞｼｮｳﾃﾝ");
        addCounterparty(2, "学校", "ｶﾞｯｺｳ");
        addCounterparty(3, "青木工務店", "ｱｵｷｺｳﾑﾃﾝ");
    }

    // The names a printed list shows, in its order.
    static QStringList namesIn(const ReportDocument& document, const QStringList& names)
    {
        QStringList found;
        // A document without pages yields an empty page, so an empty list is returned.
        for (const QString& text : Texts(document.pages.value(0, ReportPage(Paper::A4Mm))))
            if (names.contains(text))
                found << text;
        return found;
    }
};

} // namespace

TEST_F(Counterparties, KanaTabsListEachReadingUnderItsRow)
{
    // Extra readings: a second one in the ka row, and readings outside the kana rows (a digit, a
    // full-width katakana, ｦ and ﾝ) which the test expects on tab 10.
    addCounterparty(4, "金井", "ｶﾅｲ");
    addCounterparty(5, "ン社", "ﾝｼｬ");
    addCounterparty(6, "ヲ社", "ｦｼｬ");
    addCounterparty(7, "一番", "1ﾊﾞﾝ");
    addCounterparty(8, "加藤", "カトウ");
    QString result;
    TAitesakisrSRForm search(result);
    EXPECT_EQ(search.windowTitle(), "vuriv かすみわ - 一般相手先検索");
    EXPECT_TRUE(labels(search).contains("一般相手先検索"));
    auto* tabs = search.findChild<KanaTabBar*>();
    // The expected orders match the readings' character order: ｶﾅｲ precedes ｶﾞｯｺｳ because the
    // half-width voicing mark sorts after ﾅ; no reading falls under tab 9.
    const std::pair<int, QStringList> cases[] {
        {0, {"青木工務店"}},
        {1, {"金井", "学校"}},
        {7, {"山田商店"}},
        {9, {}},
        {10, {"一番", "加藤", "ヲ社", "ン社"}},
    };
    // The search opens on the first tab.
    EXPECT_EQ(tabs->currentIndex(), 0);
    for (const auto& [tab, names] : cases) {
        tabs->setCurrentIndex(tab);
        EXPECT_EQ(shown(search, "相手先"), names) << tabs->tabText(tab).toStdString();
    }
}

TEST_F(Counterparties, SearchGivesTheChosenNameOrNothing)
{
    then<TAitesakisrSRForm>([](TAitesakisrSRForm& search) {
        // Tab 1 holds only counterparty 2 here, so confirming chooses it without a row being
        // picked.
        search.findChild<KanaTabBar*>()->setCurrentIndex(1);
        press(search, "確　　定");
    });
    EXPECT_EQ(ChooseCounterparty(), "学校");

    then<TAitesakisrSRForm>([](TAitesakisrSRForm& search) {
        search.findChild<KanaTabBar*>()->setCurrentIndex(9);
        press(search, "確　　定");
        // On an empty tab 確定 neither closes nor accepts the search, so it is then cancelled.
        EXPECT_TRUE(search.isVisible() || search.result() == 0) << "an empty tab chooses nothing";
        press(search, "取　　消");
    });
    EXPECT_EQ(ChooseCounterparty(), "");
    // Cancelling shows a plain message, and the result is empty.
    EXPECT_EQ(texts(), QStringList {"   相手先が選択されていません。  "});
    EXPECT_EQ(messages[0].first, Messages::Kind::Plain);
}

TEST_F(Counterparties, RegisteringNumbersChecksAndFillsTheAddress)
{
    TAitesakiRegiForm entry;
    EXPECT_EQ(entry.windowTitle(), "vuriv かすみわ - 一般相手先");
    EXPECT_TRUE(labels(entry).contains("一般相手先 追加登録"));
    expectEveryInputNamed(entry);
    // The form offers the next number after the highest stored, 4.
    EXPECT_EQ(textOf(entry, "相手先番号"), "4");

    // An empty form, and then a name without a reading, are each refused with the same
    // required-fields message.
    press(entry, "登　　録");
    type(entry, "相 手 先", "霞建設");
    press(entry, "登　　録");
    type(entry, "ﾌﾘｶﾞﾅ", "ｶｽﾐｹﾝｾﾂ");
    type(entry, "郵便番号", "100-0001");
    press(entry, "〒→住所");
    EXPECT_EQ(textOf(entry, "住  所 1"), "東京都千代田区");
    EXPECT_EQ(textOf(entry, "住  所 2"), "千代田");
    type(entry, "住  所 3", "一丁目");
    type(entry, "E-mail", "info@example.jp");
    press(entry, "登　　録");
    EXPECT_EQ(texts(), QStringList({"　相手先、ﾌﾘｶﾞﾅ は必須です。　", "　相手先、ﾌﾘｶﾞﾅ は必須です。　",
                                    "　　新規に登録されました。　　"}));
    // After registering, the number advances to 5 and the fields are cleared.
    EXPECT_EQ(textOf(entry, "相手先番号"), "5");
    EXPECT_TRUE(textOf(entry, "相 手 先").isEmpty());

    Table rows("AITESAKI.DBF");
    // locate leaves the table on record 4, which deleteRecord below removes.
    ASSERT_TRUE(rows.locate("相手先番号", 4));
    EXPECT_EQ(QStringList({rows.field("相手先").asString(), rows.field("ﾌﾘｶﾞﾅ").asString(), rows.field("郵便番号").asString(),
                           rows.field("住所1").asString(), rows.field("住所2").asString(), rows.field("住所3").asString(),
                           rows.field("Email").asString()}),
              QStringList({"霞建設", "ｶｽﾐｹﾝｾﾂ", "100-0001", "東京都千代田区", "千代田", "一丁目", "info@example.jp"}));

    // The number of a deleted last counterparty is given again.
    rows.deleteRecord();
    TAitesakiRegiForm again;
    EXPECT_EQ(textOf(again, "相手先番号"), "4");
}

TEST_F(Counterparties, MasterChangesAndDeletesTheChosenCounterparty)
{
    TAitesakiAllForm master;
    EXPECT_EQ(master.windowTitle(), "vuriv かすみわ - 一般相手先マスター");
    // Default order is by reading; 入力順表示 switches to number order.
    EXPECT_EQ(shown(master, "相手先"), QStringList({"青木工務店", "学校", "山田商店"}));
    press(master, "入力順表示");
    EXPECT_EQ(shown(master, "相手先"), QStringList({"山田商店", "学校", "青木工務店"}));

    // Row 1 in number order is counterparty 2.
    grid(master)->selectRow(1);
    then<TAitesakiEditForm>([](TAitesakiEditForm& edit) {
        EXPECT_TRUE(labels(edit).contains("一般相手先 修正"));
        EXPECT_EQ(textOf(edit, "相手先番号"), "2");
        // An empty reading is refused and the edit stays open (result 0).
        type(edit, "ﾌﾘｶﾞﾅ", "");
        press(edit, "修　　正");
        EXPECT_EQ(edit.result(), 0);
        type(edit, "ﾌﾘｶﾞﾅ", "ｶｽﾐｶﾞｯｺｳ");
        type(edit, "相 手 先", "霞学校");
        press(edit, "修　　正");
    });
    press(master, "修　　正");
    EXPECT_EQ(shown(master, "相手先"), QStringList({"山田商店", "霞学校", "青木工務店"}));
    EXPECT_EQ(grid(master)->currentIndex().row(), 2) << "the list goes to its last row";

    grid(master)->selectRow(0);
    const auto deleteScreen = [](TAitesakiDelForm& del) {
        EXPECT_TRUE(labels(del).contains("一般相手先 削除"));
        EXPECT_EQ(textOf(del, "相 手 先"), "山田商店");
        // The delete screen shows the record read-only and hides the postal lookup.
        EXPECT_TRUE(qobject_cast<QLineEdit*>(boxOf(del, "相 手 先"))->isReadOnly());
        EXPECT_TRUE(buttonOf(del, "〒→住所").isHidden());
        press(del, "削　　除");
    };
    // answer is the fixture's reply to the delete question; declined, nothing is deleted.
    answer = false;
    then<TAitesakiDelForm>(deleteScreen);
    press(master, "削　　除");
    EXPECT_EQ(shown(master, "相手先").size(), 3);
    answer = true;
    grid(master)->selectRow(0);
    then<TAitesakiDelForm>(deleteScreen);
    press(master, "削　　除");
    EXPECT_EQ(shown(master, "相手先"), QStringList({"霞学校", "青木工務店"}));
    // Messages in order: the refused edit, the changed record, and the delete question once per
    // attempt.
    EXPECT_EQ(texts(), QStringList({"　相手先、ﾌﾘｶﾞﾅ は必須です。　", "　　データが修正されました。　　",
                                    "　選択した相手先データを削除しますか。　", "　選択した相手先データを削除しますか。　"}));
}

TEST_F(Counterparties, ListsPrintInTheMastersOrder)
{
    TAitesakiAllForm master;
    QStringList printed;
    const auto keep = [&](ReportPreview& preview) {
        // Each preview's counterparty names, joined in printed order.
        printed << namesIn(preview.document(), {"山田商店", "学校", "青木工務店"}).join(",");
    };
    then<ReportPreview>(keep);
    // The 一覧表 prints while the master is in reading order, the 電話帳 after switching to number
    // order.
    press(master, "一覧表印刷");
    press(master, "入力順表示");
    then<ReportPreview>(keep);
    press(master, "電話帳印刷");
    EXPECT_EQ(printed, QStringList({"青木工務店,学校,山田商店", "山田商店,学校,青木工務店"}));

    // Built directly with a sort field and a fixed date; the date then appears among the page's
    // texts.
    const ReportDocument list = TRepAite1Form("相手先番号").document(QDate(2024, 5, 1));
    const QStringList listTexts = Texts(list.pages[0]);
    for (const char* text : {"2024/05/01", "一般相手先名簿", "相手先番号", "相 手 先", "フリガナ", "E-mail", "〒", "住所１",
                             "住所２", "住所３", "ＴＥＬ", "ＦＡＸ", "携帯電話", "備　考", "ﾔﾏﾀﾞｼｮｳﾃﾝ", "1"})
        EXPECT_TRUE(listTexts.contains(text)) << text;
    const ReportDocument phones = TRepIppanDenwachoForm("ﾌﾘｶﾞﾅ").document(QDate(2024, 5, 1));
    const QStringList phoneTexts = Texts(phones.pages[0]);
    // The phone book shows the reading and the name as separate texts.
    for (const char* text : {"電　話　帳  (一 般)", "氏　名", "〒", "住　所", "ＴＥＬ／携帯", "ＦＡＸ", "ｶﾞｯｺｳ", "学校"})
        EXPECT_TRUE(phoneTexts.contains(text)) << text;
}

TEST_F(Counterparties, AnEmptyListIsNotPrintedNorOpened)
{
    Table rows("AITESAKI.DBF");
    // Emptied record by record until the table reports none.
    while (!rows.isEmpty())
        rows.deleteRecord();
    TAitesakiAllForm master;
    for (const char* button : {"一覧表印刷", "電話帳印刷", "修　　正", "削　　除"})
        press(master, button);
    // Each of the four buttons refuses with the same message and opens no screen.
    EXPECT_EQ(texts(), QStringList(4, "　  名簿が登録されていません。　"));
    EXPECT_TRUE(opened.isEmpty());
}

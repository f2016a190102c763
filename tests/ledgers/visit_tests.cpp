/*
 * Drives the visit entry form TOmairiForm and the all-households visit ledger TOmairiZentoForm
 * through their buttons. The session() fields choose the form's mode and the household or record
 * it opens on. Results are read back from what OMAIRI.dbf stores, the messages shown and the rows
 * the ledger grid lists. Dialogs a button opens are answered ahead of time with then<>, whose
 * handler runs on the screen of that type when it appears; opened records which screens came up.
 */
#include "dansetaisrsrform.h"
#include "ledgertest.h"
#include "numbering.h"
#include "omairiform.h"
#include "omairizentoform.h"
#include "reportpreview.h"

#include <QFile>

namespace {

class VisitLedger : public LedgerTest {
protected:
    // Sets the three required fields by their caption labels, overwriting all three on every call;
    // an empty string leaves a field blank.
    static void fillVisit(TOmairiForm& form, const QString& month, const QString& day, const QString& kind)
    {
        box<QComboBox>(form, "参り月")->setEditText(month);
        box<QComboBox>(form, "参り日")->setEditText(day);
        box<QComboBox>(form, "お参り名")->setEditText(kind);
    }
};

TEST_F(VisitLedger, RegistersVisitsInARowForTheHouseholdWithConsecutiveNumbers)
{
    addVisit(3, 8, "01月", "01日", "年始参り", "住職");
    // Add mode opens on household 7 with a fresh number one past the last stored one, so 4 after
    // visit 3.
    session().VisitMode = Mode::Ledger::Add;
    session().CurrentHouseholdNo = 7;
    TOmairiForm form;
    EXPECT_EQ(form.windowTitle(), "vuriv かすみわ - お参り台帳");
    EXPECT_EQ(box<QLineEdit>(form, "管理番号")->text(), "4");
    EXPECT_EQ(box<QLineEdit>(form, "檀家番号")->text(), "7");
    EXPECT_EQ(box<QLineEdit>(form, "戸主氏名")->text(), "山田太郎");

    // The form stays open after each registration and renumbers, so the two visits get 4 and 5.
    for (const char* kind : {"月参り", "盆参り"}) {
        fillVisit(form, "04月", "15日", kind);
        press(form, "登　　録");
    }
    EXPECT_EQ(stored("OMAIRI.dbf", "管理番号"), QStringList({"3", "4", "5"}));
    EXPECT_EQ(stored("OMAIRI.dbf", "檀家番号"), QStringList({"8", "7", "7"}));
    EXPECT_EQ(stored("OMAIRI.dbf", "お参り名"), QStringList({"年始参り", "月参り", "盆参り"}));
    // One confirmation message per registration.
    EXPECT_EQ(texts(), QStringList(2, "　　新規に登録されました。　　"));
    // A fresh record waits, numbered; left untouched it is never written.
    EXPECT_EQ(box<QLineEdit>(form, "管理番号")->text(), "6");
    EXPECT_TRUE(box<QComboBox>(form, "お参り名")->currentText().isEmpty());
    press(form, "戻　　る");
    EXPECT_EQ(stored("OMAIRI.dbf", "管理番号").size(), 3);
}

TEST_F(VisitLedger, RefusesAVisitWithoutMonthDayOrKind)
{
    session().VisitMode = Mode::Ledger::AddFromLedger;
    session().CurrentHouseholdNo = 9;
    TOmairiForm form;
    // Each case blanks exactly one required field; because fillVisit rewrites all three fields, a
    // blank from an earlier case does not carry over.
    const struct { const char* month; const char* day; const char* kind; } cases[] {
        {"", "15日", "月参り"}, {"04月", "", "月参り"}, {"04月", "15日", ""}};
    for (const auto& c : cases) {
        fillVisit(form, c.month, c.day, c.kind);
        press(form, "登　　録");
    }
    // Every case gets the same message and nothing is written.
    EXPECT_EQ(texts(), QStringList(3, "　参り月、参り日、お参り名は必須です。　"));
    EXPECT_TRUE(stored("OMAIRI.dbf", "管理番号").isEmpty());
}

TEST_F(VisitLedger, EditingKeepsTheVisitOpenAndDeletingRemovesItAtOnce)
{
    addVisit(1, 8, "03月", "10日", "月参り", "住職");
    addVisit(2, 7, "04月", "15日", "月参り", "住職");
    session().VisitMode = Mode::Ledger::Edit;
    // Edit mode finds the visit by its number and its household; record 2 belongs to household 7.
    session().CurrentRecordNo = 2;
    session().CurrentRecordHouseholdNo = 7;
    {
        TOmairiForm form;
        EXPECT_EQ(box<QLineEdit>(form, "戸主氏名")->text(), "山田太郎");
        EXPECT_EQ(box<QComboBox>(form, "参り月")->currentText(), "04月");
        // Saving twice in the same form updates the same row each time: the stored list keeps two
        // entries, and only the second one changes.
        for (const char* priest : {"副住職", "役僧"}) {
            box<QComboBox>(form, "担当者")->setEditText(priest);
            press(form, "修　　正");
            EXPECT_EQ(stored("OMAIRI.dbf", "担当者"), QStringList({"住職", priest}));
        }
    }

    session().VisitMode = Mode::Ledger::DeleteFromLedger;
    TOmairiForm form;
    // Delete mode shows the record read-only: its inputs are disabled and the buttons that add
    // priest and visit kinds are hidden.
    EXPECT_FALSE(box<QComboBox>(form, "参り月")->isEnabled());
    EXPECT_FALSE(box<QLineEdit>(form, "備  考")->isEnabled());
    EXPECT_TRUE(buttonOf(form, "担当者区分 追加").isHidden());
    EXPECT_TRUE(buttonOf(form, "お参り区分 追加").isHidden());
    press(form, "削　　除");
    // Deleting accepts the dialog, clears the shown fields and removes the row without a further
    // step.
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(box<QLineEdit>(form, "戸主氏名")->text().isEmpty());
    EXPECT_EQ(stored("OMAIRI.dbf", "管理番号"), QStringList({"1"}));
    EXPECT_EQ(texts().last(), "　　データが削除されました。　　");
    // The number of the last stored visit is given again.
    EXPECT_EQ(nextRecordNumber("OMAIRI.dbf", "管理番号"), 2);
}

// Fixture of five visits: two of household 7, one every-month (毎 月) visit, and visit 5 of a
// household with no row. The tests below expect four listed rows, so only visits whose household
// exists are shown.
class VisitLedgerOfAll : public VisitLedger {
protected:
    void SetUp() override
    {
        VisitLedger::SetUp();
        addVisit(1, 7, "05月", "01日", "盆参り", "住職");
        addVisit(2, 8, "毎  月", "10日", "月参り", "副住職");
        addVisit(3, 9, "04月", "20日", "春彼岸参り", "住職");
        addVisit(4, 7, "04月", "05日", "月参り", "副住職");
        addVisit(5, 99, "04月", "01日", "月参り", "住職");   // household gone: listed nowhere
    }
    // Passed to each ledger and expected back as its window title.
    const QString caption = "vuriv かすみわ - お参り台帳 (全檀家)";
};

TEST_F(VisitLedgerOfAll, OpensInMonthOrderWithEveryMonthVisitsAfterDecember)
{
    TOmairiZentoForm ledger(caption);
    EXPECT_EQ(ledger.windowTitle(), caption);
    EXPECT_TRUE(pressed(ledger, "参り月順"));
    // Month order lists the 04月 visits first, by day (05 then 20), then 05月, and the every-month
    // visit last: 4, 3, 1, 2.
    EXPECT_EQ(shown(ledger, "管理番号"), QStringList({"4", "3", "1", "2"}));
    press(ledger, "登 録 順");
    EXPECT_EQ(shown(ledger, "管理番号"), QStringList({"1", "2", "3", "4"}));
    press(ledger, "戸主名順");
    // Name order gives households 8, 9, 7; household 7 has two visits, so 山田太郎 appears twice.
    EXPECT_EQ(shown(ledger, "戸主氏名"), QStringList({"井上花子", "佐藤一郎", "山田太郎", "山田太郎"}));
    // Text sorts by its code-page-932 bytes: 月 < 春 < 盆.
    press(ledger, "お参り名順");
    // The two 月参り visits come first, then 春彼岸参り (3) and 盆参り (1).
    EXPECT_EQ(shown(ledger, "管理番号"), QStringList({"4", "2", "3", "1"}));
    // Order buttons are exclusive: pressing another one releases 参り月順.
    EXPECT_FALSE(pressed(ledger, "参り月順"));
}

TEST_F(VisitLedgerOfAll, MonthRangeAlsoListsEveryMonthVisits)
{
    TOmairiZentoForm ledger(caption);
    press(ledger, "登 録 順");
    // Narrowing by month switches back to month order even though 登 録 順 was pressed; the
    // every-month visit follows the two 04月 visits.
    narrow(ledger, "参 り 月", "04月");
    EXPECT_TRUE(pressed(ledger, "参り月順"));
    EXPECT_EQ(shown(ledger, "参月"), QStringList({"04月", "04月", "毎  月"}));
    EXPECT_EQ(shown(ledger, "参日"), QStringList({"05日", "20日", "10日"}));
}

TEST_F(VisitLedgerOfAll, PriestRangeKeepsTheOrderShown)
{
    // A priest whose name holds a single quote; it matches nothing in the first range below and is
    // chosen in the second.
    addVisit(6, 9, "06月", "01日", "月参り", "O'Neil");
    TOmairiZentoForm ledger(caption);
    press(ledger, "戸主名順");
    // 住職 matches visits 1 and 3, and the name order pressed before narrowing stays in force, so
    // 佐藤一郎 (3) comes before 山田太郎 (1).
    narrow(ledger, "担 当 者", "住職");
    EXPECT_TRUE(pressed(ledger, "戸主名順"));
    EXPECT_EQ(shown(ledger, "管理番号"), QStringList({"3", "1"}));

    // A quote in the value is only a character of it.
    fill("TANTOSHA.dbf", {{"O'Neil"}});
    TOmairiZentoForm again(caption);
    narrow(again, "担 当 者", "O'Neil");
    EXPECT_EQ(shown(again, "管理番号"), QStringList({"6"}));
}

TEST_F(VisitLedgerOfAll, KindRangeSwitchesToKindOrder)
{
    TOmairiZentoForm ledger(caption);
    // Narrowing by kind switches to kind order: the 月参り visits 4 (04月) and 2 (毎 月).
    narrow(ledger, "お参り名", "月参り");
    EXPECT_TRUE(pressed(ledger, "お参り名順"));
    EXPECT_EQ(shown(ledger, "管理番号"), QStringList({"4", "2"}));
}

TEST_F(VisitLedgerOfAll, RangeNeedsItsChoiceAndPrintingWaitsForIt)
{
    TOmairiZentoForm ledger(caption);
    // Each option confirmed without a choice gives its own message and leaves all four rows
    // listed, and 印 刷 stays disabled while the range waits for its choice.
    const struct { const char* option; const char* message; } cases[] {
        {"戸主氏名", "　戸主氏名を選択してください。　"},
        {"参 り 月", "　参り月を選択してください。　"},
        {"お参り名", "　お参り名を選択してください。　"},
        {"担 当 者", "　担当者を選択してください。　"},
    };
    for (const auto& c : cases) {
        press(ledger, c.option);
        EXPECT_FALSE(buttonOf(ledger, "印　刷").isEnabled()) << c.option;
        press(ledger, "確　定");
        EXPECT_EQ(texts().last(), c.message);
        EXPECT_EQ(shown(ledger, "管理番号").size(), 4) << c.option;
    }
    // Choosing an option empties the others' inputs.
    press(ledger, "参 り 月");
    choose(listOffering(ledger, "04月"), "04月");
    press(ledger, "担 当 者");
    EXPECT_TRUE(listOffering(ledger, "04月")->currentText().isEmpty());
    EXPECT_FALSE(listOffering(ledger, "04月")->isEnabled());
    choose(listOffering(ledger, "住職"), "住職");
    press(ledger, "確　定");
    // Printing becomes possible again once a range is confirmed.
    EXPECT_TRUE(buttonOf(ledger, "印　刷").isEnabled());

    // A new order, like "取　消", shows every visit again.
    press(ledger, "登 録 順");
    EXPECT_EQ(shown(ledger, "管理番号").size(), 4);
    // 全て表示 is checked again and the priest list is disabled, so the range itself is reset and not
    // only the rows.
    EXPECT_TRUE(buttonOf(ledger, "全て表示").isChecked());
    EXPECT_FALSE(listOffering(ledger, "住職")->isEnabled());
    narrow(ledger, "担 当 者", "住職");
    // 取 消 after a confirmed range lists all four rows again and leaves printing enabled.
    press(ledger, "取　消");
    EXPECT_EQ(shown(ledger, "管理番号").size(), 4);
    EXPECT_TRUE(buttonOf(ledger, "印　刷").isEnabled());
}

TEST_F(VisitLedgerOfAll, HouseholdRangeShowsTheChosenHouseholdOnly)
{
    addHousehold(10, "山田太郎", "ﾔﾏﾀﾞﾀﾛｳ");   // the same name, another household
    addVisit(6, 10, "01月", "01日", "年始参り", "住職");
    TOmairiZentoForm ledger(caption);
    press(ledger, "戸主氏名");
    // The handler is queued before 選択 opens the chooser. Picking household 10 by number rather
    // than by name shows that the range follows the household, not the head's name.
    then<TDansetaisrSRForm>([](TDansetaisrSRForm& chooser) {
        EXPECT_EQ(chooser.windowTitle(), "vuriv かすみわ - 檀信徒名簿検索");
        chooseHousehold(chooser, 10);
    });
    press(ledger, "選択");
    press(ledger, "確　定");
    EXPECT_TRUE(pressed(ledger, "戸主名順"));
    // Only visit 6 of household 10 is listed, even though household 7 has the same head name.
    EXPECT_EQ(shown(ledger, "管理番号"), QStringList({"6"}));
}

TEST_F(VisitLedgerOfAll, NewVisitForTheHouseholdChosen)
{
    session().CurrentHouseholdNo = 7;   // shown on the household screen that opens the ledger
    auto ledgerScreen = std::make_unique<TOmairiZentoForm>(caption);
    TOmairiZentoForm& ledger = *ledgerScreen;
    // 役僧 matches no visit, so the ledger is empty and 修 正 and 削 除 are disabled.
    narrow(ledger, "担 当 者", "役僧");
    EXPECT_FALSE(buttonOf(ledger, "修　　正").isEnabled());
    EXPECT_FALSE(buttonOf(ledger, "削　　除").isEnabled());

    // Cancelling the chooser, or closing it with its close box, opens no entry form; only the two
    // chooser screens are opened.
    then<TDansetaisrSRForm>([](TDansetaisrSRForm& chooser) { press(chooser, "取　　消"); });
    press(ledger, "新規登録");
    then<TDansetaisrSRForm>([](TDansetaisrSRForm&) {});   // closed by its close box
    press(ledger, "新規登録");
    EXPECT_EQ(opened, QStringList({"TDansetaisrSRForm", "TDansetaisrSRForm"}));

    // Choosing household 9 opens the entry form in AddFromLedger mode for 佐藤一郎, and the 役僧 visit
    // registered there falls within the range.
    then<TDansetaisrSRForm>([](TDansetaisrSRForm& chooser) { chooseHousehold(chooser, 9); });
    then<TOmairiForm>([](TOmairiForm& form) {
        EXPECT_EQ(session().VisitMode, Mode::Ledger::AddFromLedger);
        EXPECT_EQ(box<QLineEdit>(form, "戸主氏名")->text(), "佐藤一郎");
        box<QComboBox>(form, "参り月")->setEditText("07月");
        box<QComboBox>(form, "参り日")->setEditText("13日");
        box<QComboBox>(form, "お参り名")->setEditText("盆参り");
        box<QComboBox>(form, "担当者")->setEditText("役僧");
        press(form, "登　　録");
    });
    press(ledger, "新規登録");
    // The range stays; the new visit falls in it.
    EXPECT_EQ(shown(ledger, "戸主氏名"), QStringList({"佐藤一郎"}));
    EXPECT_TRUE(buttonOf(ledger, "修　　正").isEnabled());
    EXPECT_TRUE(buttonOf(ledger, "削　　除").isEnabled());
    // After the ledger is destroyed, the session's household number is 7 again, whatever the
    // chooser and the form set in between.
    ledgerScreen.reset();
    EXPECT_EQ(session().CurrentHouseholdNo, 7);
}

TEST_F(VisitLedgerOfAll, EditAndDeleteTakeTheCurrentRow)
{
    TOmairiZentoForm ledger(caption);
    press(ledger, "登 録 順");
    // Rows count from 0, so row 2 in registration order is visit 3.
    ledger.findChild<DataGrid*>()->selectRow(2);
    then<TOmairiForm>([](TOmairiForm& form) {
        EXPECT_EQ(session().VisitMode, Mode::Ledger::EditFromLedger);
        EXPECT_EQ(box<QLineEdit>(form, "管理番号")->text(), "3");
        EXPECT_EQ(box<QLineEdit>(form, "戸主氏名")->text(), "佐藤一郎");
    });
    press(ledger, "修　　正");
    // Editing puts the current row's number and household into the session, and the form opens on
    // them.
    EXPECT_EQ(session().CurrentRecordNo, 3);
    EXPECT_EQ(session().CurrentRecordHouseholdNo, 9);

    // Row 3 is visit 4; deleting it through the form sets the delete-from-ledger mode and leaves
    // 1, 2 and 3 listed.
    ledger.findChild<DataGrid*>()->selectRow(3);
    then<TOmairiForm>([](TOmairiForm& form) { press(form, "削　　除"); });
    press(ledger, "削　　除");
    EXPECT_EQ(session().VisitMode, Mode::Ledger::DeleteFromLedger);
    EXPECT_EQ(shown(ledger, "管理番号"), QStringList({"1", "2", "3"}));
}

TEST_F(VisitLedgerOfAll, ATableRemovedWhileTheScreenIsOpenIsReportedAndTheScreenGoesOn)
{
    TOmairiZentoForm ledger(caption);
    // Both the table and its index are removed while the screen is open.
    for (const char* file : {"OMAIRI.dbf", "OMAIRI.mdx"})
        QFile::remove(dir.filePath(file));
    press(ledger, "登 録 順");
    // The next refresh reports one error naming the table, case aside, and the screen goes on:
    // each later refresh reports again.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, Messages::Kind::Error);
    EXPECT_TRUE(messages[0].second.contains("Omairi.dbf", Qt::CaseInsensitive)) << messages[0].second.toStdString();
    press(ledger, "参り月順");
    EXPECT_EQ(messages.size(), 2);
}

TEST_F(VisitLedgerOfAll, PrintingPreviewsAndKeepsTheRange)
{
    TOmairiZentoForm ledger(caption);
    // 05月 narrows to visit 1 and the every-month visit 2; after the preview closes, the range
    // still holds.
    narrow(ledger, "参 り 月", "05月");
    then<ReportPreview>([](ReportPreview&) {});
    press(ledger, "印　刷");
    EXPECT_EQ(opened, QStringList({"ReportPreview"}));
    EXPECT_EQ(shown(ledger, "管理番号"), QStringList({"1", "2"}));
}

} // namespace

/*
 * Tests the cash-book entry screen and the journal functions it calls, on a period added before
 * each test whose cash account 1 starts at 100,000. Entries are typed in as a user would: a
 * counter account is chosen through the activated signal, then a day and amounts are set and a
 * confirm button is pressed. Account totals, stored journal rows and screen texts are then
 * compared. A transfer between two cash accounts is stored as a pair of rows, the second mirroring
 * the first, and edits and deletions act on both; an entry against an income or expense account is
 * stored once. Other tests call RegisterEntry, ReviseEntry, RecomputeBalances and AmountFromText
 * directly.
 */
#include "cashbookfixture.h"

#include "aitesakisrsrform.h"
#include "balancecheck.h"
#include "dansetaisrsrform.h"
#include "datagrid.h"
#include "dberror.h"
#include "journal.h"
#include "kamokuform.h"
#include "kanatabs.h"
#include "kikanentryform.h"
#include "kikanopenform.h"
#include "suitomenuform.h"
#include "widgets.h"
#include "zandakasaikeisanform.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QMenuBar>
#include <memory>

namespace {

// Period folder shared by SetUp and the totals helper.
const QString Folder = "20200401090000";

// An account's 入金合計, 出金合計 and 残高, compared as a whole.
struct Totals {
    qint64 in, out, balance;
    bool operator==(const Totals&) const = default;
};
// googletest finds this through the argument's namespace to print a Totals in failure messages.
void PrintTo(const Totals& t, std::ostream* os) { *os << "{" << t.in << ", " << t.out << ", " << t.balance << "}"; }

class Journal : public CashbookTest {
protected:
    void SetUp() override
    {
        CashbookTest::SetUp();
        addPeriod("令和２年度", "2020/04/01", "2021/03/31", Folder);
        // Only cash account 1 gets an opening balance; every other account starts at zero.
        setAccount(Folder, 1, {{"期首残高", 100000}, {"残高", 100000}});
    }

    static Totals totals(int number)
    {
        return {account(Folder, number, "入金合計").toLongLong(), account(Folder, number, "出金合計").toLongLong(),
                account(Folder, number, "残高").toLongLong()};
    }

    // Inputs are found by the caption beside them.
    static QComboBox* own(QWidget& screen) { return boxCaptioned<QComboBox>(screen, "自 科 目"); }
    static QComboBox* counter(QWidget& screen) { return boxCaptioned<QComboBox>(screen, "相手科目"); }
    static QDateEdit* day(QWidget& screen) { return boxCaptioned<QDateEdit>(screen, "出 納 日"); }
    static QLineEdit* box(QWidget& screen, const QString& caption) { return boxCaptioned(screen, caption); }

    // A choice from a list, as the user makes it.
    static void choose(QComboBox* list, int number)
    {
        const int at = list->findData(number);
        ASSERT_GE(at, 0) << number;
        list->setCurrentIndex(at);
        // QComboBox emits activated only on user interaction, not on setCurrentIndex, so it is
        // emitted here to run the screen's handler.
        emit list->activated(at);
    }

    // A new entry typed in and registered.
    static void enter(QWidget& screen, int counterAccount, const QString& date, const QString& in, const QString& out)
    {
        choose(counter(screen), counterAccount);
        day(screen)->setDate(QDate::fromString(date, "yyyy/MM/dd"));
        box(screen, "入  金")->setText(in);
        box(screen, "出  金")->setText(out);
        press(screen, "登録確定");
    }

    // A menu item chosen.
    static void trigger(QWidget& screen, const QString& item)
    {
        // Only items inside a menu are searched; a top-level item without a menu cannot be
        // triggered here.
        for (QAction* top : screen.findChild<QMenuBar*>()->actions())
            if (top->menu())
                for (QAction* action : top->menu()->actions())
                    if (action->text() == item) {
                        action->trigger();
                        return;
                    }
        ADD_FAILURE() << "no menu item " << item.toStdString();
    }

    // The view's row of an entry double-clicked.
    static void pick(QWidget& screen, qint64 number)
    {
        // Scans the grid's record view for the entry's 仕訳番号 and emits rowChosen, as a double click
        // would.
        RecordView& rows = grid(screen)->gridModel()->dataset();
        for (int row = 0; row < rows.recordCount(); ++row)
            if (rows.valueAt(row, rows.layout().indexOf("仕訳番号")).toLongLong() == number) {
                grid(screen)->selectRow(row);
                emit grid(screen)->rowChosen(row);
                return;
            }
        ADD_FAILURE() << "entry " << number << " not shown";
    }
};

} // namespace

TEST_F(Journal, EntriesKeepBothAccountsAndTheMirrorUpToDate)
{
    TSuitoMenuForm screen;
    EXPECT_EQ(screen.windowTitle(), "vuriv かすみわ - 現預金出納帳");
    EXPECT_EQ(screen.findChild<QGroupBox*>()->title(), " 令和２年度  入力欄 ");
    EXPECT_EQ(own(screen)->currentText(), "1 現金");
    EXPECT_EQ(box(screen, "残 高")->text(), "100,000");
    expectEveryInputNamed(screen);

    // An income entry: account 1 gets 30,000 in and a 130,000 balance, and account 201 the same
    // amount as out with a −30,000 balance; one row is stored and the next number is 2.
    enter(screen, 201, "2020/05/01", "30000", "");
    EXPECT_EQ(totals(1), (Totals {30000, 0, 130000}));
    EXPECT_EQ(totals(201), (Totals {0, 30000, -30000}));
    EXPECT_EQ(box(screen, "仕訳番号")->text(), "2");

    // A transfer to account 2 stores rows 2 and 3, the second with own account 2 and the amount as
    // in; account 1 ends at 130,000 − 50,000 = 80,000.
    enter(screen, 2, "2020/05/02", "", "50000");
    EXPECT_EQ(stored("SHIWAKE.DBF", "仕訳番号"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(stored("SHIWAKE.DBF", "自科目番号"), QStringList({"1", "1", "2"}));
    EXPECT_EQ(stored("SHIWAKE.DBF", "入金"), QStringList({"30000", "0", "50000"}));
    EXPECT_EQ(totals(1), (Totals {30000, 50000, 80000}));
    EXPECT_EQ(totals(2), (Totals {50000, 0, 50000}));
    EXPECT_EQ(shown(screen, "出金"), QStringList({"0", "50000"}));
    EXPECT_EQ(box(screen, "残 高")->text(), "80,000");

    // Editing row 2's out amount also rewrites its mirror, row 3, and both accounts' totals.
    press(screen, "編集処理");
    pick(screen, 2);
    EXPECT_FALSE(box(screen, "入  金")->isEnabled());
    box(screen, "出  金")->setText("40000");
    press(screen, "編集確定");
    EXPECT_EQ(stored("SHIWAKE.DBF", "出金"), QStringList({"0", "40000", "0"}));
    EXPECT_EQ(stored("SHIWAKE.DBF", "入金"), QStringList({"30000", "0", "40000"}));
    EXPECT_EQ(totals(1), (Totals {30000, 40000, 90000}));
    EXPECT_EQ(totals(2), (Totals {40000, 0, 40000}));

    // From the other side: account 2's view shows the mirror, and deleting it takes the pair.
    choose(own(screen), 2);
    EXPECT_EQ(shown(screen, "入金"), QStringList({"40000"}));
    press(screen, "削除処理");
    // Row 3 is the mirror, picked from account 2's view; deleting it removes row 2 too and
    // restores both accounts.
    pick(screen, 3);
    press(screen, "削除確定");
    EXPECT_EQ(stored("SHIWAKE.DBF", "仕訳番号"), QStringList({"1"}));
    EXPECT_EQ(totals(1), (Totals {30000, 0, 130000}));
    EXPECT_EQ(totals(2), (Totals {0, 0, 0}));
    EXPECT_TRUE(shown(screen, "入金").isEmpty());
    EXPECT_EQ(texts(), QStringList({"　　新規に登録されました。　　", "　　新規に登録されました。　　",
                                    "　　データが修正されました。　　", "　　データが削除されました。　　"}));
}

TEST_F(Journal, AnEditRewritesOnlyANeighbouringMirror)
{
    // Entry 4 carries the mirror's values too, but only entry 2 is stored next to entry 1.
    addEntry(1, "2020/05/01", 1, 2, 0, 50000);
    addEntry(2, "2020/05/01", 2, 1, 50000, 0);
    addEntry(3, "2020/05/03", 1, 201, 1000, 0);
    addEntry(4, "2020/05/01", 2, 1, 50000, 0);
    Table journal("SHIWAKE.DBF");
    Table accounts(Folder + "/Kamoku.DBF");
    // Entry 1 gets a new day, 40,000 out and a 摘要; its stored neighbour, row 2, takes the day,
    // 40,000 as in and the 摘要, while row 4 keeps its 50,000.
    ReviseEntry(journal, accounts, {1, QDate(2020, 5, 1), 1, "現金", 2, "普通預金", {}, 0, 50000, {}},
                {1, QDate(2020, 5, 4), 1, "現金", 2, "普通預金", {}, 0, 40000, "振替"});
    EXPECT_EQ(stored("SHIWAKE.DBF", "入金"), QStringList({"0", "40000", "1000", "50000"}));
    EXPECT_EQ(stored("SHIWAKE.DBF", "出納日"), QStringList({"2020/05/04", "2020/05/04", "2020/05/03", "2020/05/01"}));
    EXPECT_EQ(stored("SHIWAKE.DBF", "摘要"), QStringList({"振替", "振替", "", ""}));
}

TEST_F(Journal, AmountBoxesFollowTheCounterAccountsRange)
{
    // Account 999 gets a name so it appears in the counter list.
    setAccount(Folder, 999, {{"科目名", "予備費"}});
    TSuitoMenuForm screen;
    QLineEdit* in = box(screen, "入  金");
    QLineEdit* out = box(screen, "出  金");
    // With no counter account chosen both amount boxes are disabled.
    EXPECT_FALSE(in->isEnabled());
    EXPECT_FALSE(out->isEnabled());
    const struct {
        int counter;
        bool in, out;
    } cases[] {{2, true, true}, {101, true, false}, {201, true, false}, {301, false, true}, {999, false, true}};
    // Asset account 2 enables both boxes, 101 and 201 only 入金, 301 and 999 only 出金; a disabled box
    // is also cleared.
    for (const auto& c : cases) {
        in->setText("1");
        out->setText("1");
        choose(counter(screen), c.counter);
        EXPECT_EQ(in->isEnabled(), c.in) << c.counter;
        EXPECT_EQ(out->isEnabled(), c.out) << c.counter;
        EXPECT_EQ(in->text().isEmpty(), !c.in) << c.counter;
        EXPECT_EQ(out->text().isEmpty(), !c.out) << c.counter;
    }
    in->setText("123456789012");
    EXPECT_EQ(in->text(), "12345678901") << "at most 11 digits";
}

TEST_F(Journal, RefusedEntriesWriteNothing)
{
    const QString required = "　自科目、仕訳番号、相手科目、入金又は出金 の項目は必須です。　";
    const QString outside = "  出納日を会計年(領域)内の日付にしてください。  ";
    const QString notAmount = "　入金・出金は数字だけで、11桁までで入力してください。　";
    const struct {
        const char* what;
        int counter;   // 0: none chosen
        QString day, in, out, message;
    } cases[] {
        {"no counter account", 0, "2020/05/01", "1000", "", required},
        {"no amount", 201, "2020/05/01", "", "", required},
        {"the day after the period", 201, "2021/04/01", "1000", "", outside},
        {"the day before it", 301, "2020/03/31", "", "1000", outside},
        {"a negative amount", 201, "2020/05/01", "-500", "", notAmount},
        {"letters in an amount", 301, "2020/05/01", "", "12a", notAmount},
    };
    TSuitoMenuForm screen;
    for (const auto& c : cases) {
        messages.clear();
        // 取消 resets the form so one case's choices don't reach the next.
        press(screen, "取　消");
        if (c.counter)
            choose(counter(screen), c.counter);
        day(screen)->setDate(QDate::fromString(c.day, "yyyy/MM/dd"));
        box(screen, "入  金")->setText(c.in);
        box(screen, "出  金")->setText(c.out);
        press(screen, "登録確定");
        EXPECT_EQ(texts(), QStringList {c.message}) << c.what;
    }
    // No case stored a row or changed a total.
    EXPECT_TRUE(Table("SHIWAKE.DBF").isEmpty());
    for (int number : {1, 201, 301})
        EXPECT_EQ(totals(number), (Totals {0, 0, number == 1 ? 100000 : 0})) << number;

    messages.clear();
    enter(screen, 201, "2021/03/31", "1000", "");
    EXPECT_EQ(texts(), QStringList {"　　新規に登録されました。　　"}) << "the period's last day";
}

TEST_F(Journal, AnEntryOnAnAccountMissingFromTheChartIsRefusedWhole)
{
    Table journal("SHIWAKE.DBF");
    Table accounts(Folder + "/Kamoku.DBF");
    // Account 250 is not in the chart, so the call throws and writes neither the journal row nor
    // account 1's totals.
    EXPECT_THROW(RegisterEntry(journal, accounts, {0, QDate(2020, 5, 1), 1, "現金", 250, "消えた科目", {}, 500, 0, {}}),
                 DbError);
    EXPECT_TRUE(Table("SHIWAKE.DBF").isEmpty());
    EXPECT_EQ(totals(1), (Totals {0, 0, 100000}));
}

TEST_F(Journal, WithoutAPeriodNothingIsRegistered)
{
    {
        // Removing the only period leaves the screen with no period in its title and an empty
        // own-account list.
        Table periods("KIKAN.DBF");
        periods.first();
        periods.deleteRecord();
    }
    TSuitoMenuForm screen;
    EXPECT_EQ(screen.findChild<QGroupBox*>()->title(), " 入力欄 ");
    EXPECT_EQ(own(screen)->count(), 0);
    press(screen, "登録確定");
    EXPECT_EQ(texts(), QStringList {"  先に会計年(領域)を設定してください。  "});
}

TEST_F(Journal, NumbersFollowTheLastStoredEntry)
{
    addEntry(1, "2020/05/01", 1, 201, 100, 0);
    addEntry(2, "2020/05/02", 1, 201, 200, 0);
    // A record with only its third field set is left at the end; the screen removes it and numbers
    // on from entry 2.
    fill("SHIWAKE.DBF", {{QVariant(), QVariant(), 1}});   // a record left empty by another program
    TSuitoMenuForm screen;
    EXPECT_EQ(box(screen, "仕訳番号")->text(), "3");
    EXPECT_EQ(stored("SHIWAKE.DBF", "仕訳番号"), QStringList({"1", "2"})) << "the empty last record is removed";

    // Entry 3 is registered and deleted, and its number is then offered again.
    enter(screen, 301, "2020/05/03", "", "300");
    press(screen, "削除処理");
    pick(screen, 3);
    press(screen, "削除確定");
    press(screen, "新規登録");
    EXPECT_EQ(box(screen, "仕訳番号")->text(), "3") << "a freed last number is given again";
}

TEST_F(Journal, ModesCaptionTheButtonAndTheMessageLine)
{
    TSuitoMenuForm screen;
    const struct {
        const char* mode;
        const char* confirm;
        QString message;
        const char* colour;
        bool entering, counterChosen;
    } cases[] {
        {"編集処理", "編集確定", "編集するデータを下部リストより、ダブルクリックで選択してください。", "blue", true, false},
        {"削除処理", "削除確定", "削除するデータを下部リストより、ダブルクリックで選択してください。", "red", false, false},
        {"新規登録", "登録確定", "", "", true, true},
    };
    QLabel* line = nullptr;
    // The message line is a label with no text and no buddy; the last such label found is used.
    for (QLabel* label : screen.findChildren<QLabel*>())
        if (label->text().isEmpty() && !label->buddy())
            line = label;
    ASSERT_NE(line, nullptr);
    for (const auto& c : cases) {
        // Each mode marks its button, renames the confirm button and sets the message line: blue
        // for edit, red for delete, empty for a new entry.
        press(screen, c.mode);
        EXPECT_TRUE(static_cast<Ui::ModeButton&>(buttonOf(screen, c.mode)).isCurrent()) << c.mode;
        EXPECT_NE(Screens::button(screen, c.confirm), nullptr) << c.mode;
        EXPECT_EQ(line->text(), c.message) << c.mode;
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(line->styleSheet().contains(c.colour)) << c.mode;
        }
        EXPECT_EQ(buttonOf(screen, "取　消").isVisibleTo(&screen), c.entering) << c.mode;
        EXPECT_EQ(box(screen, "相 手 先")->isEnabled(), c.entering) << c.mode;
        // The counter list is enabled only for a new entry; 入金 stays disabled because no counter
        // account has been chosen.
        EXPECT_EQ(counter(screen)->isEnabled(), c.counterChosen) << c.mode;
        EXPECT_FALSE(box(screen, "入  金")->isEnabled()) << c.mode;
    }

    // Confirming a deletion with no row chosen is refused with a plain message.
    press(screen, "削除処理");
    press(screen, "削除確定");
    emit grid(screen)->rowChosen(0);
    EXPECT_EQ(texts(), QStringList({"　削除するデータを下部リストより、ダブルクリックで選択してください。 ",
                                    "  データが選択されていません。  "}));
    EXPECT_EQ(messages[1].first, Messages::Kind::Plain);
}

TEST_F(Journal, SearchesPutTheirChoiceIntoTheParty)
{
    setFirst("YOUGO.dbf", {{"S檀信徒", "門信徒"}});
    addCounterparty(1, "青木工務店", "ｱｵｷｺｳﾑﾃﾝ");
    TSuitoMenuForm screen;
    // Cancelling the member search clears the party box; confirming the counterparty search fills
    // it with the first tab's only counterparty.
    box(screen, "相 手 先")->setText("前の値");
    then<TDansetaisrSRForm>([](TDansetaisrSRForm& search) {
        EXPECT_EQ(search.windowTitle(), "vuriv かすみわ - 門信徒名簿検索");
        press(search, "取　　消");
    });
    press(screen, "門信徒");
    EXPECT_EQ(box(screen, "相 手 先")->text(), "");
    then<TAitesakisrSRForm>([](TAitesakisrSRForm& search) { press(search, "確　　定"); });
    press(screen, "一 般");
    EXPECT_EQ(box(screen, "相 手 先")->text(), "青木工務店");
}

TEST_F(Journal, TheMenuHoldsEveryItem)
{
    TSuitoMenuForm screen;
    QStringList items;
    for (QAction* top : screen.findChild<QMenuBar*>()->actions()) {
        items << top->text();
        if (top->menu())
            for (QAction* item : top->menu()->actions())
                if (!item->isSeparator())
                    items << "  " + item->text();
    }
    // Top-level titles, then each submenu's items indented by two spaces, with separators left
    // out.
    EXPECT_EQ(items, QStringList({"ファイル(&F)", "  新規作成", "  開く", "  次年度繰越処理", "  戻る", "マスター(&M)",
                                  "  口座(資産)科目マスター", "  借入金科目マスター", "  収入科目マスター",
                                  "  支出科目マスター", "  一般相手先マスター", "  残高の再計算", "印 刷(&P)",
                                  "  現預金出納帳(日付順)", "  現預金出納帳(科目別)", "  科目別仕訳帳", "  科目別集計表",
                                  "  収支計算書", "予算書作成(&Y)", "ヘルプ(&H)"}));
}

TEST_F(Journal, RenamedCashAccountsReachTheOwnAccountList)
{
    TSuitoMenuForm screen;
    then<AccountMasterForm>([](AccountMasterForm& accounts) {
        // The master's grid works directly on the chart table; the renamed account reaches both
        // lists once the master closes.
        Table& chart = static_cast<Table&>(grid(accounts)->gridModel()->dataset());
        chart.locate("科目番号", 2);
        chart.edit();
        chart.field("科目名").setValue("ゆうちょ");
        chart.post();
        press(accounts, "戻　る");
    });
    trigger(screen, "口座(資産)科目マスター");
    EXPECT_EQ(own(screen)->itemText(1), "2 ゆうちょ");
    EXPECT_NE(counter(screen)->findText("ゆうちょ"), -1);
}

TEST_F(Journal, PeriodCommandsSwitchTheScreensPeriod)
{
    addEntry(1, "2020/05/01", 1, 201, 1000, 0);
    TSuitoMenuForm screen;
    then<TKikanRegiForm>([](TKikanRegiForm& regi) {
        // A new period registered from the menu becomes the screen's period; entry 1 belongs to
        // the old one.
        type(regi, "会計対象領域名", "令和３年度");
        type(regi, "会計対象期間", "2021/04/01");
        type(regi, "～", "2022/03/31");
        press(regi, "登   録");
    });
    trigger(screen, "新規作成");
    EXPECT_EQ(screen.findChild<QGroupBox*>()->title(), " 令和３年度  入力欄 ");
    EXPECT_TRUE(shown(screen, "入金").isEmpty()) << "the new period has no entries yet";

    // Deleting both periods takes their entries; the screen is left without one.
    answer = true;
    // Each pass deletes one period through 開く, with the question answered yes.
    for (int i = 0; i < 2; ++i) {
        then<TKikanOpenForm>([](TKikanOpenForm& open) { press(open, "削　除"); });
        trigger(screen, "開く");
    }
    EXPECT_EQ(screen.findChild<QGroupBox*>()->title(), "  入力欄(会計年未設定) ");
    EXPECT_EQ(own(screen)->count(), 0);
    // Without a period the next entry number is 1.
    EXPECT_EQ(box(screen, "仕訳番号")->text(), "1");
    messages.clear();
    trigger(screen, "口座(資産)科目マスター");
    EXPECT_EQ(texts(), QStringList {"  先に会計年(領域)を設定してください。  "});
}

TEST_F(Journal, RecomputationListsDamagedTotalsAndWritesOnlyWhenConfirmed)
{
    addEntry(1, "2020/05/01", 1, 201, 30000, 0);    // income
    addEntry(2, "2020/05/02", 1, 2, 0, 50000);      // a transfer ...
    addEntry(3, "2020/05/02", 2, 1, 50000, 0);      // ... and its mirror
    addEntry(4, "2020/05/03", 2, 301, 0, 8000);     // an expense from the bank
    addEntry(5, "2021/04/01", 1, 201, 99999, 0);    // next period's
    // Stored totals consistent with entries 1–4: account 1 100,000 + 30,000 − 50,000 = 80,000,
    // account 2 50,000 − 8,000 = 42,000, 201 −30,000 and 301 8,000; entry 5 lies after the period
    // and is not counted.
    setAccount(Folder, 1, {{"入金合計", 30000}, {"出金合計", 50000}, {"残高", 80000}});
    setAccount(Folder, 2, {{"入金合計", 50000}, {"出金合計", 8000}, {"残高", 42000}});
    setAccount(Folder, 201, {{"出金合計", 30000}, {"残高", -30000}});
    setAccount(Folder, 301, {{"入金合計", 8000}, {"残高", 8000}});
    // The latest period, this one, is made current for the command below.
    MakeCurrent(*LatestPeriod());

    Table journal("SHIWAKE.DBF");
    Table accounts(Folder + "/Kamoku.DBF");
    // Accounts are read by number, which the expectations rely on: account 1's difference comes
    // before 301's.
    accounts.setIndex("科目番号");
    // Totals that match the journal give no differences.
    EXPECT_TRUE(RecomputeBalances(journal, accounts, QDate(2020, 4, 1), QDate(2021, 3, 31)).isEmpty());

    // Damaged by hand: a total of account 1 and the balance of account 301.
    setAccount(Folder, 1, {{"入金合計", 31000}});
    setAccount(Folder, 301, {{"残高", 0}});
    const QVector<BalanceDifference> differences =
        RecomputeBalances(journal, accounts, QDate(2020, 4, 1), QDate(2021, 3, 31));
    // Each difference pairs the stored and recomputed values; account 1 differs only in 入金合計,
    // account 301 only in its balance.
    ASSERT_EQ(differences.size(), 2);
    EXPECT_EQ(differences[0].stored, (AccountBalance {1, "現金", 31000, 50000, 80000}));
    EXPECT_EQ(differences[0].recomputed, (AccountBalance {1, "現金", 30000, 50000, 80000}));
    EXPECT_EQ(differences[1].recomputed, (AccountBalance {301, "人件費", 8000, 0, 8000}));

    // The question is declined, so pressing 書き換え writes nothing.
    answer = false;
    then<TZandakaSaikeisanForm>([](TZandakaSaikeisanForm& list) {
        EXPECT_EQ(list.windowTitle(), "vuriv かすみわ - 残高の再計算");
        press(list, "書き換え");
    });
    RecomputeBalancesCommand();
    EXPECT_EQ(totals(1), (Totals {31000, 50000, 80000})) << "declined: nothing written";

    // Answered yes, both damaged accounts are rewritten from the journal.
    answer = true;
    then<TZandakaSaikeisanForm>([](TZandakaSaikeisanForm& list) { press(list, "書き換え"); });
    RecomputeBalancesCommand();
    EXPECT_EQ(totals(1), (Totals {30000, 50000, 80000}));
    EXPECT_EQ(totals(301), (Totals {8000, 0, 8000}));
    messages.clear();
    // With nothing to correct, the command only reports that every total matches.
    RecomputeBalancesCommand();
    EXPECT_EQ(texts(), QStringList {"　　すべての科目の入金合計、出金合計、残高は出納データと一致しています。　　"});
}

TEST(JournalAmounts, AmountBoxTextsAreDigitsOnly)
{
    // Empty text means zero, and up to 11 ASCII digits are accepted; 12 digits, a sign, a
    // separator, a space or full-width digits give no amount.
    const std::pair<QString, std::optional<qint64>> cases[] {
        {"", 0}, {"0", 0}, {"30000", 30000}, {"99999999999", 99999999999LL}, {"999999999999", std::nullopt},
        {"-5", std::nullopt}, {"1,000", std::nullopt}, {"12a", std::nullopt}, {" 5", std::nullopt}, {"１２", std::nullopt},
    };
    for (const auto& [text, amount] : cases)
        EXPECT_EQ(AmountFromText(text), amount) << text.toStdString();
}

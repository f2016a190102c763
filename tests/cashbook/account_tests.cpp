/*
 * Tests the cashbook account master screens against a period that SetUp creates and makes current.
 * AccountMasterForm shows a single AccountKind, whose definition supplies the number range and its
 * caption, while TKamokuForm shows the cash accounts. The helpers reach the screen's DataGrid to
 * read edit flags, type into cells, move the cursor and click, since moving and clicking set off
 * different effects. Other tests call RemoveEmptyAccount and ApplyAccountRules directly on account
 * files to pin which trailing blank records are dropped and how the cash mark is set from the
 * account number.
 */
#include "cashbookfixture.h"

#include "accounts.h"
#include "datagrid.h"
#include "kamokuform.h"

#include <QDir>
#include <QFile>

namespace {

class Accounts : public CashbookTest {
protected:
    void SetUp() override
    {
        CashbookTest::SetUp();
        // The 14-digit folder name matches the pattern that periodFolders accepts, and addPeriod
        // copies the account template files into it.
        MakeCurrent(addPeriod("令和２年度", "2020/04/01", "2021/03/31", folder));
    }

    static QAbstractItemModel* model(QWidget& screen) { return grid(screen)->model(); }
    static Table& table(QWidget& screen) { return static_cast<Table&>(grid(screen)->gridModel()->dataset()); }
    static bool editable(QWidget& screen, int row, int column)
    {
        // The flag test turns the bitwise AND into a bool: true when the cell can be edited.
        return model(screen)->flags(model(screen)->index(row, column)) & Qt::ItemIsEditable;
    }
    static void typeAt(QWidget& screen, int row, int column, const QString& text)
    {
        ASSERT_TRUE(model(screen)->setData(model(screen)->index(row, column), text, Qt::EditRole));
    }
    // The cursor moved by the keyboard to another cell.
    static void moveTo(QWidget& screen, int row, int column)
    {
        // Moves the current cell without emitting clicked, so only the effects of leaving a cell
        // run, not those of a click.
        grid(screen)->selectionModel()->setCurrentIndex(model(screen)->index(row, column),
                                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // A click says what it says once, when it is released.
    static void click(QWidget& screen, int row, int column)
    {
        grid(screen)->selectRow(row);
        // The row is selected first, so the clicked handler sees the clicked row as current.
        emit grid(screen)->clicked(model(screen)->index(row, column));
    }
    // Opens the account file afresh on each call, so the count reflects what is on file, not what
    // a screen holds.
    int accountCount() const { return Table(folder + "/Kamoku.DBF").recordCount(); }

    const QString folder = "20200401090000";
};

} // namespace

TEST_F(Accounts, EachKindHasItsScreenRangeAndColumns)
{
    const struct {
        AccountKind kind;
        const char* caption;
        const char* heading;
        QStringList numbers;
        int columns;
    } cases[] {
        {AccountKind::Cash, "vuriv かすみわ - 口座(資産)科目マスター", "口座(資産)科目 (令和２年度)", {"1", "2", "3"}, 6},
        {AccountKind::Loan, "vuriv かすみわ - 借入金科目マスター", "借入金科目 (令和２年度)", {"101"}, 2},
        {AccountKind::Income, "vuriv かすみわ - 収入科目マスター", "収入科目 (令和２年度)", {"201", "202", "203", "204"}, 2},
        {AccountKind::Expenditure, "vuriv かすみわ - 支出科目マスター", "支出科目 (令和２年度)",
         {"301", "302", "303", "304", "305", "306", "307"}, 2},
    };
    for (const auto& c : cases) {
        AccountMasterForm screen(c.kind);
        const AccountKindDef& def = accountKind(c.kind);
        EXPECT_EQ(screen.windowTitle(), c.caption);
        EXPECT_TRUE(labels(screen).contains(c.heading)) << c.heading;
        EXPECT_TRUE(labels(screen).contains(def.rangeCaption));
        EXPECT_TRUE(labels(screen).contains(QString::number(def.first)));
        EXPECT_TRUE(labels(screen).contains(QString::number(def.last)));
        EXPECT_EQ(shown(screen, "科目番号"), c.numbers);
        EXPECT_EQ(model(screen)->columnCount(), c.columns);
    }
    // On the cash screen only the first three columns of a row that is not in use can be edited.
    AccountMasterForm cash(AccountKind::Cash);
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(editable(cash, 0, column), column < 3) << column;
}

TEST_F(Accounts, ANewAccountLeftByTheKeyboardFollowsItsNumber)
{
    const struct {
        const char* number;
        bool cash;
        QStringList cashScreen;
        QStringList loanScreen;
    } cases[] {
        {"5", true, {"1", "2", "3", "5"}, {"101"}},
        {"150", false, {"1", "2", "3", "5"}, {"101", "150"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        TKamokuForm screen;
        press(screen, "追　加");
        const int row = model(screen)->rowCount() - 1;
        typeAt(screen, row, 0, c.number);
        moveTo(screen, row, 1);
        Table& pending = table(screen);
        // Leaving the number cell by the keyboard already set the five amounts to zero.
        for (const char* amount : {"期首残高", "入金合計", "出金合計", "残高", "予算額"})
            EXPECT_EQ(pending.field(amount).asString(), "0") << amount;
        EXPECT_EQ(pending.field("現預金科目").isNull(), !c.cash);
        EXPECT_TRUE(editable(screen, row, 1));
        typeAt(screen, row, 1, "新科目");
        moveTo(screen, 0, 1);
        EXPECT_EQ(shown(screen, "科目番号"), c.cashScreen);
        press(screen, "戻　る");

        AccountMasterForm loans(AccountKind::Loan);
        EXPECT_EQ(shown(loans, "科目番号"), c.loanScreen);
        EXPECT_EQ(account(folder, QString(c.number).toInt(), "現預金科目").isNull(), !c.cash);
        EXPECT_EQ(account(folder, QString(c.number).toInt(), "期首残高").toLongLong(), 0);
    }
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(Accounts, AnAccountInUseKeepsItsNumberAndNameAndStays)
{
    // An opening balance of 10000 puts account 1 in use; account 3 starts with no opening balance
    // at all.
    setAccount(folder, 1, {{"期首残高", 10000}});
    setAccount(folder, 3, {{"期首残高", QVariant()}});
    TKamokuForm screen;
    click(screen, 0, 1);
    EXPECT_FALSE(editable(screen, 0, 0));
    EXPECT_FALSE(editable(screen, 0, 1));
    moveTo(screen, 0, 3);
    // An account in use cannot be deleted, so the list keeps all three.
    press(screen, "削　除");
    EXPECT_EQ(shown(screen, "科目番号"), QStringList({"1", "2", "3"}));

    click(screen, 2, 1);
    EXPECT_TRUE(editable(screen, 2, 1));
    EXPECT_EQ(table(screen).field("期首残高").asString(), "0") << "a click on a cash account settles its opening balance";
    answer = false;
    // The first delete is declined and the second accepted, which removes account 3.
    press(screen, "削　除");
    answer = true;
    press(screen, "削　除");
    EXPECT_EQ(shown(screen, "科目番号"), QStringList({"1", "2"}));
    // The two refusals to change an account in use come before the refused deletion and the two
    // confirmation prompts.
    EXPECT_EQ(texts(), QStringList({"　現在使用されている科目名及び科目番号は変更できません。　",
                                    "　現在使用されている科目名及び科目番号は変更できません。　",
                                    "　現在使用されている科目は削除できません。　", "　データを削除しますか。　",
                                    "　データを削除しますか。　"}));
}

TEST_F(Accounts, ClosingTheCashAccountsSettlesNamesAndBalances)
{
    setAccount(folder, 2, {{"科目名", "銀行預金"}, {"番号－名", "2 銀行預金"}});
    // Account 3 has no opening balance or balance, but has totals of 5000 in and 2000 out.
    setAccount(folder, 3, {{"期首残高", QVariant()}, {"入金合計", 5000}, {"出金合計", 2000}, {"残高", QVariant()}});
    TKamokuForm screen;
    moveTo(screen, 1, 1);
    typeAt(screen, 1, 1, "普通預金");
    press(screen, "戻　る");
    // Closing rebuilds each number-and-name field from the edited name, and gives account 3 an
    // opening balance of 0 and a balance of 0 + 5000 - 2000 = 3000.
    EXPECT_EQ(stored(folder + "/Kamoku.DBF", "番号－名").mid(0, 3), QStringList({"1 現金", "2 普通預金", "3 定期預金"}));
    EXPECT_EQ(account(folder, 3, "期首残高").toLongLong(), 0);
    EXPECT_EQ(account(folder, 3, "残高").toLongLong(), 3000);
}

TEST_F(Accounts, NoEmptyRecordIsLeftAfterAdding)
{
    const int before = accountCount();
    for (AccountKind kind : {AccountKind::Cash, AccountKind::Loan, AccountKind::Income, AccountKind::Expenditure}) {
        AccountMasterForm screen(kind);
        press(screen, "追　加");
        press(screen, "戻　る");
        EXPECT_EQ(accountCount(), before) << accountKind(kind).className;
    }
    // A click on the new row puts it into editing, so it is written, then removed on closing.
    TKamokuForm screen;
    press(screen, "追　加");
    click(screen, 3, 0);
    press(screen, "戻　る");
    EXPECT_EQ(accountCount(), before);
}

// Each case copies the template into its own folder, appends rows, runs RemoveEmptyAccount and
// counts how many added rows remain. A trailing row with no number, no name or only an ideographic
// space, and no opening balance, goes; a named row or one with an opening balance stays. In the
// case of three blank rows, one added row is still expected to remain.
TEST_F(Accounts, EmptyRecordRemovalTakesOnlyBlankRecordsAtTheEnd)
{
    struct Row {
        QVariant number;
        QString name;
        qint64 opening;
    };
    const struct {
        const char* what;
        QList<Row> added;
        int kept;
    } cases[] {
        {"no number", {{QVariant(), "x", 0}}, 0},
        {"no name", {{8, "", 0}}, 0},
        {"an ideographic space", {{8, "　", 0}}, 0},
        {"no number after no name", {{8, "", 0}, {QVariant(), "", 0}}, 0},
        {"a named account", {{8, "別段預金", 0}}, 1},
        {"in use without a name", {{8, "", 10000}}, 1},
        {"only the last two", {{8, "", 0}, {9, "", 0}, {QVariant(), "", 0}}, 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString chart = QString("chart%1").arg(n++);
        QDir(dir.path()).mkdir(chart);
        QFile::copy(dir.filePath("KAMOKU.DBF"), dir.filePath(chart + "/KAMOKU.DBF"));
        for (const Row& row : c.added)
            fill(chart + "/KAMOKU.DBF", {{row.number, row.name, QVariant(), row.opening}});
        // The template count is read from the untouched template each time.
        const int template_ = int(stored("KAMOKU.DBF", "科目番号").size());
        RemoveEmptyAccount(chart + "/KAMOKU.DBF");
        EXPECT_EQ(stored(chart + "/KAMOKU.DBF", "科目番号").size(), template_ + c.kept) << c.what;
    }
}

TEST_F(Accounts, RulesOfAnEditedAccount)
{
    const struct {
        QVariant number;
        QVariant markBefore;
        bool markAfter;
    } cases[] {{5, QVariant(), true}, {99, QVariant(), true}, {100, true, false}, {150, true, false},
                {0, true, true},      {QVariant(), true, true}};
    for (const auto& c : cases) {
        Table accounts(folder + "/Kamoku.DBF");
        accounts.append();
        accounts.field("科目番号").setValue(c.number);
        accounts.field("現預金科目").setValue(c.markBefore);
        accounts.field("出金合計").setValue(500);
        ApplyAccountRules(accounts);
        EXPECT_EQ(accounts.field("現預金科目").asBoolean(), c.markAfter) << c.number.toString().toStdString();
        EXPECT_EQ(accounts.field("期首残高").asString(), "0");
        EXPECT_EQ(accounts.field("出金合計").asString(), "500");
        // Cancelling drops the appended record, so the cases never see each other's rows.
        accounts.cancel();
    }
}

/*
 * Exercises the accounting-period workflow through the CashbookTest fixture: registering a period
 * from its entry screen, carrying balances forward, and opening, editing and deleting periods. It
 * also checks how the current period's accounts file is resolved. A test queues screen actions
 * with then<Form> and then runs a command or presses a menu button. The queued handler runs when
 * that screen opens. Afterwards the test inspects the shown messages, the KIKAN.DBF rows, the
 * period folders on disk and the session's current-period fields.
 */
#include "cashbookfixture.h"

#include "datagrid.h"
#include "dberror.h"
#include "kasumiwamenuform.h"
#include "kikanentryform.h"
#include "kikanopenform.h"
#include "periodcommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Adds two helpers: enter fills a period's name, start and end inputs by their labels and presses
// a button, and bytes reads a whole file.
class Periods : public CashbookTest {
protected:
    // The new-period screen filled in and pressed.
    static void enter(PeriodEntryForm& screen, const QString& name, const QString& start, const QString& end,
                      const QString& action)
    {
        // The end-date input is addressed by its tilde label alone.
        type(screen, "会計対象領域名", name);
        type(screen, "会計対象期間", start);
        type(screen, "～", end);
        press(screen, action);
    }

    // An unopenable file gives an empty array, so two missing files would compare equal.
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

// A name is the time as yyyyMMddHHmmss with every part zero-padded: 2021-12-31 23:05:09 gives
// 20211231230509, and midnight gives six trailing zeros.
TEST_F(Periods, FolderNamesAreFourteenDigitsOfLocalTime)
{
    const std::pair<QDateTime, const char*> cases[] {
        {QDateTime(QDate(2020, 4, 1), QTime(9, 30, 15)), "20200401093015"},
        {QDateTime(QDate(2021, 12, 31), QTime(23, 5, 9)), "20211231230509"},
        {QDateTime(QDate(2024, 1, 2), QTime(0, 0, 0)), "20240102000000"},
    };
    for (const auto& [at, name] : cases)
        EXPECT_EQ(PeriodFolderName(at), name);
}

TEST_F(Periods, RegisteringMakesAnOwnerOnlyFolderWithTheTemplateChart)
{
    // The handler runs inside NewPeriodCommand below, when the command shows this screen.
    then<TKikanRegiForm>([&](TKikanRegiForm& screen) {
        EXPECT_EQ(screen.windowTitle(), "vuriv かすみわ - 会計年新規作成");
        EXPECT_TRUE(labels(screen).contains("(例: ;令和２年度会計)"));
        EXPECT_TRUE(labels(screen).contains("(例: 2020/04/01 ～ 2021/03/31)"));
        expectEveryInputNamed(screen);
        enter(screen, "令和２年度会計", "2020/04/01", "2021/03/31", "登   録");
    });
    // The command returns Current only after the queued handler has pressed register.
    EXPECT_EQ(NewPeriodCommand(), PeriodChange::Current);
    EXPECT_EQ(texts(), QStringList {"　　会計年が新規に登録されました。　　"});

    Table periods("KIKAN.DBF");
    ASSERT_EQ(periods.recordCount(), 1);
    // The folder name is read back rather than predicted, because it comes from the clock at
    // registration.
    const QString folder = periods.field("フォルダ名").asString();
    EXPECT_EQ(periodFolders(), QStringList {folder});
    EXPECT_EQ(periods.field("会計領域名").asString(), "令和２年度会計");
    // Start and end share one stored field, joined by " - ".
    EXPECT_EQ(periods.field("期首－期末").asString(), "2020/04/01 - 2021/03/31");
    EXPECT_EQ(periods.field("更新日").asDate(), QDate::currentDate());
    const QFileInfo info(QDir(dir.path()).filePath(folder));
    // 0x0077 masks the group and other bits of Qt's permission flags, so only owner bits may
    // remain.
    EXPECT_EQ(info.permissions() & 0x0077, 0) << "period folders are owner-only";
    // The chart table and its index must both be byte copies of the files at the data folder root.
    for (const char* file : {"KAMOKU.DBF", "KAMOKU.MDX"})
        EXPECT_EQ(bytes(info.filePath() + "/" + file), bytes(QDir(dir.path()).filePath(file))) << file;

    const Session& s = session();
    EXPECT_EQ(QStringList({s.CurrentPeriodName, s.CurrentPeriodStart, s.CurrentPeriodEnd, s.CurrentPeriodFolder}),
              QStringList({"令和２年度会計", "2020/04/01", "2021/03/31", folder}));
    // The accounts file is relative to the data folder with a backslash separator, and
    // CurrentAccountsPath puts the data folder before it with the same separator.
    EXPECT_EQ(CurrentAccountsFile(), folder + "\\Kamoku.DBF");
    EXPECT_EQ(CurrentAccountsPath(), TablePath::dataFolder() + "\\" + folder + "\\Kamoku.DBF");
}

TEST_F(Periods, RefusedEntryMakesNoFolderAndASecondPressMakesOne)
{
    const struct {
        const char* name;
        const char* start;
        const char* end;
        // Any blank input gives the same message, while an impossible month (13) or day (February
        // 30) gives an error naming the start or end date field.
        const char* message;
    } cases[] {
        {"", "2020/04/01", "2021/03/31", "　３項目とも設定してください。　"},
        {"令和２年度", "", "2021/03/31", "　３項目とも設定してください。　"},
        {"令和２年度", "2020/04/01", "", "　３項目とも設定してください。　"},
        {"令和２年度", "2020/13/01", "2021/03/31", "フィールド「会計期首日」に日付でない値は保存できません: 2020/13/01"},
        {"令和２年度", "2020/04/01", "2021/02/30", "フィールド「会計期末日」に日付でない値は保存できません: 2021/02/30"},
    };
    for (const auto& c : cases) {
        // Cleared so that texts() holds only this case's message.
        messages.clear();
        bool registered = false;
        // The screen sets this flag through the reference only when registration succeeds.
        TKikanRegiForm screen(registered);
        enter(screen, c.name, c.start, c.end, "登   録");
        EXPECT_EQ(texts(), QStringList {c.message});
        EXPECT_TRUE(periodFolders().isEmpty()) << c.start;
        EXPECT_TRUE(Table("KIKAN.DBF").isEmpty());
    }

    bool registered = false;
    TKikanRegiForm screen(registered);
    // A malformed end date is refused first, so the second press proves a refusal leaves the form
    // usable.
    enter(screen, "令和２年度", "2020/04/01", "2020/04/3", "登   録");
    EXPECT_FALSE(registered);
    type(screen, "～", "2021/03/31");
    press(screen, "登   録");
    EXPECT_TRUE(registered);
    // One folder and one row: the refused first press made neither.
    EXPECT_EQ(periodFolders().size(), 1);
    EXPECT_EQ(Table("KIKAN.DBF").recordCount(), 1);
}

// With the template index removed the chart copy fails, so registration reports one error naming
// the missing file and leaves neither a folder nor a row.
TEST_F(Periods, AChartThatCannotBeCopiedRegistersNothing)
{
    QFile::remove(QDir(dir.path()).filePath("KAMOKU.MDX"));
    bool registered = false;
    TKikanRegiForm screen(registered);
    enter(screen, "令和２年度", "2020/04/01", "2021/03/31", "登   録");
    EXPECT_FALSE(registered);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, Messages::Kind::Error);
    EXPECT_TRUE(messages[0].second.contains("KAMOKU.MDX")) << messages[0].second.toStdString();
    EXPECT_TRUE(periodFolders().isEmpty());
    EXPECT_TRUE(Table("KIKAN.DBF").isEmpty());
}

// Back-to-back registrations can fall in one clock second and so share a timestamp name, yet each
// row must still get its own folder.
TEST_F(Periods, TwoPeriodsMadeWithinOneSecondGetTheirOwnFolders)
{
    for (const char* name : {"甲", "乙"}) {
        // RegisterPeriod is given a fresh table already on a newly appended record.
        Table periods("KIKAN.DBF");
        periods.append();
        RegisterPeriod(periods, {name, "2020/04/01", "2021/03/31"});
    }
    EXPECT_EQ(periodFolders().size(), 2);
    // The folder names stored in the rows must equal the folders on disk, so no row shares or
    // lacks one.
    EXPECT_EQ(stored("KIKAN.DBF", "フォルダ名"), periodFolders());
}

// With no period, the cash-book menu button first opens registration, and cancelling it opens
// nothing else and shows no message.
TEST_F(Periods, MainMenuEntryAsksForAPeriodFirstAndCancellingReturns)
{
    TKasumiwaMenuForm menu;
    then<TKikanRegiForm>([](TKikanRegiForm& screen) { press(screen, "取   消"); });
    press(menu, "現預金出納帳");
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_TRUE(Table("KIKAN.DBF").isEmpty());

    then<TKikanRegiForm>([](TKikanRegiForm& screen) {
        enter(screen, "令和２年度", "2020/04/01", "2021/03/31", "登   録");
    });
    // Opens registration again and, after the period is registered, the cash-book menu.
    press(menu, "現預金出納帳");
    // With a period, the cash book opens straight away.
    press(menu, "現預金出納帳");
    // The forms opened, in order: the cancelled and the used registration screens, then the
    // cash-book menu from the second and third presses.
    EXPECT_EQ(opened, QStringList({"TKikanRegiForm", "TKikanRegiForm", "TSuitoMenuForm", "TSuitoMenuForm"}));
    EXPECT_EQ(texts(), QStringList({"　　会計年が新規に登録されました。　　"}));
}

// After registration the current period is the one with the latest start, so registering
// 2020/04/01 leaves the 2021/04/01 period current.
TEST_F(Periods, TheLatestPeriodIsTheOneThatStartsLast)
{
    // The seeded period's folder is the given name.
    addPeriod("令和３年度", "2021/04/01", "2022/03/31", "20210401090000");
    then<TKikanRegiForm>([](TKikanRegiForm& screen) {
        enter(screen, "令和２年度", "2020/04/01", "2021/03/31", "登   録");
    });
    EXPECT_EQ(NewPeriodCommand(), PeriodChange::Current);
    EXPECT_EQ(session().CurrentPeriodName, "令和３年度");
    EXPECT_EQ(session().CurrentPeriodFolder, "20210401090000");
}

// Carry forward needs a current period. With one, it creates the entered period and seeds the new
// chart from the old one, while the old chart stays as it was.
TEST_F(Periods, CarryingForwardKeepsCashBalancesAndClearsTheRest)
{
    // Refused with a message when no period exists.
    EXPECT_EQ(CarryForwardCommand(), PeriodChange::None);
    EXPECT_EQ(texts(), QStringList {"  先に会計年(領域)を設定してください。  "});
    messages.clear();

    // The current period is this one, as the screen labels below confirm.
    const Period old = addPeriod("令和２年度", "2020/04/01", "2021/03/31", "20200401090000");
    addPeriod("令和元年度", "2019/04/01", "2020/03/31", "20190401090000");
    // Account 1 closes at 120000 = 100000 + 50000 − 30000.
    setAccount(old.folder, 1, {{"期首残高", 100000}, {"入金合計", 50000}, {"出金合計", 30000}, {"残高", 120000},
                               {"予算額", 90000}});
    // Only account 1 carries its closing balance. Account 201 (closing −50000), account 1002
    // (closing 7000) and the untouched account 2 all start at zero.
    setAccount(old.folder, 201, {{"出金合計", 50000}, {"残高", -50000}, {"予算額", 60000}});
    setAccount(old.folder, 1002, {{"期首残高", 7000}, {"残高", 7000}});

    then<TKikanNextForm>([](TKikanNextForm& screen) {
        EXPECT_EQ(screen.windowTitle(), "vuriv かすみわ - 次年度繰越処理");
        EXPECT_TRUE(labels(screen).contains("(本年領域名: 令和２年度)"));
        EXPECT_TRUE(labels(screen).contains("(本年期間  : 2020/04/01 ～ 2021/03/31)"));
        enter(screen, "令和３年度", "2021/04/01", "2022/03/31", "実　　行");
    });
    EXPECT_EQ(CarryForwardCommand(), PeriodChange::Current);
    EXPECT_EQ(texts(), QStringList {"　　次年度会計処理が完了しました。　　"});
    const QString folder = session().CurrentPeriodFolder;
    EXPECT_EQ(session().CurrentPeriodName, "令和３年度");

    const struct {
        int number;
        qint64 opening;
        qint64 balance;
    } cases[] {{1, 120000, 120000}, {2, 0, 0}, {201, 0, 0}, {1002, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(account(folder, c.number, "期首残高").toLongLong(), c.opening) << c.number;
        EXPECT_EQ(account(folder, c.number, "残高").toLongLong(), c.balance) << c.number;
        // Receipts, payments and budget start every listed account at zero.
        for (const char* zero : {"入金合計", "出金合計", "予算額"})
            EXPECT_EQ(account(folder, c.number, zero).toLongLong(), 0) << c.number << zero;
    }
    // The year carried from keeps its own chart.
    EXPECT_EQ(account(old.folder, 201, "残高").toLongLong(), -50000);
}

// With no periods, pressing open gives a plain message and returns None. With two, the grid lists
// them in stored order, and opening row 0 makes that period current.
TEST_F(Periods, OpeningAPeriodMakesItCurrent)
{
    then<TKikanOpenForm>([](TKikanOpenForm& screen) { press(screen, "開　く"); });
    EXPECT_EQ(OpenPeriodCommand(), PeriodChange::None);
    EXPECT_EQ(texts(), QStringList {"  会計領域名が選択されていません。  "});
    // Plain kind, unlike the error kind in the failed-copy test.
    EXPECT_EQ(messages[0].first, Messages::Kind::Plain);

    addPeriod("令和２年度", "2020/04/01", "2021/03/31", "20200401090000");
    addPeriod("令和元年度", "2019/04/01", "2020/03/31", "20190401090000");
    then<TKikanOpenForm>([](TKikanOpenForm& screen) {
        EXPECT_EQ(screen.windowTitle(), "vuriv かすみわ - 会計年開く");
        EXPECT_EQ(shown(screen, "会計領域名"), QStringList({"令和２年度", "令和元年度"}));
        // The cursor starts on the last stored row, not on the latest-starting period.
        EXPECT_EQ(grid(screen)->currentIndex().row(), 1) << "the cursor starts on the last period";
        grid(screen)->selectRow(0);
        press(screen, "開　く");
    });
    EXPECT_EQ(OpenPeriodCommand(), PeriodChange::Current);
    EXPECT_EQ(session().CurrentPeriodFolder, "20200401090000");
    EXPECT_EQ(session().CurrentPeriodStart, "2020/04/01");
}

// The grid is read-only until the edit button is pressed. On return, the session takes the current
// period's new name and end date but keeps its folder, while the stored range column keeps its old
// text.
TEST_F(Periods, EditingKeepsTheCurrentPeriodWithItsNewNameAndDays)
{
    addPeriod("令和２年度", "2020/04/01", "2021/03/31", "20200401090000");
    // The earlier period is made current, so grid row 1 is the current one.
    MakeCurrent(addPeriod("令和元年度", "2019/04/01", "2020/03/31", "20190401090000"));
    then<TKikanOpenForm>([](TKikanOpenForm& screen) {
        QAbstractItemModel* model = grid(screen)->model();
        EXPECT_EQ(grid(screen)->editTriggers(), QAbstractItemView::NoEditTriggers);
        press(screen, "編　集");
        EXPECT_NE(grid(screen)->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Column 0 holds the name and column 2 the end date, both edited through the model.
        model->setData(model->index(1, 0), "平成３１年度", Qt::EditRole);
        model->setData(model->index(1, 2), "2020/04/30", Qt::EditRole);
        press(screen, "戻　る");
    });
    EXPECT_EQ(OpenPeriodCommand(), PeriodChange::Current);
    // Returning from an edit shows a caution message.
    EXPECT_EQ(texts(), QStringList {"  会計領域の編集は十分注意して行ってください。  "});
    EXPECT_EQ(session().CurrentPeriodName, "平成３１年度");
    EXPECT_EQ(session().CurrentPeriodEnd, "2020/04/30");
    EXPECT_EQ(session().CurrentPeriodFolder, "20190401090000");
    EXPECT_EQ(stored("KIKAN.DBF", "期首－期末"), QStringList({"2020/04/01 - 2021/03/31", "2019/04/01 - 2020/03/31"}));
}

// After confirmation, deleting a period removes its row and the journal entries dated within its
// range. Both end days are included, for any account. The period's folder and the other period's
// chart stay.
TEST_F(Periods, DeletingRemovesTheRangesEntriesAndKeepsTheFolder)
{
    const Period earlier = addPeriod("令和元年度", "2019/04/01", "2020/03/31", "20190401090000");
    const Period later = addPeriod("重複期間", "2020/01/01", "2020/12/31", "20200101090000");
    setAccount(later.folder, 1, {{"残高", 5000}});
    addEntry(1, "2019/04/01", 1, 201, 1000, 0);   // the first day
    addEntry(2, "2020/02/01", 1, 201, 2000, 0);   // both periods
    addEntry(3, "2020/03/31", 2, 301, 0, 3000);   // the last day, another account
    addEntry(4, "2020/04/01", 1, 201, 4000, 0);   // the later period only
    addEntry(5, "2019/03/31", 1, 201, 5000, 0);   // before both

    // answer is the reply to the confirmation: declining deletes nothing and returns None.
    answer = false;
    then<TKikanOpenForm>([](TKikanOpenForm& screen) {
        grid(screen)->selectRow(0);
        press(screen, "削　除");
    });
    EXPECT_EQ(OpenPeriodCommand(), PeriodChange::None);
    EXPECT_EQ(stored("SHIWAKE.DBF", "仕訳番号").size(), 5);

    answer = true;
    then<TKikanOpenForm>([](TKikanOpenForm& screen) {
        grid(screen)->selectRow(0);
        press(screen, "削　除");
    });
    EXPECT_EQ(OpenPeriodCommand(), PeriodChange::Current);
    EXPECT_EQ(texts().last(), "　選択した会計年を、当該年の出納データと共に削除しますか。　");
    // Entries 1–3 fall within 2019/04/01–2020/03/31 and go, including entry 2, which the
    // overlapping period also covers. Entry 4 is after the range and entry 5 before it.
    EXPECT_EQ(stored("SHIWAKE.DBF", "仕訳番号"), QStringList({"4", "5"}));
    EXPECT_EQ(stored("KIKAN.DBF", "会計領域名"), QStringList {"重複期間"});
    EXPECT_TRUE(QFileInfo::exists(QDir(dir.path()).filePath(earlier.folder + "/KAMOKU.DBF")));
    EXPECT_EQ(account(later.folder, 1, "残高").toLongLong(), 5000);
    // The remaining period becomes current.
    EXPECT_EQ(session().CurrentPeriodName, "重複期間");

    // With the last period gone, none is current.
    then<TKikanOpenForm>([](TKikanOpenForm& screen) { press(screen, "削　除"); });
    // No row is selected, yet the only period is deleted, NoPeriod is returned and the session's
    // period fields are emptied.
    EXPECT_EQ(OpenPeriodCommand(), PeriodChange::NoPeriod);
    EXPECT_TRUE(session().CurrentPeriodFolder.isEmpty());
    EXPECT_TRUE(session().CurrentPeriodName.isEmpty());
}

// An empty current folder, or one that is not a single plain name (a dot-dot, a slash path or a
// backslash path), makes CurrentAccountsFile throw DbError. For a bad name, the message quotes
// that name.
TEST_F(Periods, TheAccountsFileIsAPlainFolderOfTheCurrentPeriod)
{
    const std::pair<const char*, const char*> cases[] {
        {"", "  先に会計年(領域)を設定してください。  "},
        {"..", "会計年のフォルダ名「..」が正しくありません。"},
        {"../other", "会計年のフォルダ名「../other」が正しくありません。"},
        {"a\\b", "会計年のフォルダ名「a\\b」が正しくありません。"},
    };
    for (const auto& [folder, message] : cases) {
        session().CurrentPeriodFolder = folder;
        try {
            CurrentAccountsFile();
            // Reached only if no exception was thrown.
            ADD_FAILURE() << folder;
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), message);
        }
    }
}

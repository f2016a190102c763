/*
 * Exercises the cash-book reports against a period made current before each test, either through
 * their menu commands and dialogs or by building a report form for a fixed day range. preview
 * queues two handlers in the order the screens open: one fills the print dialog's range and
 * presses preview, and the other keeps the previewed document. It then runs the command, and when
 * the dialog refuses, no preview opens and the queue is emptied. Account totals are seeded with
 * setAccount and journal rows with entry, whose 摘要 of "摘要" plus the number lets a test find each
 * row in a page's texts. Most checks read the texts that follow a label on a page.
 */
#include "cashbookfixture.h"

#include "accountingreports.h"
#include "cashreports.h"
#include "datagrid.h"
#include "reportpreview.h"
#include "reporttest.h"
#include "repprintmsgform.h"
#include "suitomenuform.h"
#include "yosanregiform.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

namespace {

class CashReports : public CashbookTest {
protected:
    void SetUp() override
    {
        CashbookTest::SetUp();
        // The period is made current so the menu commands below find it; its name appears in
        // dialog labels and report titles.
        MakeCurrent(addPeriod("令和２年度", "2020/04/01", "2021/03/31", folder));
    }

    // An entry with the accounts' names, as the journal writes it.
    static void entry(qint64 number, const QString& day, int own, int counter, qint64 in, qint64 out,
                      const QString& party = {})
    {
        // Columns in the order the journal table holds them here: number, day, own account and its
        // name, counter account and its name, party, in, out and 摘要; entry 3 gets the 摘要 "摘要3".
        fill("SHIWAKE.DBF", {{number, day, own, name(own), counter, name(counter), party, in, out, "摘要" + QString::number(number)}});
    }
    static QString name(int account)
    {
        // Accounts outside the map get an empty name, e.g. 202.
        return QMap<int, QString> {{1, "現金"}, {2, "普通預金"}, {201, "護持会費収入"}, {301, "人件費"}}.value(account);
    }

    // The document the dialog the menu item opens previews, or none when it refused.
    std::optional<ReportDocument> preview(void (*menuItem)(), const QString& from = {}, const QString& to = {})
    {
        std::optional<ReportDocument> shown;
        // The print dialog opens first, so its handler is queued before the preview's.
        then<CashReportPrintForm>([&](CashReportPrintForm& dialog) {
            // With no range given the dialog keeps the days it opens with.
            if (!from.isEmpty()) {
                type(dialog, "印刷対象期間　：", from);
                type(dialog, "～", to);
            }
            press(dialog, "プレビュー");
        });
        // Any other dialog reaching this handler leaves shown empty, so preview reports a refusal.
        drivers.push_back([&](QDialog& screen) {
            if (auto* preview = qobject_cast<ReportPreview*>(&screen))
                shown = preview->document();
        });
        menuItem();
        if (!shown)
            drivers.clear();   // no preview: its driver stays unused
        return shown;
    }

    // The texts of every page, one list a page.
    static QList<QStringList> pageTexts(const ReportDocument& document)
    {
        QList<QStringList> pages;
        for (const ReportPage& page : document.pages)
            pages << Texts(page);
        return pages;
    }

    // The 14-digit folder the period's chart is kept in; setAccount and the Kamoku.DBF paths below
    // use it.
    const QString folder = "20200401090000";
};

} // namespace

TEST_F(CashReports, StatementSumsIncomeWithLoansAndBroughtForward)
{
    // Income accounts count their 出金合計 as actual and expenditure accounts their 入金合計, as the
    // expectations need: 300,000 + 200,000 + 100,000 from accounts 201, 202 and 101, plus the
    // opening balances 150,000 + 50,000 of accounts 1 and 2, give the income of 800,000.
    setAccount(folder, 201, {{"出金合計", 300000}, {"予算額", 350000}});
    setAccount(folder, 202, {{"出金合計", 200000}});
    setAccount(folder, 101, {{"出金合計", 100000}});
    // Account 1's 入金合計 enters no sum; only its 期首残高 does, as part of the 前年度繰越金 row's 200,000.
    setAccount(folder, 1, {{"期首残高", 150000}, {"入金合計", 500000}});
    setAccount(folder, 2, {{"期首残高", 50000}});
    // Accounts 1001 and 1002 carry only budgets: they fill the budget column of the 借入金収入 and
    // 前年度繰越金 rows, whose actuals come from account 101 and the opening balances; 350,000 + 100,000
    // + 200,000 = 650,000.
    setAccount(folder, 1001, {{"予算額", 100000}});
    setAccount(folder, 1002, {{"予算額", 200000}});
    setAccount(folder, 301, {{"入金合計", 120000}, {"予算額", 100000}});
    setAccount(folder, 302, {{"入金合計", 30000}, {"予算額", 80000}});

    Table accounts(folder + "/Kamoku.DBF");
    // The sums are read straight from the chart, without any dialog.
    const StatementSums sums = SumStatement(accounts);
    // Differences are actual minus budget, 800,000 − 650,000 = 150,000 and 150,000 − 180,000 =
    // −30,000; the balance is income actual minus expenditure actual, 800,000 − 150,000 = 650,000.
    const struct {
        const char* what;
        qint64 value;
        qint64 expected;
    } cases[] {
        {"income actual", sums.incomeActual, 800000},     {"income budget", sums.incomeBudget, 650000},
        {"income difference", sums.incomeDifference(), 150000}, {"expenditure actual", sums.expenditureActual, 150000},
        {"expenditure budget", sums.expenditureBudget, 180000}, {"expenditure difference", sums.expenditureDifference(), -30000},
        {"balance", sums.balance(), 650000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.what;

    const ReportDocument statement = *preview(PrintStatement);
    ASSERT_EQ(statement.pages.size(), 1);
    const QStringList texts = Texts(statement.pages[0]);
    // Gives the n texts after the first occurrence of label; a statement row reads budget, actual,
    // difference, e.g. 350,000, 300,000 and −50,000 for account 201.
    const auto after = [&texts](const QString& label, int n) { return texts.mid(texts.indexOf(label) + 1, n); };
    EXPECT_TRUE(texts.contains("令和２年度  収支計算書"));
    EXPECT_EQ(after("収入金額", 1), QStringList {"800,000"});
    EXPECT_EQ(after("支出金額", 1), QStringList {"150,000"});
    EXPECT_EQ(after("差引残高", 1), QStringList {"650,000"});
    EXPECT_EQ(after("護持会費収入", 3), (QStringList {"350,000", "300,000", "-50,000"}));
    EXPECT_EQ(after("借入金収入", 3), (QStringList {"100,000", "100,000", "0"}));
    EXPECT_EQ(after("前年度繰越金", 3), (QStringList {"200,000", "200,000", "0"}));
    EXPECT_EQ(after("人件費", 3), (QStringList {"100,000", "120,000", "20,000"}));
    // Two 合計 rows: the first sums income, the last expenditure (100,000 + 80,000 budget, 120,000 +
    // 30,000 actual).
    EXPECT_EQ(texts.count("合　計"), 2);
    EXPECT_EQ(after("合　計", 3), (QStringList {"650,000", "800,000", "150,000"}));
    EXPECT_EQ(texts.mid(texts.lastIndexOf("合　計") + 1, 3), (QStringList {"180,000", "150,000", "-30,000"}));
}

TEST_F(CashReports, DaysOutsideThePeriodOrReversedAreRefused)
{
    // One entry inside the period gives an accepted range a row to print.
    entry(1, "2020/04/01", 1, 201, 1000, 0);
    const struct {
        const char* from;
        const char* to;
        bool printed;
    } cases[] {
        {"2020/04/01", "2021/03/31", true},  {"2020/04/01", "2020/04/01", true}, {"2020/03/31", "2021/03/31", false},
        {"2020/04/01", "2021/04/01", false}, {"2020/05/02", "2020/05/01", false},
    };
    // A range is accepted only when both days lie between the period's first and last day and the
    // first is not after the second; a day outside at either end, or a reversed pair, is refused
    // with the same message.
    for (const auto& c : cases) {
        // Cleared per case so texts() holds only this case's message.
        messages.clear();
        const bool printed = preview(PrintCashBookByDate, c.from, c.to).has_value();
        EXPECT_EQ(printed, c.printed) << c.from << " - " << c.to;
        EXPECT_EQ(texts(), printed ? QStringList {} : QStringList {"  日付は対象領域の範囲内で設定してください。  "});
        // The by-account dialog applies the same checks.
        EXPECT_EQ(preview(PrintCashBookByAccount, c.from, c.to).has_value(), c.printed) << c.from << " - " << c.to;
    }

    messages.clear();
    // A day that does not parse is refused with an error naming the text.
    EXPECT_FALSE(preview(PrintCashBookByAccount, "2020/13/01", "2021/03/31"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], std::make_pair(Messages::Kind::Error, QString("'2020/13/01' は日付ではありません")));
}

TEST_F(CashReports, DialogsShowThePeriodAndTheirReportsName)
{
    // The two cash-book dialogs show the range with a 当該期間最大幅 prefix, the other three the bare
    // range.
    const struct {
        std::function<void()> open;
        const char* caption;
        const char* period;
    } cases[] {
        {PrintCashBookByDate, "vuriv かすみわ - 現預金出納帳(日付順)　印刷", "(当該期間最大幅: 2020/04/01 ～ 2021/03/31)"},
        {PrintCashBookByAccount, "vuriv かすみわ - 現預金出納帳(科目別)　印刷", "(当該期間最大幅: 2020/04/01 ～ 2021/03/31)"},
        {PrintJournalByAccount, "vuriv かすみわ - 科目別仕訳帳　印刷", "2020/04/01 ～ 2021/03/31"},
        {PrintTotalsByAccount, "vuriv かすみわ - 科目別集計表　印刷", "2020/04/01 ～ 2021/03/31"},
        {PrintStatement, "vuriv かすみわ - 収支計算書　印刷", "2020/04/01 ～ 2021/03/31"},
    };
    for (const auto& c : cases) {
        drivers.push_back([&c](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), c.caption);
            EXPECT_TRUE(labels(dialog).contains("令和２年度"));
            EXPECT_TRUE(labels(dialog).contains(c.period)) << c.caption;
            expectEveryInputNamed(dialog);
            // Closing with 戻る prints nothing, so no preview handler is queued.
            press(dialog, "戻　　る");
        });
        c.open();
    }

    // Without a current period the statement and budget commands each show the no-period text and
    // open no dialog.
    ClearCurrentPeriod();
    PrintStatement();
    OpenBudget();
    EXPECT_EQ(texts(), (QStringList {NoPeriodText(), NoPeriodText()}));
}

TEST_F(CashReports, TheJournalsMenusOpenTheDialogsAndTheBudget)
{
    TSuitoMenuForm journal;
    QStringList captions;
    for (QAction* top : journal.findChild<QMenuBar*>()->actions()) {
        // Only the print menu and the budget item are walked.
        if (top->text() != "印 刷(&P)" && top->text() != "予算書作成(&Y)")
            continue;
        // The budget item has no submenu, so it is triggered itself.
        for (QAction* item : top->menu() ? top->menu()->actions() : QList<QAction*> {top}) {
            drivers.push_back([&captions](QDialog& screen) { captions << screen.windowTitle(); });
            item->trigger();
        }
    }
    // Five print dialogs in menu order, then the budget screen.
    EXPECT_EQ(captions, (QStringList {"vuriv かすみわ - 現預金出納帳(日付順)　印刷", "vuriv かすみわ - 現預金出納帳(科目別)　印刷",
                                      "vuriv かすみわ - 科目別仕訳帳　印刷", "vuriv かすみわ - 科目別集計表　印刷",
                                      "vuriv かすみわ - 収支計算書　印刷", "vuriv かすみわ - 予算書作成"}));
}

TEST_F(CashReports, OneDayRangePrintsOnlyThatDaysEntries)
{
    // Entries 2 and 4 fall on other days, and entry 3 on the same day in account 2.
    entry(1, "2020/04/01", 1, 201, 1000, 0);
    entry(2, "2020/04/02", 1, 201, 2000, 0);
    entry(3, "2020/04/01", 2, 201, 3000, 0);
    entry(4, "2021/04/01", 1, 201, 4000, 0);
    const ReportDays day {QDate(2020, 4, 1), QDate(2020, 4, 1)};

    // value(0, …) yields an empty A4 page when nothing is printed, so the contains checks fail
    // instead of indexing out of range.
    const QStringList byDate = Texts(TRepSuito1Form(day).document().pages.value(0, ReportPage(Paper::A4Mm)));
    EXPECT_TRUE(byDate.contains("摘要1"));
    EXPECT_TRUE(byDate.contains("摘要3"));
    EXPECT_FALSE(byDate.contains("摘要2"));
    EXPECT_FALSE(byDate.contains("摘要4"));
    // The day's total is 1,000 + 3,000 in across both accounts, and nothing out.
    EXPECT_EQ(byDate.mid(byDate.indexOf("合　計") + 1, 2), (QStringList {"4,000", "0"}));

    const ReportDocument byAccount = TRepSuito2Form(day).document();
    // One page per cash account with rows, each counting its own rows in the footer.
    ASSERT_EQ(byAccount.pages.size(), 2);
    EXPECT_TRUE(pageTexts(byAccount)[0].contains("1  現金"));
    EXPECT_TRUE(pageTexts(byAccount)[0].contains("（データ数：1件）"));
    EXPECT_TRUE(pageTexts(byAccount)[1].contains("2  普通預金"));
    EXPECT_FALSE(pageTexts(byAccount)[0].contains("摘要2"));
}

TEST_F(CashReports, RunningBalanceStartsAgainWithEachAccount)
{
    // Stored totals match the entries below: 100,000 + 30,000 − 5,000 = 125,000 for account 1, and
    // 500,000 + 1,000 for account 2.
    setAccount(folder, 1, {{"期首残高", 100000}, {"入金合計", 30000}, {"出金合計", 5000}, {"残高", 125000}});
    setAccount(folder, 2, {{"期首残高", 500000}, {"入金合計", 1000}, {"残高", 501000}});
    entry(1, "2020/04/03", 1, 201, 30000, 0, "山田太郎");
    entry(2, "2020/04/05", 2, 201, 1000, 0);
    // Stored last but dated between the other two; account 1's page lists it after entry 1 by day.
    entry(3, "2020/04/04", 1, 301, 0, 5000);

    const ReportDocument journal = *preview(PrintJournalByAccount);
    ASSERT_EQ(journal.pages.size(), 2);
    const QList<QStringList> pages = pageTexts(journal);
    const struct {
        int page;
        const char* account;
        QStringList afterOpening;   // 期首残 and its amount, then the rows' days and balances
        QStringList total;
    } cases[] {
        {0, "1  現金", {"100,000"}, {"30,000", "5,000", "125,000", "（データ数：2件）"}},
        {1, "2  普通預金", {"500,000"}, {"1,000", "0", "501,000", "（データ数：1件）"}},
    };
    for (const auto& c : cases) {
        const QStringList& texts = pages[c.page];
        EXPECT_TRUE(texts.contains(c.account)) << c.account;
        // The total row reads in, out, balance and the row count.
        EXPECT_EQ(texts.mid(texts.indexOf("期首残") + 1, 1), c.afterOpening) << c.account;
        EXPECT_EQ(texts.mid(texts.indexOf("合　計") + 1, 4), c.total) << c.account;
    }
    // Rows in date order with the balance after each: 130,000 then 125,000; account 2 from its own.
    EXPECT_EQ(pages[0].mid(pages[0].indexOf("2020/04/03") + 1, 4),
              (QStringList {"201", "護持会費収入", "30,000", "130,000"}));
    // A row reads the counter account's number and name, the amount and the running balance.
    EXPECT_EQ(pages[0].mid(pages[0].indexOf("2020/04/04") + 1, 4), (QStringList {"301", "人件費", "5,000", "125,000"}));
    EXPECT_TRUE(pages[0].contains("山田太郎"));
    EXPECT_EQ(pages[1].mid(pages[1].indexOf("2020/04/05") + 1, 4),
              (QStringList {"201", "護持会費収入", "1,000", "501,000"}));
}

TEST_F(CashReports, AJournalWithoutEntriesPrintsTheNote)
{
    entry(1, "2019/04/01", 1, 201, 1000, 0);   // before the period
    for (const ReportDocument& document :
         {TRepSuito2Form({QDate(2020, 4, 1), QDate(2021, 3, 31)}).document(),
          TRepShiwake1Form({QDate(2020, 4, 1), QDate(2021, 3, 31)}).document()}) {
        ASSERT_EQ(document.pages.size(), 1);
        const ReportPage& page = document.pages[0];
        EXPECT_TRUE(Texts(page).contains("該当するデータがありません。")) << document.title.toStdString();
        // The note replaces the table entirely: no column heading and no ruled lines.
        EXPECT_FALSE(Texts(page).contains("日　付"));
        for (const ReportItem& item : page.items())
            EXPECT_FALSE(std::holds_alternative<LineItem>(item)) << document.title.toStdString();
    }
}

TEST_F(CashReports, TotalsGroupAccountsByKind)
{
    // Account 2 has no opening balance; its in and out add 20,000 and 5,000 to the asset section.
    setAccount(folder, 1, {{"期首残高", 100000}, {"入金合計", 80000}, {"出金合計", 30000}, {"残高", 150000}});
    setAccount(folder, 2, {{"入金合計", 20000}, {"出金合計", 5000}, {"残高", 15000}});
    setAccount(folder, 201, {{"出金合計", 80000}, {"残高", -80000}});
    {
        Table accounts(folder + "/Kamoku.DBF");
        ASSERT_TRUE(accounts.locate("科目番号", 101));
        accounts.deleteRecord();
    }
    const QStringList texts = Texts(preview(PrintTotalsByAccount)->pages.value(0, ReportPage(Paper::A4Mm)));
    EXPECT_TRUE(texts.contains("口座(資産)の部"));
    EXPECT_FALSE(texts.contains("負債の部"));
    EXPECT_LT(texts.indexOf("収入の部"), texts.indexOf("支出の部"));
    // The asset section's total sums both cash accounts: openings 100,000, in 80,000 + 20,000, out
    // 30,000 + 5,000, balance 150,000 + 15,000.
    EXPECT_EQ(texts.mid(texts.indexOf("合　計") + 1, 4), (QStringList {"100,000", "100,000", "35,000", "165,000"}));
    // The year's difference is in minus out, 100,000 − 35,000, without the opening balances.
    EXPECT_EQ(texts.mid(texts.indexOf("当年度収支差額") + 1, 2), (QStringList {"65,000", "(前年度繰越金は含まない)"}));
}

TEST_F(CashReports, BudgetIsTypedIntoTwoGridsAndPrintedWithDottedRules)
{
    // The budget screen opens first and its preview second, so their handlers are queued in that
    // order.
    then<TYosanRegiForm>([](TYosanRegiForm& screen) {
        EXPECT_EQ(screen.windowTitle(), "vuriv かすみわ - 予算書作成");
        EXPECT_TRUE(labels(screen).contains("令和２年度 予算書作成"));
        const QList<DataGrid*> grids = screen.findChildren<DataGrid*>();
        ASSERT_EQ(grids.size(), 2);
        const auto numbers = [](DataGrid* grid) {
            QStringList shown;
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                shown << grid->model()->index(row, 0).data().toString();
            return shown;
        };
        // Income rows are 201–204 and the budget-only 1001 and 1002; expenditure rows are 301–307.
        EXPECT_EQ(numbers(grids[0]), (QStringList {"201", "202", "203", "204", "1001", "1002"}));
        EXPECT_EQ(numbers(grids[1]), (QStringList {"301", "302", "303", "304", "305", "306", "307"}));
        QAbstractItemModel* income = grids[0]->model();
        // Column 1 is read-only; column 2, the budget, is editable and coloured.
        EXPECT_FALSE(income->flags(income->index(0, 1)) & Qt::ItemIsEditable);
        EXPECT_TRUE(income->flags(income->index(0, 2)) & Qt::ItemIsEditable);
        EXPECT_TRUE(income->index(0, 2).data(Qt::BackgroundRole).isValid());
        // Typing into a grid writes 予算額 to the chart, which the account checks after OpenBudget
        // confirm.
        ASSERT_TRUE(income->setData(income->index(0, 2), "500000", Qt::EditRole));
        QAbstractItemModel* expenditure = grids[1]->model();
        ASSERT_TRUE(expenditure->setData(expenditure->index(1, 2), "120000", Qt::EditRole));
        press(screen, "プレビュー");
    });
    std::optional<ReportDocument> sheet;
    drivers.push_back([&sheet](QDialog& screen) { sheet = qobject_cast<ReportPreview*>(&screen)->document(); });
    OpenBudget();
    EXPECT_EQ(account(folder, 201, "予算額").toLongLong(), 500000);
    EXPECT_EQ(account(folder, 302, "予算額").toLongLong(), 120000);

    ASSERT_TRUE(sheet);
    const ReportPage& page = sheet->pages.value(0, ReportPage(Paper::A4Mm));
    const QStringList texts = Texts(page);
    EXPECT_TRUE(texts.contains("令和２年度  予算書"));
    EXPECT_EQ(texts.mid(texts.indexOf("収入金額") + 1, 1), QStringList {"500,000"});
    // Income 500,000 less expenditure 120,000, which requires every other budget to be zero.
    EXPECT_EQ(texts.mid(texts.indexOf("差引残高") + 1, 1), QStringList {"380,000"});
    int dotted = 0;
    for (const ReportItem& item : page.items())
        if (const auto* line = std::get_if<LineItem>(&item); line && line->pen.style == Qt::DotLine)
            ++dotted;
    EXPECT_EQ(dotted, 6);   // between the seven expenditure rows
}

TEST_F(CashReports, EveryReportKeepsItsTextsApartAndOnTheSheet)
{
    // A ten-digit opening balance puts the widest amounts into their columns.
    setAccount(folder, 1, {{"期首残高", 1234567890}, {"入金合計", 30000}, {"残高", 1234597890}});
    // Sixty entries over days 1–28 (1 + i % 28), alternating accounts 1 and 2; every third is a
    // transfer to account 2 with an out amount, and each carries a long party name.
    for (int i = 1; i <= 60; ++i)
        entry(i, QString("2020/04/%1").arg(1 + i % 28, 2, 10, QChar('0')), 1 + i % 2, i % 3 ? 201 : 2, 123456789,
              i % 3 ? 0 : 98765, "相手先の名前がとても長い株式会社");
    const ReportDays period {QDate(2020, 4, 1), QDate(2021, 3, 31)};
    const std::pair<const char*, ReportDocument> documents[] {
        {"by date", TRepSuito1Form(period).document()},        {"by account", TRepSuito2Form(period).document()},
        {"journal", TRepShiwake1Form(period).document()},      {"totals", TRepShukei1Form(period).document()},
        {"statement", TRepKeisansho1Form(period).document()}, {"budget", TRepYosan1Form().document()},
    };
    for (const auto& [name, document] : documents)
        for (const ReportPage& page : document.pages) {
            // The by-date cash book is landscape A4, every other report portrait A4.
            EXPECT_EQ(page.sizeMm(), QString(name) == "by date" ? QSizeF(297, 210) : QSizeF(210, 297)) << name;
            ExpectNothingLostOrOverlapping(page, name);
        }
    // Sixty rows overflow the by-date cash book onto three or more pages.
    EXPECT_GE(documents[0].second.pages.size(), 3);
    // Every page of a long account repeats its heading.
    for (const QStringList& texts : pageTexts(documents[2].second))
        EXPECT_TRUE(texts.contains("日　付") && (texts.contains("1  現金") || texts.contains("2  普通預金")));
}

TEST_F(CashReports, AChartInAFolderWhoseNameHoldsAQuoteIsRead)
{
    // A double quote in the data folder's name checks that the chart's path is read as given.
    const QString data = QDir(dir.path()).filePath("寺\"データ");
    buildDataFolder(data);
    TablePath::setDataFolder(data);
    session().DataFolder = data;
    QDir(data).mkdir(folder);
    // The period folder gets the data folder's chart and its index.
    for (const char* file : {"KAMOKU.DBF", "KAMOKU.MDX"})
        QFile::copy(QDir(data).filePath(file), QDir(data).filePath(folder + "/" + file));
    setAccount(folder, 1, {{"期首残高", 7000}});
    entry(1, "2020/04/01", 1, 201, 1000, 0);
    const QStringList texts = Texts(TRepShiwake1Form({QDate(2020, 4, 1), QDate(2021, 3, 31)}).document().pages[0]);
    EXPECT_TRUE(texts.contains("7,000"));
    // The 7,000 opening balance plus the 1,000 entry gives the running 8,000.
    EXPECT_TRUE(texts.contains("8,000"));
}

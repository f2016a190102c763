// The cash book's screens and counterparty lists for a sample data folder, as PNG files to
// look at, with the accounting reports of the current period as PNG (every page) and PDF:
// kasumiwa-cashbook-sample OUTDIR
#include "accountingreports.h"
#include "aitesakiallform.h"
#include "aitesakiform.h"
#include "aitesakireports.h"
#include "aitesakisrsrform.h"
#include "datagrid.h"
#include "datasetbuilder.h"
#include "kamokuform.h"
#include "kanatabs.h"
#include "kikanentryform.h"
#include "kikanopenform.h"
#include "repprintmsgform.h"
#include "renderer.h"
#include "screens.h"
#include "session.h"
#include "suitomenuform.h"
#include "tablepath.h"
#include "yosanregiform.h"
#include "zandakasaikeisanform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTextStream>

namespace {

// Appends one AITESAKI.DBF record per row. Values pair with the field names by position, so every
// row must list at most as many values as fields, in that order. Empty strings store empty text.
void addCounterparties()
{
    const QStringList rows[] {
        {"霞建設株式会社", "ｶｽﾐｹﾝｾﾂ", "100-0001", "東京都千代田区", "千代田", "一丁目一番", "03-1234-5678", "03-1234-5679", "090-1111-2222", "info@kasumi-kensetsu.example.jp", "本堂修繕"},
        {"学校法人青葉学園", "ｶﾞｯｺｳﾎｳｼﾞﾝｱｵﾊﾞｶﾞｸｴﾝ", "060-0001", "北海道札幌市中央区", "北一条西", "", "011-222-3333", "", "", "", "講演謝礼"},
        {"青木生花店", "ｱｵｷｾｲｶﾃﾝ", "530-0001", "大阪府大阪市北区", "梅田", "二丁目三番", "06-6666-7777", "06-6666-7778", "", "", "仏花"},
        {"石材の山本", "ｾｷｻﾞｲﾉﾔﾏﾓﾄ", "460-0002", "愛知県名古屋市中区", "丸の内", "", "052-111-2222", "", "080-3333-4444", "", "墓石"},
        {"東西電力", "ﾄｳｻﾞｲﾃﾞﾝﾘｮｸ", "", "", "", "", "0120-000-111", "", "", "", "電気料金"},
        {"中村印刷", "ﾅｶﾑﾗｲﾝｻﾂ", "600-8001", "京都府京都市下京区", "", "", "075-123-4567", "075-123-4568", "", "print@nakamura.example.jp", "寺報"},
        {"林仏具店", "ﾊﾔｼﾌﾞﾂｸﾞﾃﾝ", "", "", "", "", "", "", "", "", ""},
        {"松本造園", "ﾏﾂﾓﾄｿﾞｳｴﾝ", "", "", "", "", "", "", "", "", "境内剪定"},
        {"吉田会計事務所", "ﾖｼﾀﾞｶｲｹｲｼﾞﾑｼｮ", "", "", "", "", "", "", "", "", ""},
        {"ワカバ通信", "ﾜｶﾊﾞﾂｳｼﾝ", "", "", "", "", "", "", "", "", ""},
        {"ＮＨＫ", "ｴﾇｴｲﾁｹｲ", "", "", "", "", "", "", "", "", "受信料"},
        {"ンジャメナ商会", "ﾝｼﾞｬﾒﾅｼｮｳｶｲ", "", "", "", "", "", "", "", "", ""},
    };
    Table counterparties("AITESAKI.DBF");
    // Pre-incremented, so the first row gets 相手先番号 1 and the twelfth gets 12, in array order.
    int number = 0;
    for (const QStringList& row : rows) {
        // Each record is appended, filled and posted before the next one starts.
        counterparties.append();
        counterparties.field("相手先番号").setValue(++number);
        const char* fields[] {"相手先", "ﾌﾘｶﾞﾅ", "郵便番号", "住所1", "住所2", "住所3", "ＴＥＬ", "ＦＡＸ", "携帯電話", "Email", "備考"};
        for (int i = 0; i < row.size(); ++i)
            counterparties.field(fields[i]).setValue(row[i]);
        counterparties.post();
    }
}

// Two years: the first with balances, the second carried forward from it.
void addPeriods()
{
    Table periods("KIKAN.DBF");
    // RegisterPeriod fills the record just appended. PeriodAt reads it back, giving the folder
    // where that period's Kamoku.DBF lives.
    periods.append();
    RegisterPeriod(periods, {"令和５年度会計", "2023/04/01", "2024/03/31"});
    const Period first = PeriodAt(periods);
    Table accounts(first.folder + "/Kamoku.DBF");
    // Each tuple is account number, opening balance, total in and total out. 残高 is derived from
    // them: for account 1, 350000 + 1280000 − 1105000 = 525000.
    const std::tuple<int, qint64, qint64, qint64> amounts[] {
        {1, 350000, 1280000, 1105000}, {2, 2400000, 600000, 250000}, {201, 0, 0, 820000},
        {203, 0, 0, 460000},           {301, 0, 540000, 0},          {303, 0, 380000, 0}};
    for (const auto& [number, opening, in, out] : amounts) {
        // The numbers must already exist in the new period's chart, since each one is located and
        // edited in place.
        accounts.locate("科目番号", number);
        accounts.edit();
        accounts.field("期首残高").setValue(opening);
        accounts.field("入金合計").setValue(in);
        accounts.field("出金合計").setValue(out);
        accounts.field("残高").setValue(opening + in - out);
        accounts.post();
    }
    periods.append();
    // Passing first makes the second period carry forward from the first. MakeLatestPeriodCurrent
    // then makes the second period current, so CurrentAccountsFile in the later steps refers to
    // it.
    RegisterPeriod(periods, {"令和６年度会計", "2024/04/01", "2025/03/31"}, first);
    MakeLatestPeriodCurrent();
}

// A quarter of entries of the current period: offerings, services, expenses, a loan, transfers
// both ways.
void addEntries()
{
    // Runs after addPeriods, so the entries go against the current period's accounts. All dates
    // fall between April and June 2024, inside that period.
    Table journal("SHIWAKE.DBF");
    Table accounts(CurrentAccountsFile());
    const JournalEntry entries[] {
        {0, QDate(2024, 4, 3), 1, "現金", 203, "法要収入", "山田太郎", 30000, 0, "一周忌法要"},
        {0, QDate(2024, 4, 8), 1, "現金", 201, "護持会費収入", "佐藤花子", 12000, 0, "令和６年度護持会費"},
        {0, QDate(2024, 4, 10), 1, "現金", 2, "普通預金", "", 0, 50000, "預け入れ"},
        {0, QDate(2024, 4, 15), 1, "現金", 304, "水道光熱費", "東西電力", 0, 18400, "４月分電気料金"},
        {0, QDate(2024, 4, 20), 1, "現金", 302, "法要費", "林仏具店", 0, 6600, "ろうそく・線香"},
        {0, QDate(2024, 4, 28), 1, "現金", 202, "寄付金収入", "鈴木一郎", 100000, 0, "本堂修繕寄付"},
        {0, QDate(2024, 5, 1), 2, "普通預金", 101, "借入金", "霞信用金庫", 300000, 0, "本堂修繕資金借入"},
        {0, QDate(2024, 5, 8), 2, "普通預金", 303, "修繕費", "霞建設株式会社", 0, 280000, "本堂屋根修繕"},
        {0, QDate(2024, 5, 20), 2, "普通預金", 305, "通信費", "ワカバ通信", 0, 8800, "電話料金"},
        {0, QDate(2024, 6, 1), 2, "普通預金", 1, "現金", "", 0, 20000, "小口現金へ"},
        {0, QDate(2024, 6, 10), 1, "現金", 301, "人件費", "", 0, 60000, "６月分給与"},
        {0, QDate(2024, 6, 30), 1, "現金", 204, "雑収入", "", 3200, 0, "古紙回収"},
    };
    // RegisterEntry is the same call the journal screen uses, so the account totals change exactly
    // as they would for typed entries.
    for (const JournalEntry& entry : entries)
        RegisterEntry(journal, accounts, entry);
}

// The current period's budget.
void addBudget()
{
    // Numbers 1001 and 1002 get a budget too; the journal screen's counter list stops at 999, so
    // they never appear there.
    Table accounts(CurrentAccountsFile());
    const std::pair<int, qint64> budget[] {{201, 400000}, {202, 300000}, {203, 500000}, {204, 20000}, {1001, 300000},
                                           {1002, 2400000}, {301, 720000}, {302, 150000}, {303, 300000},
                                           {304, 160000}, {305, 100000}, {306, 50000}, {307, 30000}};
    for (const auto& [number, amount] : budget) {
        accounts.locate("科目番号", number);
        accounts.edit();
        accounts.field("予算額").setValue(amount);
        accounts.post();
    }
}

// The journal in each mode, and the recomputation's list after a total was damaged by hand.
void shootJournal(const std::function<void(QWidget&, const QString&)>& shoot)
{
    // Finds an input box through the caption label whose buddy it is. The text must match exactly,
    // spaces included, or the result is nullptr.
    const auto boxCaptioned = [](QWidget& screen, const QString& caption) -> QWidget* {
        for (QLabel* label : screen.findChildren<QLabel*>())
            if (label->text() == caption)
                return label->buddy();
        return nullptr;
    };
    {
        TSuitoMenuForm journal;
        auto* counter = qobject_cast<QComboBox*>(boxCaptioned(journal, "相手科目"));
        const int at = counter->findData(303);
        counter->setCurrentIndex(at);
        // setCurrentIndex alone emits no activated, and the screen fills the account number and
        // unlocks the amount boxes only on that signal. Confirm is never pressed, so nothing is
        // written.
        emit counter->activated(at);
        qobject_cast<QLineEdit*>(boxCaptioned(journal, "相 手 先"))->setText("松本造園");
        qobject_cast<QLineEdit*>(boxCaptioned(journal, "出  金"))->setText("55000");
        qobject_cast<QLineEdit*>(boxCaptioned(journal, "摘  要"))->setText("境内剪定");
        shoot(journal, "suitomenu-new");
    }
    // Each mode gets a fresh screen. Row 1 is selected and rowChosen is emitted so the screen
    // loads that entry into its panel.
    for (const auto& [mode, name] : {std::pair {"編集処理", "edit"}, std::pair {"削除処理", "delete"}}) {
        TSuitoMenuForm journal;
        Screens::button(journal, mode)->click();
        auto* grid = journal.findChild<DataGrid*>();
        grid->selectRow(1);
        emit grid->rowChosen(1);
        shoot(journal, QString("suitomenu-") + name);
    }
    {
        // Only 入金合計 of account 1 is overwritten; 残高 and the journal stay as they were, so the
        // recomputation has a difference to list.
        Table accounts(CurrentAccountsFile());
        accounts.locate("科目番号", 1);
        accounts.edit();
        accounts.field("入金合計").setValue(152000);
        accounts.post();
        Table journal("SHIWAKE.DBF");
        accounts.setIndex("科目番号");
        TZandakaSaikeisanForm list(RecomputeBalances(journal, accounts, CurrentPeriodFirstDay(), CurrentPeriodLastDay()));
        shoot(list, "zandakasaikeisan");
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The font is set before any widget exists, so every screen and report is drawn with it.
    app.setFont(QFont("IPAexGothic", 10));
    QTextStream err(stderr);
    // Without an output folder the program prints its usage and exits with 2.
    if (argc < 2) {
        err << "usage: kasumiwa-cashbook-sample OUTDIR\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    out.mkpath(".");
    const QString data = out.filePath("data");
    // Data lives in OUTDIR/data. The table path and the session must point there before any Table
    // is opened below.
    buildDataFolder(data);
    TablePath::setDataFolder(data);
    session().DataFolder = TablePath::dataFolder();
    // Order matters: entries and the budget use the current period's chart, which only exists
    // after addPeriods.
    addCounterparties();
    addPeriods();
    addEntries();
    addBudget();

    // The same counterparty data is drawn twice: the first list in ﾌﾘｶﾞﾅ order, the phone list in
    // 相手先番号 order. Only the first page of each is saved.
    for (const auto& [name, order] : {std::pair {"aite1", "ﾌﾘｶﾞﾅ"}, std::pair {"denwacho", "相手先番号"}}) {
        const QString file = out.filePath(QString(name) + ".png");
        const ReportDocument document = QString(name) == "aite1" ? TRepAite1Form(order).document()
                                                                  : TRepIppanDenwachoForm(order).document();
        if (!SavePng(document.pages[0], file, 110))
            err << "cannot write " << file << "\n";
    }

    // The range matches the current period; the budget report takes none.
    const ReportDays period {QDate(2024, 4, 1), QDate(2025, 3, 31)};
    const std::pair<const char*, std::shared_ptr<CashReport>> reports[] {
        {"suito1", std::make_shared<TRepSuito1Form>(period)},   {"suito2", std::make_shared<TRepSuito2Form>(period)},
        {"shiwake1", std::make_shared<TRepShiwake1Form>(period)}, {"shukei1", std::make_shared<TRepShukei1Form>(period)},
        {"keisansho1", std::make_shared<TRepKeisansho1Form>(period)}, {"yosan1", std::make_shared<TRepYosan1Form>()},
    };
    // Pages are saved as name-1.png, name-2.png and so on, plus one PDF per report. A write that
    // fails is reported and the remaining files still get written, so the exit code stays 0.
    for (const auto& [name, report] : reports) {
        const ReportDocument document = report->document();
        for (int i = 0; i < document.pages.size(); ++i) {
            const QString file = out.filePath(QString("%1-%2.png").arg(name).arg(i + 1));
            if (!SavePng(document.pages[i], file, 110))
                err << "cannot write " << file << "\n";
        }
        if (!SavePdf(document, out.filePath(QString(name) + ".pdf")))
            err << "cannot write " << name << ".pdf\n";
    }

    // processEvents lets the shown screen lay itself out and paint before grab copies it. Each
    // screen is closed after its shot.
    const auto shoot = [&](QWidget& screen, const QString& name) {
        screen.show();
        app.processEvents();
        screen.grab().save(out.filePath("screen-" + name + ".png"));
        screen.close();
    };
    // done and outcome are only handed to the screens; their values are never read here.
    bool done = false;
    TKikanRegiForm regi(done);
    shoot(regi, "kikanregi");
    TKikanNextForm next(done);
    shoot(next, "kikannext");
    PeriodOpenOutcome outcome;
    TKikanOpenForm open(outcome);
    shoot(open, "kikanopen");
    TKamokuForm cash;
    shoot(cash, "kamoku");
    TKamokuShakuForm loans;
    shoot(loans, "kamokushaku");
    TKamokuShunyuForm income;
    shoot(income, "kamokushunyu");
    TKamokuShishutsuForm expenditure;
    shoot(expenditure, "kamokushishutsu");
    TAitesakiAllForm master;
    shoot(master, "aitesakiall");
    TAitesakiRegiForm entry;
    shoot(entry, "aitesakiregi");
    TAitesakiEditForm edit(1);
    shoot(edit, "aitesakiedit");
    TAitesakiDelForm del(2);
    shoot(del, "aitesakidel");
    QString chosen;
    TAitesakisrSRForm search(chosen);
    // The kana tab is switched before the shot, so the image shows that tab's list.
    search.findChild<KanaTabBar*>()->setCurrentIndex(1);
    shoot(search, "aitesakisrsr");
    TRepSuito1_MSGForm byDate;
    shoot(byDate, "repsuito1msg");
    TRepKeisansho1_MSGForm statement;
    shoot(statement, "repkeisansho1msg");
    TYosanRegiForm budget;
    shoot(budget, "yosanregi");
    // Runs last because it overwrites 入金合計 of account 1; every report and screen shot before it
    // sees the data before that change.
    shootJournal(shoot);
    return 0;
}

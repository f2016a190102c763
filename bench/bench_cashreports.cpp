// The accounting reports of a period of 50,000 journal entries, each laid out and written as a
// PDF, against the baselines of the same run: a plain read of the journal and as many plain
// one-line pages written as a PDF as the longest report has.
#include "accountingreports.h"
#include "benchparts.h"
#include "mdx.h"
#include "pdfbench.h"
#include "periods.h"
#include "randomnames.h"
#include "session.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int entries = 50000;
const QString folder = "20240401000000";
const ReportDays period {QDate(2024, 4, 1), QDate(2025, 3, 31)};

struct DataFolder {
    QTemporaryDir dir;
    DataFolder()
    {
        QRandomGenerator rng(16);
        BenchRows rows;
        // Seventeen accounts; indexes 0..2 are the own accounts 1, 2 and 3.
        const std::pair<int, const char*> accounts[] {
            {1, "現金"},       {2, "普通預金"},   {3, "定期預金"}, {101, "借入金"},  {201, "護持会費収入"},
            {202, "寄付金収入"}, {203, "法要収入"}, {204, "雑収入"}, {301, "人件費"}, {302, "法要費"},
            {303, "修繕費"},   {304, "水道光熱費"}, {305, "通信費"}, {306, "事務費"}, {307, "雑費"},
            {1001, "借入金収入"}, {1002, "前年度繰越金"}};
        for (const auto& [number, name] : accounts)
            rows["KAMOKU.DBF"].push_back({number, name, number < 100 ? QVariant(true) : QVariant(),
                                          number < 100 ? 1000000 : 0, rng.bounded(900000), rng.bounded(900000), 0,
                                          QString("%1 %2").arg(number).arg(name), rng.bounded(500000)});
        for (int i = 1; i <= entries; ++i) {
            // Each entry's own account is one of the first three, 1, 2 or 3.
            const auto& [own, ownName] = accounts[rng.bounded(3)];
            // Indexes 1..14 give counter accounts 2 through 307; 1001 and 1002 are never drawn
            // here.
            const auto& [other, otherName] = accounts[1 + rng.bounded(14)];
            // Amounts run from 1,000 to 300,000 in steps of 1,000.
            const qint64 amount = 1000 * (1 + rng.bounded(300));
            // Counter accounts 101..204 are always receipts and 301..307 always payments; 2 or 3
            // is a receipt on a coin flip.
            const bool receipt = other < 300 && (other > 100 || rng.bounded(2));
            // bounded(365) gives 0..364 days, so every date falls between 2024-04-01 and
            // 2025-03-31.
            rows["SHIWAKE.DBF"].push_back({i, period.from.addDays(rng.bounded(365)), own, ownName, other, otherName,
                                            pick(rng, benchKanji, 4), receipt ? amount : 0, receipt ? 0 : amount,
                                            pick(rng, benchKanji, 8)});
        }
        WriteDataFolder(dir.path(), rows);
        writeProductionIndex(dir.filePath("KAMOKU.DBF"));
        writeProductionIndex(dir.filePath("SHIWAKE.DBF"));
        // The period folder holds a copy of the chart and its index; the journal stays in the data
        // folder's root.
        QDir(dir.path()).mkdir(folder);
        for (const char* file : {"KAMOKU.DBF", "KAMOKU.MDX"})
            QFile::copy(dir.filePath(file), dir.filePath(folder + "/" + file));
        // The session points at this folder and the period is made current before any report form
        // is built.
        session().DataFolder = dir.path();
        MakeCurrent({"令和６年度", period.from, period.to, folder});
    }
    // Every report writes the same file, each overwriting the last.
    QString pdf() const { return dir.filePath("report.pdf"); }
};

DataFolder& data()
{
    static DataFolder folder;
    return folder;
}

void ReadJournal(benchmark::State& state)
{
    data();
    ReadEveryRecord(state, "SHIWAKE.DBF", "摘要");
}
BENCHMARK(ReadJournal)->Unit(benchmark::kMillisecond);

// As many pages as the cash book by date fills.
void PlainPagesToPdf(benchmark::State& state)
{
    // The cash book is laid out once, outside the timing, only to count its pages.
    const int pages = int(TRepSuito1Form(period).document().pages.size());
    toPdf(state, data().pdf(), [pages] { return plainPages(pages, Paper::landscape(Paper::A4Mm)); });
}
BENCHMARK(PlainPagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// The cash book by date laid out only, to tell layout from writing.
void CashBookByDateLayout(benchmark::State& state)
{
    data();
    // Layout without writing; the gap to ReportToPdf/CashBookByDate is the writing's cost.
    for (auto _ : state)
        benchmark::DoNotOptimize(TRepSuito1Form(period).document().pages.size());
}
BENCHMARK(CashBookByDateLayout)->Unit(benchmark::kMillisecond)->Iterations(1);

// Shared body of the captures below, each passing a lambda that lays out one report.
void ReportToPdf(benchmark::State& state, const std::function<ReportDocument()>& layOut)
{
    toPdf(state, data().pdf(), layOut);
}
BENCHMARK_CAPTURE(ReportToPdf, CashBookByDate, [] { return TRepSuito1Form(period).document(); })
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(ReportToPdf, CashBookByAccount, [] { return TRepSuito2Form(period).document(); })
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(ReportToPdf, JournalByAccount, [] { return TRepShiwake1Form(period).document(); })
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(ReportToPdf, TotalsByAccount, [] { return TRepShukei1Form(period).document(); })
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(ReportToPdf, Statement, [] { return TRepKeisansho1Form(period).document(); })
    ->Unit(benchmark::kMillisecond)->Iterations(1);
// The budget sheet is built without the period.
BENCHMARK_CAPTURE(ReportToPdf, BudgetSheet, [] { return TRepYosan1Form().document(); })
    ->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// The carry-forward of a chart of 500 accounts and the counterparty search's kana tabs over
// 5,000 counterparties, each against a plain read of the same table in the same run.
#include "aitesakisrsrform.h"
#include "catalogue.h"
#include "dbffile.h"
#include "kanatabs.h"
#include "mdx.h"
#include "periods.h"
#include "benchparts.h"
#include "randomnames.h"
#include "table.h"
#include "tablepath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int accounts = 500;
constexpr int counterparties = 5000;

struct DataFolder {
    QTemporaryDir dir;
    DataFolder()
    {
        // The fixed seed makes every run build the same chart and the same counterparties, so
        // figures from different runs compare.
        QRandomGenerator rng(7);
        BenchRows rows;
        for (int i = 0; i < accounts; ++i) {
            // Account numbers: i = 0..89 gives 1..90, and from i = 90 on it gives 101 + i, so
            // 191..599; only the first 90 accounts are numbered below 100.
            const int number = i < 90 ? i + 1 : 101 + i;
            // Only accounts numbered below 100 get a nonzero opening amount, and the same test
            // sets the third value true (null otherwise).
            const qint64 opening = number < 100 ? rng.bounded(1000000) : 0;
            const qint64 in = rng.bounded(500000), out = rng.bounded(500000);
            // The seventh value is opening + in - out; for example, 1000 + 500 - 200 = 1300.
            rows["KAMOKU.DBF"].push_back({number, pick(rng, benchKanji, 4), number < 100 ? QVariant(true) : QVariant(),
                                          opening, in, out, opening + in - out, QString::number(number), rng.bounded(90000)});
        }
        for (int i = 1; i <= counterparties; ++i)
            rows["AITESAKI.DBF"].push_back({i, pick(rng, benchKanji, 5), pick(rng, benchKana, 8), "100-0001", "東京都千代田区"});
        WriteDataFolder(dir.path(), rows);
        // copyChart copies KAMOKU.MDX beside the table, so the chart's index must exist in the
        // data folder before any copy.
        writeProductionIndex(dir.filePath("KAMOKU.DBF"));
    }
};

DataFolder& data()
{
    // Built on the first call only; each benchmark calls data() first, directly or through
    // copyChart.
    static DataFolder folder;
    return folder;
}

// A fresh period folder holding a copy of the chart, as a new period starts.
QString copyChart(int run)
{
    const QDir dir(data().dir.path());
    const QString folder = QString("run%1").arg(run);
    // QFile::copy does not overwrite an existing file, so each run number must name a new folder
    // for the copy to be fresh.
    dir.mkdir(folder);
    for (const char* file : {"KAMOKU.DBF", "KAMOKU.MDX"})
        QFile::copy(dir.filePath(file), dir.filePath(folder + "/" + file));
    return folder + "/KAMOKU.DBF";
}

void CopyAndReadChart(benchmark::State& state)
{
    int run = 0;
    for (auto _ : state) {
        // The copy is timed here as well, as in the carry-forward benchmark, so the gap between
        // the two is the carry-forward's own cost.
        Table chart(copyChart(run++));
        double sum = 0;
        for (chart.first(); !chart.eof(); chart.next())
            sum += chart.field("残高").asFloat();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(CopyAndReadChart)->Unit(benchmark::kMillisecond);

void CopyAndCarryForwardChart(benchmark::State& state)
{
    // Starting at 100000 keeps these folders apart from CopyAndReadChart's, which count up from 0.
    int run = 100000;
    for (auto _ : state) {
        Table chart(copyChart(run++));
        CarryForwardBalances(chart);
    }
}
BENCHMARK(CopyAndCarryForwardChart)->Unit(benchmark::kMillisecond);

void ReadAllCounterparties(benchmark::State& state)
{
    data();
    ReadEveryRecord(state, "AITESAKI.DBF", "ﾌﾘｶﾞﾅ");
}
BENCHMARK(ReadAllCounterparties)->Unit(benchmark::kMillisecond);

void SwitchCounterpartyKanaTab(benchmark::State& state)
{
    data();
    QString chosen;
    TAitesakisrSRForm search(chosen);
    SwitchKanaTabs(state, search);
}
BENCHMARK(SwitchCounterpartyKanaTab)->Unit(benchmark::kMillisecond);

} // namespace


// Posting into a large table with its production index kept current, against the same post
// into the same table without an index (the baseline), and against TDbf doing the same work.
#include "catalogue.h"
#include "dbffile.h"
#include "mdx.h"
#include "peer.h"
#include "table.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>

namespace {

using Row = std::function<QVariantList(int)>;

QVariantList household(int i)
{
    return {i, QString("檀家%1").arg(i), QString("ｶﾅ%1").arg((i * 7919) % 10007), "檀家", {}, {}, {}, {}, {}, {},
            QString("地域%1").arg(i % 40)};
}

QVariantList member(int i)
{
    return {i, (i * 7919) % 10007, QString("釋%1").arg(i), {}, {}, {}, {},
            i % 3 ? QVariant(QDate(1900, 1, 1).addDays((i * 104729) % 45000)) : QVariant()};
}

// A table of size rows in dir, with its production index when indexed.
QString filled(const QTemporaryDir& dir, const QString& name, int size, const Row& row, bool indexed)
{
    const QString path = dir.filePath(name);
    std::vector<QVariantList> rows;
    for (int i = 1; i <= size; ++i)
        rows.push_back(row(i));
    DbfFile::create(path, Catalogue::find(name)->fields, {}, rows);
    if (indexed)
        writeProductionIndex(path);
    return path;
}

void post(Table& table, const QVariantList& values)
{
    table.append();
    for (int f = 0; f < values.size(); ++f)
        table.field(f).setValue(values[f]);
    table.post();
}

void postOne(benchmark::State& state, const QString& name, const Row& row)
{
    QTemporaryDir dir;
    const int size = int(state.range(1));
    const bool indexed = state.range(0) != 0;
    Table table(filled(dir, name, size, row, indexed));
    int i = size;
    for (auto _ : state)
        post(table, row(++i));
    state.SetLabel(indexed ? "with .mdx (at most 2 ms CPU)" : "no index (baseline)");
}

void PostIntoDansetai(benchmark::State& state) { postOne(state, "DANSETAI.dbf", household); }
void PostIntoKakocho(benchmark::State& state) { postOne(state, "KAKOCHO.dbf", member); }

// Opening the members, appending 100, editing the first and deleting the last, against TDbf's
// program doing the same on a copy of the same files (ours at most 3 times its time).
void AppendEditDeleteBesideTDbf(benchmark::State& state)
{
    QTemporaryDir dir, peerDir;
    const int size = int(state.range(0));
    const QString path = filled(dir, "KAKOCHO.dbf", size, member, true);
    int next = size;
    for (auto _ : state) {
        Table table(path);
        for (int k = 0; k < 100; ++k)
            post(table, member(++next));
        table.first();
        table.edit();
        table.field("檀家番号").setValue(7);
        table.post();
        table.last();
        table.deleteRecord();
    }
    const QString peer = tdbfProgram("tdbfwork", tdbfAppendEditDelete);
    if (peer.isEmpty()) {
        state.SetLabel("TDbf peer skipped: fpc is not installed");
        return;
    }
    const QString copy = filled(peerDir, "KAKOCHO.dbf", size, member, true);
    QFile::link(peerDir.filePath("kakocho.MDX"), peerDir.filePath("KAKOCHO.mdx"));   // TDbf's spelling
    clearLanguageDriver(copy);
    const ChildRun tdbf = runChild({QFile::encodeName(peer), QFile::encodeName(copy)});
    state.counters["TDbf_ms"] = tdbf.cpuMs;
    state.counters["limit_ms"] = 3 * tdbf.cpuMs;
}

} // namespace

BENCHMARK(PostIntoDansetai)->Args({0, 10000})->Args({1, 10000})->Args({0, 20000})->Args({1, 20000})->Unit(benchmark::kMillisecond);
BENCHMARK(PostIntoKakocho)->Args({0, 50000})->Args({1, 50000})->Args({0, 100000})->Args({1, 100000})->Unit(benchmark::kMillisecond);
BENCHMARK(AppendEditDeleteBesideTDbf)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// Posting one record into a large table with its production index rewritten, against the
// same post into the same table without an index (the baseline of the ratio).
#include "catalogue.h"
#include "dbffile.h"
#include "mdx.h"
#include "table.h"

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

void postOne(benchmark::State& state, const QString& name, int size, const Row& row)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    std::vector<QVariantList> rows;
    for (int i = 1; i <= size; ++i)
        rows.push_back(row(i));
    DbfFile::create(path, Catalogue::find(name)->fields, {}, rows);
    const bool indexed = state.range(0) != 0;
    if (indexed)
        writeProductionIndex(path);
    Table table(path);
    int i = size;
    for (auto _ : state) {
        const QVariantList values = row(++i);
        table.append();
        for (int f = 0; f < values.size(); ++f)
            table.field(f).setValue(values[f]);
        table.post();
    }
    state.SetLabel(indexed ? "with .mdx" : "no index (baseline)");
}

void PostIntoDansetai10000(benchmark::State& state) { postOne(state, "DANSETAI.dbf", 10000, household); }
void PostIntoKakocho50000(benchmark::State& state) { postOne(state, "KAKOCHO.dbf", 50000, member); }

} // namespace

BENCHMARK(PostIntoDansetai10000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PostIntoKakocho50000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();

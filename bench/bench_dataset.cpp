// Building a data folder, against copying the same files (the least any builder must do).
// The full national postal data is measured when KASUMIWA_POSTAL_DATA names the converted
// file (scripts/postal-data prints its path).
#include "datasetbuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

DataSetOptions withPostal(const benchmark::State& state)
{
    return {state.range(0) ? qEnvironmentVariable("KASUMIWA_POSTAL_DATA") : QString()};
}

void BM_CopyBuiltDataFolder(benchmark::State& state)
{
    QTemporaryDir source;
    buildDataFolder(source.path(), withPostal(state));
    const QStringList files = QDir(source.path()).entryList(QDir::Files);
    for (auto _ : state) {
        QTemporaryDir target;
        for (const QString& f : files) {
            QFile in(source.filePath(f)), out(target.filePath(f));
            if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0)
                state.SkipWithError("copy failed");
        }
    }
}

void BM_BuildDataFolder(benchmark::State& state)
{
    const DataSetOptions options = withPostal(state);
    for (auto _ : state) {
        QTemporaryDir target;
        buildDataFolder(target.path(), options);
    }
}

// Argument 0: the committed sample; 1: the full postal data, when present.
void postalArguments(benchmark::internal::Benchmark* b)
{
    b->ArgName("full_postal")->Arg(0);
    if (QFile::exists(qEnvironmentVariable("KASUMIWA_POSTAL_DATA")))
        b->Arg(1);
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_CopyBuiltDataFolder)->Apply(postalArguments);
BENCHMARK(BM_BuildDataFolder)->Apply(postalArguments);
BENCHMARK_MAIN();

// Backup against `cp -r` of the same files, and the CSV export of the members, over a data
// folder of 10,000 households, 50,000 members and three periods.
#include "backup.h"
#include "catalogue.h"
#include "csvexport.h"
#include "recordview.h"
#include "dbffile.h"
#include "mdx.h"
#include "tablepath.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <functional>

namespace {

constexpr int Households = 10000;
// With 50,000 members at five per household (household i / 5 + 1), every one of the 10,000
// households has members.
constexpr int Members = 50000;

// A table of count rows whose values come from row(i).
void writeTable(const QString& path, const TableDef& def, int count, const std::function<QVariantList(int)>& row)
{
    std::vector<QVariantList> rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        rows.push_back(row(i));
    DbfFile::create(path, def.fields, def.taggedFields(), rows);
    // The production index is written after the table file, from the rows just created.
    writeProductionIndex(path);
}

// The data folder holds exactly what the backup copies, so `cp -r` copies the same files.
struct Folder {
    QTemporaryDir dir;
    // Each period name is both the last field of a KIKAN row and the subfolder that holds that
    // period's Kamoku.DBF.
    QStringList periods {"20220401090000", "20230401090000", "20240401090000"};

    Folder()
    {
        const QDir d(dir.path());
        // Set first, so code that opens tables by name, such as the CSV export, reads this folder.
        TablePath::setDataFolder(dir.path());
        // A backup file is created empty only when it matches a catalogue file name (ignoring
        // case). DANSETAI, KAKOCHO and KIKAN are overwritten below with their rows.
        for (const QString& name : Catalogue::backupFiles())
            if (const TableDef* def = Catalogue::find(name); def && def->fileName.compare(name, Qt::CaseInsensitive) == 0)
                writeTable(d.filePath(name), *def, 0, {});
        writeTable(d.filePath("DANSETAI.dbf"), *Catalogue::find("DANSETAI.dbf"), Households, [](int i) {
            return QVariantList {i + 1, "山田　太郎" + QString::number(i), "ﾔﾏﾀﾞ ﾀﾛｳ", "檀家", QDate(2000 + i % 20, 4, 1),
                                 "平成 12年04月01日", "105-0011", "東京都港区 芝公園", "４丁目２番８号", "",
                                 "中央", "03-1234-5678", "", "本堂裏", "", "備考,あり", true, true};
        });
        writeTable(d.filePath("KAKOCHO.dbf"), *Catalogue::find("KAKOCHO.dbf"), Members, [](int i) {
            // Even rows are deceased, 25,000 of 50,000. Odd rows get an empty posthumous name and
            // null age and death date.
            const bool deceased = i % 2 == 0;
            return QVariantList {i + 1, i / 5 + 1, deceased ? "釈浄念" : "", "ﾔﾏﾀﾞ ｲﾁﾛｳ", "山田　一郎", deceased ? 85 : QVariant(),
                                 "男", deceased ? QVariant(QDate(2010, 1 + i % 12, 15)) : QVariant(), deceased ? "平成 22年01月15日" : "",
                                 QDate(1925, 5, 5), "大正 14年05月05日", "父", "山田　太郎", true, "\"引用\"あり"};
        });
        const TableDef& kikan = *Catalogue::find("KIKAN.DBF");
        writeTable(d.filePath("KIKAN.DBF"), kikan, int(periods.size()), [&](int i) {
            // For example, i = 0 gives 2022-04-01 to 2023-03-31 under period "20220401090000".
            return QVariantList {"令和", QDate(2022 + i, 4, 1), QDate(2023 + i, 3, 31), "", QVariant(), periods[i]};
        });
        const TableDef& kamoku = *Catalogue::find("KAMOKU.DBF");
        for (const QString& p : periods) {
            d.mkpath(p);
            writeTable(d.filePath(p + "/Kamoku.DBF"), kamoku, 60, [](int i) {
                // 60 accounts per period; only the first three (i < 3) have the flag set.
                return QVariantList {i + 1, "科目" + QString::number(i), i < 3, 100000, 0, 0, 100000, "", 0};
            });
        }
    }
};

Folder& folder()
{
    // Built on the first call and kept, so both benchmarks share one folder.
    static Folder f;
    return f;
}

double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration copies with `cp -r` and backs up into fresh folders; the time is the backup's,
// speed_vs_cp is cp's time over the backup's (1.0 = as fast as cp).
void BM_BackupAgainstCp(benchmark::State& state)
{
    Folder& data = folder();
    QTemporaryDir out;
    // The absolute path goes into the shell command and into the backup alike.
    const QString source = QDir(data.dir.path()).absolutePath();
    double cpTotal = 0, backupTotal = 0;
    int round = 0;
    for (auto _ : state) {
        const QString cpTarget = out.filePath(QString("cp%1").arg(round));
        // The round number gives each iteration its own target folders; it is increased once per
        // iteration.
        const QString backupTarget = out.filePath(QString("backup%1").arg(round++));
        // The paths are single-quoted for the shell and encoded into the local file-name encoding.
        const QByteArray command = QFile::encodeName(QString("cp -r '%1' '%2'").arg(source, cpTarget));
        cpTotal += seconds([&] {
            if (std::system(command.constData()) != 0)
                state.SkipWithError("cp -r failed");
        });
        QDir().mkpath(backupTarget);
        // A non-empty result from backupDataSet is treated as failure.
        const double t = seconds([&] {
            if (!backupDataSet(source, backupTarget).isEmpty())
                state.SkipWithError("backup failed");
        });
        backupTotal += t;
        // With UseManualTime only this figure is reported, so the cp run and the cleanup do not
        // count toward the time.
        state.SetIterationTime(t);
        state.PauseTiming();
        QDir(cpTarget).removeRecursively();
        QDir(backupTarget).removeRecursively();
        state.ResumeTiming();
    }
    // The ratio of the totals: cp at 2 s and the backup at 4 s over the iterations gives 0.5.
    state.counters["speed_vs_cp"] = cpTotal / backupTotal;
}
// 20 iterations in each of 5 repetitions; only the aggregates across the repetitions are printed.
BENCHMARK(BM_BackupAgainstCp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);

// Both member exports together: every member once.
void BM_CsvExportMembers(benchmark::State& state)
{
    // Builds the folder if needed and makes it the data folder.
    folder();
    QTemporaryDir out;
    int rows = 0;
    for (auto _ : state) {
        // Reset so the counter holds one pass over both exports, not a running total.
        rows = 0;
        for (CsvExport which : {CsvExport::Deceased, CsvExport::Living}) {
            auto data = openCsvRows(which);
            rows += data->recordCount();
            // Both exports write the same file, so the second replaces the first.
            if (!writeCsv(*data, csvColumns(which), out.filePath("members.csv")).isEmpty())
                state.SkipWithError("export failed");
        }
    }
    state.counters["members"] = rows;
}
BENCHMARK(BM_CsvExportMembers)->Unit(benchmark::kMillisecond);

} // namespace

// Defines main, which runs every registered benchmark.
BENCHMARK_MAIN();

// Posting one record into a large table, its production index rewritten, against the same
// post into a table without an index (the baseline of the ratio).
#include "catalogue.h"
#include "dbffile.h"
#include "fieldcodec.h"
#include "mdx.h"
#include "table.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>

namespace {

// A table of the catalogue filled with n records, indexed once at the end when asked.
QString filledTable(const QTemporaryDir& dir, const QString& name, int n, bool indexed,
                    const std::function<void(const RecordLayout&, QByteArray&, int)>& fill)
{
    const QString path = dir.filePath(name);
    DbfFile::create(path, Catalogue::find(name)->fields);
    auto file = DbfFile::open(path);
    QByteArray record(file->layout().recordLength, ' ');
    for (int i = 1; i <= n; ++i) {
        record.fill(' ');
        fill(file->layout(), record, i);
        file->appendRecord(record);
    }
    if (indexed)
        writeProductionIndex(path);
    return path;
}

void put(const RecordLayout& layout, QByteArray& record, const QString& field, const QVariant& value)
{
    FieldCodec::write(layout.fields[layout.indexOf(field)], record.data(), value);
}

void households(const RecordLayout& l, QByteArray& r, int i)
{
    put(l, r, "檀家番号", i);
    put(l, r, "戸主氏名", QString("檀家%1").arg(i));
    put(l, r, "ﾌﾘｶﾞﾅ", QString("ｶﾅ%1").arg((i * 7919) % 10007));
    put(l, r, "地域名", QString("地域%1").arg(i % 40));
}

void members(const RecordLayout& l, QByteArray& r, int i)
{
    put(l, r, "個人番号", i);
    put(l, r, "檀家番号", (i * 7919) % 10007);
    put(l, r, "戒名", QString("釋%1").arg(i));
    if (i % 3)
        put(l, r, "命日西暦", QDate(1900, 1, 1).addDays((i * 104729) % 45000));
}

void postOne(benchmark::State& state, const QString& name, int size,
             const std::function<void(const RecordLayout&, QByteArray&, int)>& fill)
{
    QTemporaryDir dir;
    const bool indexed = state.range(0) != 0;
    Table table(filledTable(dir, name, size, indexed, fill));
    int i = size;
    for (auto _ : state) {
        table.append();
        QByteArray record(table.layout().recordLength, ' ');
        fill(table.layout(), record, ++i);
        for (int f = 0; f < table.fieldCount(); ++f)
            table.field(f).setValue(FieldCodec::read(table.layout().fields[f], record.constData()));
        table.post();
    }
    state.SetLabel(indexed ? "with .mdx" : "no index (baseline)");
}

void BM_PostIntoDansetai10000(benchmark::State& state) { postOne(state, "DANSETAI.dbf", 10000, households); }
void BM_PostIntoKakocho50000(benchmark::State& state) { postOne(state, "KAKOCHO.dbf", 50000, members); }

} // namespace

BENCHMARK(BM_PostIntoDansetai10000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PostIntoKakocho50000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();

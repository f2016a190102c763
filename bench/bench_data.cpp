// The engine over a large register, 10,000 households and 50,000 members, and at five times
// the largest temple, 20,000 and 100,000: each figure beside its floor or peer of the same run.
#include "catalogue.h"
#include "cp932.h"
#include "dbffile.h"
#include "kanatabs.h"
#include "query.h"
#include "randomnames.h"
#include "table.h"
#include "tablepath.h"
#include "mdx.h"
#include "peer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Builds the two tables once per size, with the bulk writer, and their production indexes.
struct Register {
    QTemporaryDir dir;
    qint64 bytes = 0;
    explicit Register(int householdCount)
    {
        TablePath::setDataFolder(dir.path());
        // Generated in a child process, so the peak memory measured here is the engine's alone.
        if (pid_t child = fork(); child != 0) {
            waitpid(child, nullptr, 0);
            for (const char* name : {"DANSETAI.dbf", "KAKOCHO.dbf"})
                bytes += QFileInfo(dir.filePath(name)).size();
            return;
        }
        QRandomGenerator rng(7);
        std::vector<QVariantList> households;
        for (int i = 1; i <= householdCount; ++i)
            households.push_back({i, pick(rng, benchKanji, 4), pick(rng, benchKana, 6), "檀家", QDate(1990, 1, 1).addDays(i), {},
                                  "100-0001", "東京都千代田区", "千代田1-1", {}, "中央", "03-1234-5678"});
        std::vector<QVariantList> members;
        for (int i = 1; i <= householdCount * 5; ++i) {
            const QDate died = QDate(1950, 1, 1).addDays(int(rng.bounded(27000u)));
            const bool deceased = i % 5 != 0;
            members.push_back({i, 1 + (i - 1) / 5, "釋" + pick(rng, benchKanji, 3) + "居士", pick(rng, benchKana, 10), pick(rng, benchKanji, 4),
                               int(rng.bounded(100u)), "男", deceased ? QVariant(died) : QVariant(),
                               deceased ? QString("昭和 %1年%2月%3日").arg(rng.bounded(60u) + 1, 2, 10, QChar('0')).arg(died.month(), 2, 10, QChar('0')).arg(died.day(), 2, 10, QChar('0')) : QString(),
                               {}, {}, "長男", pick(rng, benchKanji, 4), true, {}});
        }
        for (auto [name, rows] : {std::pair {"DANSETAI.dbf", &households}, std::pair {"KAKOCHO.dbf", &members}}) {
            const TableDef* def = Catalogue::find(name);
            DbfFile::create(dir.filePath(def->fileName), def->fields, def->taggedFields(), *rows);
            writeProductionIndex(dir.filePath(def->fileName));
            // TDbf looks for the table's name with ".mdx".
            QFile::link(dir.filePath(def->indexFile), dir.filePath(QFileInfo(def->fileName).completeBaseName() + ".mdx"));
        }
        std::_Exit(0);
    }
};

Register& reg(int households)
{
    static std::map<int, std::unique_ptr<Register>> sizes;
    auto& r = sizes[households];
    if (!r)
        r = std::make_unique<Register>(households);
    TablePath::setDataFolder(r->dir.path());
    return *r;
}

double plainReadMBps(const QString& file)
{
    const QByteArray path = QFile::encodeName(file);
    std::vector<char> buffer(1 << 16);
    QElapsedTimer timer;
    timer.start();
    qint64 total = 0;
    for (int i = 0; i < 5; ++i) {
        FILE* f = std::fopen(path.constData(), "rb");
        for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0;)
            total += qint64(n);
        std::fclose(f);
    }
    return double(total) / 1e6 / (double(timer.nsecsElapsed()) / 1e9);
}

// Opening the members and reading every field of every record into reused buffers, against
// reading the file's bytes (floor 500 MB/s).
void OpenScanDecodeMembers(benchmark::State& state)
{
    const Register& r = reg(int(state.range(0)));
    const qint64 size = QFileInfo(r.dir.filePath("KAKOCHO.dbf")).size();
    qint64 total = 0;
    QString text;
    for (auto _ : state) {
        Table t("KAKOCHO.dbf");
        std::vector<Field> fields;
        fields.reserve(t.fieldCount());
        for (int i = 0; i < t.fieldCount(); ++i)
            fields.push_back(t.field(i));
        double sum = 0;
        for (t.first(); !t.eof(); t.next())
            for (const Field& f : fields)
                sum += f.readText(text) ? text.size() : 0;
        benchmark::DoNotOptimize(sum);
        total += size;
    }
    state.SetBytesProcessed(total);
    state.counters["plain_read_MBps"] = plainReadMBps(r.dir.filePath("KAKOCHO.dbf"));
    state.counters["floor_MBps"] = 500;
}
BENCHMARK(OpenScanDecodeMembers)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// kasumiwa-dbf dump of the members against TDbf's dump of the same file, whole processes:
// CPU time (peer at least 3 times slower) and peak memory against the file (at most 1.5).
void DumpMembersBesideTDbf(benchmark::State& state)
{
    const Register& r = reg(int(state.range(0)));
    const QByteArray file = QFile::encodeName(r.dir.filePath("KAKOCHO.dbf"));
    ChildRun ours;
    for (auto _ : state) {
        ours = runChild({KASUMIWA_DBF, "dump", file});
        state.SetIterationTime(ours.cpuMs / 1000.0);
    }
    const double fileMB = double(QFileInfo(r.dir.filePath("KAKOCHO.dbf")).size()) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = ours.peakMB;
    state.counters["peak_per_file"] = ours.peakMB / fileMB;
    const QString peer = tdbfProgram("tdbfdump", tdbfDump);
    if (peer.isEmpty()) {
        state.SetLabel("TDbf peer skipped: fpc is not installed");
        return;
    }
    const ChildRun tdbf = runChild({QFile::encodeName(peer), file});
    state.counters["TDbf_ms"] = tdbf.cpuMs;
    state.counters["TDbf_per_ours"] = tdbf.cpuMs / ours.cpuMs;
    state.counters["TDbf_peak_MB"] = tdbf.peakMB;
}
BENCHMARK(DumpMembersBesideTDbf)->Arg(10000)->Arg(20000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void KanaRowFilterOverHouseholds(benchmark::State& state)
{
    reg(int(state.range(0)));
    Table t("DANSETAI.dbf");
    t.setIndex("ﾌﾘｶﾞﾅ");
    t.setFilterCaseInsensitive(true);
    int tab = 0;
    for (auto _ : state) {
        t.setFilter(KanaRows::filter(tab));
        benchmark::DoNotOptimize(t.recordCount());
        tab = (tab + 1) % 11;
    }
}
BENCHMARK(KanaRowFilterOverHouseholds)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void AnniversarySourceQuery(benchmark::State& state)
{
    reg(int(state.range(0)));
    Query q("SELECT K.\"檀家番号\", K.\"戒名\",   K.\"俗名\", K.\"享年\", K.\"命日西暦\",\n"
            "       K.\"命日和暦\", K.\"喪主名\", K.\"続柄\", D.\"戸主氏名\"\n"
            "FROM \"Kakocho.dbf\" K, \"Dansetai.dbf\" D\n"
            "WHERE (K.\"檀家番号\" = D.\"檀家番号\")\n"
            "ORDER BY K.\"命日和暦\"");
    for (auto _ : state) {
        q.open();
        q.setFilter("(命日和暦<>Null)");
        benchmark::DoNotOptimize(q.recordCount());
        q.close();
    }
}
BENCHMARK(AnniversarySourceQuery)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// 外字: the members' table twice, the same names but in one of them 5% of the 戒名 hold a
// code of the user area (ten codes, each registered for a character outside the basic plane).
struct GaijiMembers {
    QTemporaryDir dir;
    GaijiMembers()
    {
        const TableDef* def = Catalogue::find("KAKOCHO.dbf");
        for (const bool withGaiji : {false, true}) {
            QRandomGenerator rng(11);
            std::vector<QVariantList> members;
            for (int i = 1; i <= 50000; ++i) {
                QString name = "釋" + pick(rng, benchKanji, 3) + "居士";
                if (withGaiji && i % 20 == 0)
                    name[2] = QChar(0xE000 + i / 20 % 10);
                members.push_back({i, 1 + (i - 1) / 5, name, pick(rng, benchKana, 10), pick(rng, benchKanji, 4), 80, "男",
                                   QDate(1990, 1, 1), "平成 02年01月01日", {}, {}, "長男", pick(rng, benchKanji, 4), true, {}});
            }
            DbfFile::create(dir.filePath(withGaiji ? "GAIJI5.dbf" : "PLAIN.dbf"), def->fields, {}, members);
        }
    }
    static void registerTen()
    {
        QHash<int, QString> characters;
        for (int i = 0; i < 10; ++i) {
            const char32_t c = 0x20BB7 + i;
            characters.insert(i, QString::fromUcs4(&c, 1));
        }
        Cp932::setUserCharacters(characters);
    }
};

GaijiMembers& gaijiMembers()
{
    static GaijiMembers m;
    return m;
}

// Decodes every text field of every record; arg 0: the table without 外字 and nothing
// registered (the baseline), 1: the same table with the ten registered, 2: 5% of the names with 外字.
void DecodeNames(benchmark::State& state)
{
    const int kind = int(state.range(0));
    Cp932::setUserCharacters({});
    if (kind > 0)
        GaijiMembers::registerTen();
    Table t(gaijiMembers().dir.filePath(kind == 2 ? "GAIJI5.dbf" : "PLAIN.dbf"));
    std::vector<int> texts;
    for (int i = 0; i < t.fieldCount(); ++i)
        if (t.layout().fields[i].type == 'C')
            texts.push_back(i);
    qint64 characters = 0;
    for (auto _ : state) {
        for (t.first(); !t.eof(); t.next())
            for (int i : texts)
                characters += t.field(i).value().toString().size();
    }
    benchmark::DoNotOptimize(characters);
    Cp932::setUserCharacters({});
}
BENCHMARK(DecodeNames)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

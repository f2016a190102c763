// The anniversary screen over a large register: collecting the anniversaries of 50,000 and of
// 100,000 members (at most 300 ms CPU), beside reading every source's death date once, and
// printing the notices of 1,000 households straight to a PDF printer.
#include "anniversaries.h"
#include "scratchfiles.h"
#include "catalogue.h"
#include "datasetbuilder.h"
#include "dbffile.h"
#include "era.h"
#include "messages.h"
#include "nenkaimsgform.h"
#include "nenkairegiform.h"
#include "printing.h"
#include "query.h"
#include "randomnames.h"
#include "screens.h"
#include "table.h"
#include "tablepath.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <ctime>
#include <map>
#include <memory>

namespace {

constexpr int targetYear = 2023;


// A data folder of households with five deceased members each, dead in the last 49 years,
// so that about a quarter of them have an anniversary in the target year.
struct Register {
    QTemporaryDir dir;
    explicit Register(int households)
    {
        buildDataFolder(dir.path());
        QRandomGenerator rng(households);
        std::vector<QVariantList> heads;
        for (int i = 1; i <= households; ++i)
            heads.push_back({i, pick(rng, benchKanji, 4), pick(rng, benchKana, 6)});
        std::vector<QVariantList> members;
        for (int i = 1; i <= households * 5; ++i) {
            const QDate died = QDate(1974, 1, 1).addDays(int(rng.bounded(49u * 365u)));
            members.push_back({i, 1 + (i - 1) / 5, "釋" + pick(rng, benchKanji, 3) + "居士", pick(rng, benchKana, 10),
                               pick(rng, benchKanji, 4), int(rng.bounded(100u)), "男", died, FormatEraDate(died), {}, {},
                               "長男", pick(rng, benchKanji, 4), true, {}});
        }
        for (auto [name, rows] : {std::pair {"DANSETAI.dbf", &heads}, std::pair {"KAKOCHO.dbf", &members}}) {
            const TableDef* def = Catalogue::find(name);
            QFile::remove(dir.filePath(def->fileName));
            DbfFile::create(dir.filePath(def->fileName), def->fields, {}, *rows);
        }
    }
    void use() const { TablePath::setDataFolder(dir.path()); }
};

const Register& large(int households)
{
    static std::map<int, std::unique_ptr<Register>> sizes;
    auto& r = sizes[households];
    if (!r)
        r = std::make_unique<Register>(households);
    return *r;
}

// The floor: reading the death date of every source record once, in CPU milliseconds.
double scanMs(RecordView& sources)
{
    const std::clock_t start = std::clock();
    int years = 0;
    for (sources.first(); !sources.eof(); sources.next())
        years += sources.field("命日西暦").asDate().year();
    benchmark::DoNotOptimize(years);
    return double(std::clock() - start) * 1000.0 / CLOCKS_PER_SEC;
}

// What "月別印刷" does before the list: empty NenkaiTemp and fill it from every member.
void CollectAllAnniversaries(benchmark::State& state)
{
    large(int(state.range(0))).use();
    Query sources(AnniversarySourceSql());
    sources.open();
    sources.setFilter(DeceasedMembersFilter());
    const QVector<bool> all(anniversaryKinds().size(), true);
    int rows = 0;
    for (auto _ : state) {
        ResetTempTable("NenkaiTemp.DBF");
        Table target("NenkaiTemp.DBF");
        rows = CollectAnniversaries(sources, targetYear, Relation::Household, all, target);
    }
    state.counters["rows"] = rows;
    state.counters["members"] = sources.recordCount();
    state.counters["scan_ms"] = scanMs(sources);
    state.counters["limit_ms"] = 300;
}
BENCHMARK(CollectAllAnniversaries)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// "連続印刷 (A4版)" over 1,000 households, the job written to a PDF file.
void PrintAllHouseholds(benchmark::State& state)
{
    static const Register small(1000);
    small.use();
    const QString pdf = small.dir.filePath("job.pdf");
    Messages::setHandler([](Messages::Kind, const QString&) { return true; });
    const auto drive = [&](QDialog& dialog) {
        if (auto* ask = qobject_cast<TNenkai_MSGForm*>(&dialog))
            Screens::button(*ask, "印刷実行")->click();
        else if (auto* print = qobject_cast<QPrintDialog*>(&dialog)) {
            dialog.accept();
            print->printer()->setOutputFileName(pdf);
        }
    };
    Screens::setDriver(drive);
    Printers::setCurrent({});
    int pages = 0;
    for (auto _ : state) {
        TNenkaiRegiForm screen;
        screen.findChild<QLineEdit*>()->setText(QString::number(targetYear));
        Screens::button(screen, "連続印刷 (A4版)")->click();
        QFile file(pdf);
        file.open(QIODevice::ReadOnly);
        pages = int(file.readAll().count("/Type /Page\n"));
    }
    state.counters["pages"] = pages;
    Screens::setDriver({});
    Messages::setHandler({});
}
BENCHMARK(PrintAllHouseholds)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

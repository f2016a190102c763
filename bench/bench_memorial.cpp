// The anniversary screen over a large register: collecting the anniversaries of 50,000 and of
// 100,000 members (at most 300 ms CPU) beside reading every source's death date once, and
// printing the notices of 1,000 households straight to a PDF printer. The notice postcards:
// 1,000 anniversary cards to a PDF against as many plain pages, the perpetual-service screen
// opening over 10,000 households against its statement alone, and a 3.0 m scroll of 200
// anniversaries to a PDF against a roll page of as many plain lines.
#include "anniversaries.h"
#include "scratchfiles.h"
#include "catalogue.h"
#include "datasetbuilder.h"
#include "dbffile.h"
#include "csvline.h"
#include "cp932.h"
#include "era.h"
#include "hagakiuraform.h"
#include "messages.h"
#include "nenkaimsgform.h"
#include "nenkairegiform.h"
#include "pdfbench.h"
#include "perpetualmembers.h"
#include "printing.h"
#include "query.h"
#include "randomnames.h"
#include "repmakigami.h"
#include "screens.h"
#include "table.h"
#include "tablepath.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTableView>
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

const Register& large(int households = 10000)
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

constexpr int cards = 1000;
constexpr int scrollRows = 200;

// Baseline of the cards: as many one-line postcard pages.
void PlainPostcardsToPdf(benchmark::State& state)
{
    const ReportDocument document = plainPages(cards, Paper::PostcardMm);
    toPdf(state, large().dir.filePath("plain.pdf"), [&] { return document; });
}
BENCHMARK(PlainPostcardsToPdf)->Unit(benchmark::kMillisecond);

// The anniversary postcard screen over a hand-over file of 1,000 anniversaries, all selected.
void AnniversaryCardsToPdf(benchmark::State& state)
{
    large().use();
    Query sources(AnniversarySourceSql());
    sources.open();
    QByteArray file;
    int row = 0;
    for (sources.first(); !sources.eof() && row < cards; sources.next(), ++row) {
        const QDate died = sources.field("命日西暦").asDate();
        file += Cp932::encode(csvLine({sources.field("戸主氏名").asString(), sources.field("戒名").asString(),
                                       sources.field("俗名").asString(), "三回忌", sources.field("命日和暦").asString(),
                                       sources.field("享年").asString(), "山田一郎さんの長男",
                                       QDate(targetYear, died.month(), died.day() > 28 ? 28 : died.day()).toString("yyyy/MM/dd"),
                                       died.toString("yyyy/MM/dd")})
                              + "\r\n")
                    .bytes;
    }
    QFile csv(TablePath::resolve("NenkaiHagakiTemp.csv"));
    if (!csv.open(QIODevice::WriteOnly) || csv.write(file) != file.size()) {
        state.SkipWithError("NenkaiHagakiTemp.csv cannot be written");
        return;
    }
    csv.close();
    toPdf(state, large().dir.filePath("cards.pdf"), [] {
        THagakiUraAForm screen(targetYear);
        screen.findChild<QTableView*>()->selectAll();
        return screen.selectedCards();
    });
}
BENCHMARK(AnniversaryCardsToPdf)->Unit(benchmark::kSecond)->Iterations(1);

// Baseline of the perpetual-service screen: its statement run over every member.
void PerpetualStatement(benchmark::State& state)
{
    large().use();
    for (auto _ : state) {
        Query members(PerpetualMembersSql());
        members.open();
        benchmark::DoNotOptimize(members.recordCount());
    }
}
BENCHMARK(PerpetualStatement)->Unit(benchmark::kMillisecond);

// Opening the perpetual-service screen: the statement, a card per household into the scratch
// table and the hand-over file, and the grid read back from it.
void OpenPerpetualCards(benchmark::State& state)
{
    large().use();
    int rows = 0;
    for (auto _ : state) {
        THagakiUraBForm screen;
        rows = screen.findChild<QTableView*>()->model()->rowCount();
    }
    state.counters["cards"] = rows;
    reportPeak(state);
}
BENCHMARK(OpenPerpetualCards)->Unit(benchmark::kMillisecond);

// Baseline of the scroll: one 3.0 m roll page with as many plain lines.
void PlainRollToPdf(benchmark::State& state)
{
    ReportPage page(QSizeF(329, 3000));
    for (int i = 0; i < scrollRows; ++i)
        page.addText({15, 30 + 14.0 * i, 0, 0}, QString("釋浄髙居士%1").arg(i), {"@ＭＳ 明朝", 22});
    const ReportDocument document {"plain", {page}};
    toPdf(state, large().dir.filePath("plainroll.pdf"), [&] { return document; });
}
BENCHMARK(PlainRollToPdf)->Unit(benchmark::kMillisecond);

// 200 anniversaries on a 3.0 m roll in the brush face, one line (arg 1) or three lines (arg 3)
// an anniversary.
void ScrollToPdf(benchmark::State& state)
{
    static const Register roll(scrollRows / 5);   // a member an anniversary
    roll.use();
    ResetTempTable("NenkaiTemp.DBF");
    {
        Query sources(AnniversarySourceSql());
        sources.open();
        Table rows("NenkaiTemp.DBF");
        int i = 0;
        for (sources.first(); !sources.eof(); sources.next(), ++i) {
            rows.append();
            for (const char* name : {"戒名", "俗名", "享年", "命日西暦", "命日和暦"})
                rows.field(name).setValue(sources.field(name).value());
            rows.field("関係者").setValue(sources.field("戸主氏名").value());
            rows.field("年回名").setAsString(anniversaryKinds()[i % anniversaryKinds().size()].name);
            rows.field("指定年命日").setValue(AnniversaryDate(sources.field("命日西暦").asDate(), targetYear));
            rows.post();
        }
    }
    MakigamiOptions options;
    options.report = state.range(0) == 1 ? MakigamiReport::TRepMakigami1Form : MakigamiReport::TRepMakigami3Form;
    options.lengthMm = 3000;
    options.heading = "令和 　　五年  ";
    options.title = "年回忌表";
    toPdf(state, roll.dir.filePath("scroll.pdf"), [&] {
        Table rows("NenkaiTemp.DBF");
        rows.setIndex("指定年命日");
        return PrintMakigami(rows, options);
    });
    state.counters["anniversaries"] = Table("NenkaiTemp.DBF").recordCount();
}
BENCHMARK(ScrollToPdf)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

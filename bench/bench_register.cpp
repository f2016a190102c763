// The household screen (at most 150 ms) and the chooser's kana tabs (at most 30 ms) over
// 10,000 households and 50,000 members and over 20,000 and 100,000, against a plain read of
// the households in the same run.
#include "catalogue.h"
#include "dansetaiform.h"
#include "dansetaisrsrform.h"
#include "dbffile.h"
#include "kanatabs.h"
#include "benchparts.h"
#include "randomnames.h"
#include "screens.h"
#include "session.h"
#include "table.h"
#include "tablepath.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// Every table of the data folder; the register ones filled with the bulk writer.
struct DataFolder {
    QTemporaryDir dir;
    explicit DataFolder(int households)
    {
        // Five members per household: member i belongs to household 1 + (i - 1) / 5, so members 1
        // to 5 go to household 1 and members 6 to 10 to household 2.
        const int members = households * 5;
        // The fixed seed gives each size the same names, dates and links on every run, so timings
        // of one size compare across runs.
        QRandomGenerator rng(7);
        BenchRows rows;
        for (int i = 1; i <= households; ++i)
            rows["DANSETAI.dbf"].push_back({i, pick(rng, benchKanji, 4), pick(rng, benchKana, 6), "檀家", {}, {}, "100-0001",
                                            "東京都千代田区", "千代田1-1", {}, "中央", "03-1234-5678"});
        for (int i = 1; i <= members; ++i) {
            // The offsets run from 0 to 26,999 days after 1 January 1950, a span of about 74
            // years.
            const QDate died = QDate(1950, 1, 1).addDays(int(rng.bounded(27000u)));
            // Every fifth member (i = 5, 10, ...) is living, with a null death date and empty era
            // text; the other four of each household are deceased.
            const bool deceased = i % 5 != 0;
            rows["KAKOCHO.dbf"].push_back({i, 1 + (i - 1) / 5, "釋" + pick(rng, benchKanji, 3), pick(rng, benchKana, 10),
                                           pick(rng, benchKanji, 4), int(rng.bounded(100u)), "男",
                                           deceased ? QVariant(died) : QVariant(),
                                           deceased ? died.toString("昭和 yy年MM月dd日") : QString()});
        }
        // These counts are fixed whatever the size. Each memorial record points at a member from 1
        // to members, and each charge at a household from 1 to households.
        for (int i = 1; i <= 20000; ++i) {
            rows["HOUYOUKIROKU.DBF"].push_back({i, 1 + int(rng.bounded(quint32(members))), "一周忌", {}, "令和 05年04月01日"});
            rows["FUTANKIN.dbf"].push_back({i, 1 + int(rng.bounded(quint32(households))), "護持会費", 12000, 12000});
        }
        for (int i = 1; i <= 10000; ++i)
            rows["OMAIRI.dbf"].push_back({i, 1 + int(rng.bounded(quint32(households))), "1月", "15日", "月参り"});
        rows["YOUGO.dbf"] = {{"檀家", "戒名", "年忌法要", "過去帳", "檀信徒", "入檀年月日", "年忌", "享年", true}};
        rows["YOUGO2.DBF"] = {{"歿"}};
        for (int i = 1; i <= 7; ++i)
            rows["ANNAIMEISHO.dbf"].push_back({i, QString("案内%1").arg(i)});
        // WriteDataFolder writes every catalogue table. A table with no entry here gets an empty
        // row list through the map's operator[], so it is still created.
        WriteDataFolder(dir.path(), rows);
    }
};

// Set by data() and read by the chooser driver in LoadChosenHousehold, so random household numbers
// stay within the folder in use.
int households = 0;   // of the folder in use

void data(int count)
{
    // Each size is built once per process and kept, so the 10,000 and 20,000 arguments of every
    // benchmark share their folders.
    static std::map<int, std::unique_ptr<DataFolder>> sizes;
    auto& folder = sizes[count];
    if (!folder)
        folder = std::make_unique<DataFolder>(count);
    // The folder is switched on every call because the benchmarks alternate between sizes.
    TablePath::setDataFolder(folder->dir.path());
    households = count;
}

void ReadAllHouseholds(benchmark::State& state)
{
    data(int(state.range(0)));
    ReadEveryRecord(state, "DANSETAI.dbf", "戸主氏名");
}
BENCHMARK(ReadAllHouseholds)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void OpenHouseholdScreen(benchmark::State& state)
{
    data(int(state.range(0)));
    for (auto _ : state) {
        // Only construction and destruction of the screen are timed, once per iteration.
        TDansetaiForm form;
        benchmark::DoNotOptimize(&form);
    }
    // A reported figure beside the time; nothing checks the time against it.
    state.counters["limit_ms"] = 150;
}
BENCHMARK(OpenHouseholdScreen)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// "編集処理": the chooser opens and a household is taken, then the household and its five tabs load.
void LoadChosenHousehold(benchmark::State& state)
{
    data(int(state.range(0)));
    TDansetaiForm form;
    QAbstractButton* edit = Screens::button(form, "編集処理");
    QRandomGenerator rng(11);
    // Called for the chooser dialog that the click opens. bounded(households) yields 0 to
    // households - 1, so with 10,000 the chosen number is 1 to 10,000.
    Screens::setDriver([&](QDialog& chooser) {
        session().CurrentHouseholdNo = 1 + rng.bounded(households);
        chooser.accept();
    });
    for (auto _ : state)
        edit->click();
    // Cleared so later benchmarks do not have their dialogs answered by this driver.
    Screens::setDriver({});
}
BENCHMARK(LoadChosenHousehold)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void SwitchChooserKanaTab(benchmark::State& state)
{
    data(int(state.range(0)));
    // The chooser is built outside the timed loop, so only the tab switches are measured.
    TDansetaisrSRForm chooser("検索");
    SwitchKanaTabs(state, chooser);
    state.counters["limit_ms"] = 30;
}
BENCHMARK(SwitchChooserKanaTab)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace


// Start-up of the main screen: created, shown and painted over a data folder with 10,000
// households and 25,000 members, against the same over the shipped (empty) register.
#include "catalogue.h"
#include "datasetbuilder.h"
#include "dbffile.h"
#include "kasumiwamenuform.h"
#include "mdx.h"
#include "tablepath.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The shipped data set with a register of households rows, each with two or three members,
// and the terms and temple profile already saved.
struct DataFolder {
    QTemporaryDir dir;
    explicit DataFolder(int households)
    {
        buildDataFolder(dir.path());
        std::vector<QVariantList> register_, members;
        for (int i = 1; i <= households; ++i) {
            register_.push_back({i, QString("山田%1").arg(i), QString("ﾔﾏﾀﾞ%1").arg(i), "檀家", QDate(1990, 1, 1).addDays(i), {},
                                 "100-0001", "東京都千代田区", "千代田1-1"});
            for (int j = 0; j < 2 + i % 2; ++j)
                members.push_back({int(members.size()) + 1, i, "釋" + QString::number(i), "ｼｬｸ", "山田", 80, "男",
                                   QDate(1950, 1, 1).addDays(int(members.size()) % 25000), "昭和 25年01月01日"});
        }
        const std::vector<std::pair<QString, std::vector<QVariantList>>> filled {
            {"DANSETAI.dbf", register_},
            {"KAKOCHO.dbf", members},
            {"YOUGO.dbf", {{"檀家", "戒名", "年忌法要", "過去帳", "檀信徒", "入檀年月日", "年忌", "享年", true}}},
            {"JIIN.dbf", {{"浄土山 霞寺", "100-0001", "東京都千代田区", "", "03", "", true, true, true}}}};
        for (const auto& [name, rows] : filled) {
            const TableDef* def = Catalogue::find(name);
            const QString path = dir.filePath(def->fileName);
            DbfFile::create(path, def->fields, def->taggedFields(), rows);
            writeProductionIndex(path);
        }
    }
};

void startUp(benchmark::State& state, int households)
{
    DataFolder folder(households);
    TablePath::setDataFolder(folder.dir.path());
    for (auto _ : state) {
        TKasumiwaMenuForm menu;
        menu.show();
        benchmark::DoNotOptimize(menu.grab());
    }
}

void EmptyRegister(benchmark::State& state) { startUp(state, 0); }
BENCHMARK(EmptyRegister)->Unit(benchmark::kMillisecond);

void TenThousandHouseholds(benchmark::State& state) { startUp(state, 10000); }
BENCHMARK(TenThousandHouseholds)->Unit(benchmark::kMillisecond);

} // namespace

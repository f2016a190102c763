// The journal over 50,000 entries: registering an entry through the screen (both accounts
// updated, a transfer's mirror written, the view refreshed) and the recomputation of every
// account's totals, each against one plain read of the journal in the same run.
#include "balancecheck.h"
#include "benchparts.h"
#include "mdx.h"
#include "messages.h"
#include "periods.h"
#include "randomnames.h"
#include "screens.h"
#include "suitomenuform.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

constexpr int entries = 50000;
const QString folder = "20200401090000";
// Fifteen accounts; the first three, 1, 2 and 3, are the own accounts.
const int chart[] {1, 2, 3, 101, 201, 202, 203, 204, 301, 302, 303, 304, 305, 306, 307};

struct DataFolder {
    QTemporaryDir dir;
    DataFolder()
    {
        QRandomGenerator rng(16);
        BenchRows rows;
        for (int number : chart)
            rows["KAMOKU.DBF"].push_back({number, pick(rng, benchKanji, 3), number < 100 ? QVariant(true) : QVariant(), 0, 0,
                                          0, 0, QString("%1 %2").arg(number).arg(number), 0});
        // The one period row ends with the folder name, tying the period to the subfolder made
        // below.
        rows["KIKAN.DBF"].push_back({"令和２年度会計", QDate(2020, 4, 1), QDate(2021, 3, 31), "2020/04/01 - 2021/03/31",
                                     QDate(2020, 4, 1), folder});
        for (int i = 1; i <= entries; ++i) {
            const int own = 1 + int(rng.bounded(3));
            // bounded(12) gives 0..11, plus 3 picks chart[3..14], so counter accounts are 101..307
            // and never 1, 2 or 3.
            const int counter = chart[3 + rng.bounded(int(std::size(chart)) - 3)];
            // Amounts run from 100 to 500,000 in steps of 100.
            const qint64 amount = 100 * (1 + rng.bounded(5000));
            // Counter accounts below 300 fill the first amount column, the rest the second.
            rows["SHIWAKE.DBF"].push_back({i, QDate(2020, 4, 1).addDays(rng.bounded(365)), own, "現金", counter,
                                            pick(rng, benchKanji, 3), pick(rng, benchKanji, 4), counter < 300 ? amount : 0,
                                            counter < 300 ? 0 : amount, pick(rng, benchKanji, 8)});
        }
        WriteDataFolder(dir.path(), rows);
        QDir(dir.path()).mkdir(folder);
        // The indexes are written before the move, so KAMOKU.MDX exists to be moved with its
        // table.
        for (const char* file : {"KAMOKU.DBF", "SHIWAKE.DBF", "KIKAN.DBF"})
            writeProductionIndex(dir.filePath(file));
        // Moved rather than copied: the chart lives only in the period folder, while the journal
        // and the period table stay in the root.
        for (const char* file : {"KAMOKU.DBF", "KAMOKU.MDX"})
            QFile::rename(dir.filePath(file), dir.filePath(folder + "/" + file));
        // Every message is answered at once, so a prompt from the screen never stops a benchmark.
        Messages::setHandler([](Messages::Kind, const QString&) { return true; });
    }
};

DataFolder& data()
{
    static DataFolder folder;
    return folder;
}

void ReadTheJournal(benchmark::State& state)
{
    data();
    ReadEveryRecord(state, "SHIWAKE.DBF", "摘要");
}
BENCHMARK(ReadTheJournal)->Unit(benchmark::kMillisecond);

// One entry typed and registered an iteration: income from account 201, or a transfer to 2.
void RegisterAnEntry(benchmark::State& state)
{
    data();
    TSuitoMenuForm screen;
    QComboBox* counter = nullptr;
    QLineEdit* in = nullptr;
    // The boxes are found through their captions' buddies; a changed caption leaves the pointer
    // null and the benchmark skipped.
    for (QLabel* label : screen.findChildren<QLabel*>()) {
        if (label->text() == "相手科目")
            counter = qobject_cast<QComboBox*>(label->buddy());
        if (label->text() == "入  金")
            in = qobject_cast<QLineEdit*>(label->buddy());
    }
    // A date inside the period, so each entry falls within it.
    screen.findChild<QDateEdit*>()->setDate(QDate(2020, 10, 1));
    QAbstractButton* confirm = Screens::button(screen, "登録確定");
    if (!counter || !in || !confirm) {
        state.SkipWithError("the journal screen's boxes were not found by their captions");
        return;
    }
    // The argument is the counter account number, 201 or 2, looked up by its item data.
    const int at = counter->findData(int(state.range(0)));
    for (auto _ : state) {
        counter->setCurrentIndex(at);
        // setCurrentIndex alone does not emit activated; the signal is emitted by hand so the
        // screen reacts as to a user's choice.
        emit counter->activated(at);
        in->setText("30000");
        // Each click registers one more entry, so the journal grows every iteration.
        confirm->click();
    }
}
BENCHMARK(RegisterAnEntry)->Arg(201)->Arg(2)->Unit(benchmark::kMillisecond);

void RecomputeAllBalances(benchmark::State& state)
{
    data();
    for (auto _ : state) {
        // Fresh tables each iteration; the chart is opened from the period folder, where it was
        // moved.
        Table journal("SHIWAKE.DBF");
        Table accounts(folder + "/KAMOKU.DBF");
        benchmark::DoNotOptimize(RecomputeBalances(journal, accounts, QDate(2020, 4, 1), QDate(2021, 3, 31)));
    }
}
BENCHMARK(RecomputeAllBalances)->Unit(benchmark::kMillisecond);

} // namespace

// Address printing over 10,000 households: opening the recipient selection and switching its
// choices, 1,000 postcards and the label sheets of every household to PDF, against a plain read
// of the households and a PDF of as many one-line pages in the same run. Peak memory (the
// process's high-water mark so far) is reported with each.
#include "addresslayoutform.h"
#include "atenaform.h"
#include "atenalabels.h"
#include "filtertext.h"
#include "messages.h"
#include "pdfbench.h"
#include "recipients.h"
#include "sampleregister.h"
#include "scratchfiles.h"
#include "screens.h"
#include "table.h"
#include "tablepath.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int households = 10000;
constexpr int postcards = 1000;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    static const bool built = [] {
        BuildSampleRegister(dir.filePath("data"), {households, 0, 0, false});
        Messages::setHandler([](Messages::Kind, const QString&) { return true; });
        return true;
    }();
    Q_UNUSED(built);
    return dir;
}

QAbstractButton* radio(QWidget& screen, const QString& caption)
{
    for (QRadioButton* b : screen.findChildren<QRadioButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

// Baseline: every household read once in reading order.
void ReadAllHouseholds(benchmark::State& state)
{
    folder();
    for (auto _ : state) {
        Table t("DANSETAI.dbf");
        t.setIndex("ﾌﾘｶﾞﾅ");
        int length = 0;
        for (t.first(); !t.eof(); t.next())
            length += int(t.field("戸主氏名").asString().size());
        benchmark::DoNotOptimize(length);
    }
    reportPeak(state);
}
BENCHMARK(ReadAllHouseholds)->Unit(benchmark::kMillisecond);

void OpenRecipientSelection(benchmark::State& state)
{
    folder();
    for (auto _ : state) {
        TAtenaForm screen;
        benchmark::DoNotOptimize(&screen);
    }
    reportPeak(state);
}
BENCHMARK(OpenRecipientSelection)->Unit(benchmark::kMillisecond);

// One switch of " 印刷区分１ " per iteration, in turn through its three items.
void SwitchOffice(benchmark::State& state)
{
    folder();
    TAtenaForm screen;
    const QStringList items {"役員のみ", "役員以外", "全て"};
    int i = 0;
    for (auto _ : state)
        radio(screen, items[i++ % 3])->click();
    reportPeak(state);
}
BENCHMARK(SwitchOffice)->Unit(benchmark::kMillisecond);

// Notice-category mode switched on (the households joined to their ticks) and off again.
void ToggleNoticeMode(benchmark::State& state)
{
    folder();
    TAtenaForm screen;
    QAbstractButton* mode = Screens::button(screen, "案内状区分で印刷");
    for (auto _ : state) {
        mode->click();
        mode->click();
    }
    reportPeak(state);
}
BENCHMARK(ToggleNoticeMode)->Unit(benchmark::kMillisecond);

// One notice category chosen per iteration, in turn through the seven.
void SwitchNoticeCategory(benchmark::State& state)
{
    folder();
    TAtenaForm screen;
    Screens::button(screen, "案内状区分で印刷")->click();
    Table names("ANNAIMEISHO.DBF");
    QStringList captions;
    for (names.first(); !names.eof(); names.next())
        captions << names.field("案内状区分名称").asString();
    int i = 0;
    for (auto _ : state)
        radio(screen, captions[1 + i++ % 6])->click();
    reportPeak(state);
}
BENCHMARK(SwitchNoticeCategory)->Unit(benchmark::kMillisecond);

// Baseline: a PDF of as many one-line postcard pages as the postcards.
void PlainPagesToPdf(benchmark::State& state)
{
    const ReportDocument document = plainPages(postcards, Paper::PostcardMm);
    toPdf(state, folder().filePath("plain.pdf"), [&] { return document; });
}
BENCHMARK(PlainPagesToPdf)->Unit(benchmark::kMillisecond);

// The postcard screen over 1,000 households, every row selected, to a PDF file.
void PostcardsToPdf(benchmark::State& state)
{
    folder();
    ResetTempTable("HagakiTemp.dbf");
    Table source("DANSETAI.dbf");
    source.setIndex("ﾌﾘｶﾞﾅ");
    source.setFilter(FilterText::atMost("檀家番号", postcards).bracketed());
    Table cards("HagakiTemp.dbf");
    FillHagakiTemp(source, cards);
    WriteHandOverFile(cards, TablePath::resolve("Hagakisakusei.csv"));
    toPdf(state, folder().filePath("postcards.pdf"), [] {
        AddressLayoutForm screen(AddressScreen::THagaki1Form);
        screen.findChild<QTableView*>()->selectAll();
        return screen.selectedCards();
    });
}
BENCHMARK(PostcardsToPdf)->Unit(benchmark::kSecond)->Iterations(1);

// The label sheets of every household to a PDF file.
void LabelsToPdf(benchmark::State& state)
{
    toPdf(state, folder().filePath("labels.pdf"), [] { return TRepAtena1Form(QString()).document(); });
}
BENCHMARK(LabelsToPdf)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

// The register list and the telephone list of 10,000 households laid out and written to PDF,
// and the look-up's condition search over them, against a plain read of the households in
// the same run.
#include "benchparts.h"
#include "dansetaisrchform.h"
#include "entryboxes.h"
#include "messages.h"
#include "registerreports.h"
#include "renderer.h"
#include "sampleregister.h"
#include "screens.h"
#include "table.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int households = 10000;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    static const bool built = [] {
        // Built once, on the first call of folder(), through the static initialiser.
        BuildSampleRegister(dir.filePath("data"), {households, 4, 2, false});
        return true;
    }();
    Q_UNUSED(built);
    return dir;
}

void ReadAllHouseholds(benchmark::State& state)
{
    folder();
    ReadEveryRecord(state, "DANSETAI.dbf", "戸主氏名");
}
BENCHMARK(ReadAllHouseholds)->Unit(benchmark::kMillisecond);

// With write false the report is only laid out; the pages counter keeps the last iteration's
// count.
void ToPdf(benchmark::State& state, const RegisterReport& report, bool write)
{
    const QString pdf = folder().filePath("list.pdf");
    int pages = 0;
    for (auto _ : state) {
        const ReportDocument document = report.document();
        pages = int(document.pages.size());
        // Every iteration overwrites the same list.pdf.
        if (write && !SavePdf(document, pdf))
            state.SkipWithError("the PDF cannot be written");
    }
    state.counters["pages"] = pages;
}

void RegisterListLayout(benchmark::State& state)
{
    folder();
    // Layout only, over three iterations; the gap to RegisterListToPdf is the PDF writing's cost.
    ToPdf(state, TRepSetai1Form(Terms::read(), OfficeFilter::All, 2), false);
}
BENCHMARK(RegisterListLayout)->Unit(benchmark::kMillisecond)->Iterations(3);

void RegisterListToPdf(benchmark::State& state)
{
    folder();
    ToPdf(state, TRepSetai1Form(Terms::read(), OfficeFilter::All, 2), true);
}
BENCHMARK(RegisterListToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

void TelephoneListToPdf(benchmark::State& state)
{
    folder();
    ToPdf(state, TRepDenwachoForm(Terms::read(), OfficeFilter::All, 2), true);
}
BENCHMARK(TelephoneListToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// 確定 with a district, a start date and 有り: the result grid filtered and shown.
void ConditionSearch(benchmark::State& state)
{
    folder();
    // Messages are answered at once during the search, and the default handling is restored at the
    // end.
    Messages::setHandler([](Messages::Kind, const QString&) { return true; });
    TDansetaiSrchForm form("検索");
    // The district box is taken by position, the second combo box on the form.
    QComboBox* district = form.findChildren<QComboBox*>().at(1);
    // If 本町 is missing, findText gives -1 and the box is left with no selection.
    district->setCurrentIndex(district->findText("本町"));
    // The first masked box takes the start date as eight digits.
    form.findChildren<MaskedEdit*>().first()->setText("19800101");
    // Every radio button captioned 有り is checked.
    for (QRadioButton* r : form.findChildren<QRadioButton*>())
        if (r->text() == "有り")
            r->setChecked(true);
    QAbstractButton* confirm = Screens::button(form, "確　　定");
    // Each click runs the search again with the same conditions.
    for (auto _ : state)
        confirm->click();
    Messages::setHandler({});
}
BENCHMARK(ConditionSearch)->Unit(benchmark::kMillisecond);

} // namespace

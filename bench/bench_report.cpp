// Laying out and rendering vertical pages to PDF. Baseline: an empty A4 page to PDF.
#include "pdfface.h"
#include "renderer.h"
#include "samplepages.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void toPdf(const ReportDocument& document)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    PaintDocument(document, writer, TextOutput::PdfFile);
    SetVerticalWriting(buffer.buffer());
    benchmark::DoNotOptimize(buffer.size());
}

// A4 filled with sideways vertical text: 36 columns of 60 characters in the Mincho face.
ReportPage fullVerticalPage()
{
    ReportPage page(Paper::A4Mm);
    const QString line = QStringLiteral("合掌　左記の通り、御家族様の年回忌が参ります。「ご法事」等をお考えの方は、お早めにご相談ください。ちょっと一言、キャッシュレス");
    for (int i = 0; i < 36; ++i)
        page.addText({10, 10 + 7.5 * i, 190, 5}, line, {QStringLiteral("@ＭＳ 明朝"), 10});
    return page;
}

void BM_EmptyA4PageToPdf(benchmark::State& state)
{
    for (auto _ : state)
        toPdf({QStringLiteral("empty"), {ReportPage(Paper::A4Mm)}});
}
BENCHMARK(BM_EmptyA4PageToPdf)->Unit(benchmark::kMillisecond);

void BM_NoticePageToPdf(benchmark::State& state)
{
    for (auto _ : state)
        toPdf({QStringLiteral("notice"), {SampleNoticePage()}});
}
BENCHMARK(BM_NoticePageToPdf)->Unit(benchmark::kMillisecond);

void BM_FullVerticalA4PageToPdf(benchmark::State& state)
{
    for (auto _ : state)
        toPdf({QStringLiteral("vertical"), {fullVerticalPage()}});
}
BENCHMARK(BM_FullVerticalA4PageToPdf)->Unit(benchmark::kMillisecond);

// 1,000 anniversary cards in one PDF file, each laid out afresh as the card screens do.
// Argument: the face choice (0 Mincho, 2 the brush face with its Mincho fallback).
void BM_ThousandPostcardsToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        ReportDocument document {QStringLiteral("cards"), {}};
        for (int i = 0; i < 1000; ++i)
            document.pages.append(SamplePostcard(int(state.range(0))));
        SavePdf(document, dir.filePath(QStringLiteral("cards.pdf")));
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_ThousandPostcardsToPdf)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

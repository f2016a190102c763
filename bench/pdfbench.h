#pragma once
// What the benchmarks that write PDFs share: peak memory, a document laid out and written per
// iteration, and the baseline of as many plain one-line pages.
#include "renderer.h"
#include "reportpage.h"

#include <QFile>
#include <benchmark/benchmark.h>

#include <functional>

// The process's high-water mark of memory so far, as the counter peakMB.
inline void reportPeak(benchmark::State& state)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            state.counters["peakMB"] = line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
}

// Lays a document out and writes it to the PDF file pdf, once per iteration.
inline void toPdf(benchmark::State& state, const QString& pdf, const std::function<ReportDocument()>& layOut)
{
    int pages = 0;
    for (auto _ : state) {
        const ReportDocument document = layOut();
        pages = int(document.pages.size());
        if (!SavePdf(document, pdf))
            state.SkipWithError("the PDF cannot be written");
    }
    state.counters["pages"] = pages;
    reportPeak(state);
}

// Baseline: count pages of sizeMm with one short line each.
inline ReportDocument plainPages(int count, QSizeF sizeMm)
{
    ReportDocument document {"plain", {}};
    for (int i = 0; i < count; ++i) {
        ReportPage page(sizeMm);
        page.addText({10, 10, 0, 0}, QString("宛名%1").arg(i), {"ＭＳ 明朝", 12});
        document.pages << page;
    }
    return document;
}

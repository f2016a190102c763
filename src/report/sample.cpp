// Renders the sample pages to PNG or PDF, to look at vertical text and the page layouts:
//   kasumiwa-report-sample notice|postcard|brushcard|list OUT.png|OUT.pdf [DPI]
#include "renderer.h"
#include "samplepages.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() < 3) {
        err << "usage: kasumiwa-report-sample notice|postcard|brushcard|list OUT.png|OUT.pdf [DPI]\n";
        return 2;
    }
    const QString kind = args.at(1);
    ReportDocument document;
    if (kind == QLatin1String("notice"))
        document = {QStringLiteral("notice"), {SampleNoticePage()}};
    else if (kind == QLatin1String("postcard"))
        document = {QStringLiteral("postcard"), {SamplePostcard(0)}};
    else if (kind == QLatin1String("brushcard"))
        document = {QStringLiteral("brushcard"), {SamplePostcard(2)}};
    else if (kind == QLatin1String("list"))
        document = SampleList();
    else {
        err << "unknown sample: " << kind << "\n";
        return 2;
    }
    const QString out = args.at(2);
    const double dpi = args.size() > 3 ? args.at(3).toDouble() : 150;
    if (out.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return SavePdf(document, out) ? 0 : 1;
    // A PNG per page: OUT.png for one page, OUT-1.png, OUT-2.png, ... for more.
    for (int i = 0; i < document.pages.size(); ++i) {
        QString path = out;
        if (document.pages.size() > 1)
            path.insert(out.lastIndexOf(u'.') < 0 ? out.size() : out.lastIndexOf(u'.'), QStringLiteral("-%1").arg(i + 1));
        if (!SavePng(document.pages.at(i), path, dpi > 0 ? dpi : 150)) {
            err << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}

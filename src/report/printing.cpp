/*
 * Keeps one QPrinter for the whole run and sends every job through it. Printers switches it
 * between a native printer and PDF output through its output format. ChoosePrinter and
 * ShowPrinterSetup let the dialogs edit that same object, so their choices carry over to later
 * jobs. PrintDocument reads back the format and page range, paints through PaintDocument, and
 * finishes a PDF with SetVerticalWriting.
 */
#include "printing.h"

#include "pdfface.h"
#include "renderer.h"
#include "screens.h"

#include <QCoreApplication>
#include <QDir>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// A document name as a file name: no folder separators.
QString pdfPathFor(const QString& title)
{
    // An empty title gives "report.pdf"; a title such as "a/b" gives "a_b.pdf", placed in the home
    // folder.
    QString name = title.isEmpty() ? QStringLiteral("report") : title;
    name.replace(u'/', u'_').replace(u'\\', u'_');
    return QDir::home().filePath(name + QStringLiteral(".pdf"));
}

} // namespace

QStringList Printers::installed()
{
    return QPrinterInfo::availablePrinterNames();
}

QString Printers::current()
{
    // An empty result means PDF output, which PrintDirect takes as its cue to open the dialog.
    return printer().outputFormat() == QPrinter::NativeFormat ? printer().printerName() : QString();
}

void Printers::setCurrent(const QString& name)
{
    // An empty name, or a printer that is no longer installed, switches output to PDF instead of
    // keeping that name.
    if (name.isEmpty() || !installed().contains(name)) {
        printer().setOutputFormat(QPrinter::PdfFormat);
        return;
    }
    printer().setOutputFormat(QPrinter::NativeFormat);
    printer().setPrinterName(name);
}

QPrinter& Printers::printer()
{
    // The lambda runs once, on the first call; the post routine deletes the printer when the
    // application object is torn down.
    static QPrinter* shared = [] {
        auto* p = new QPrinter(QPrinter::HighResolution);
        // Full page puts the origin at the paper's corner, which matches the renderer's top-left
        // origin.
        p->setFullPage(true);
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            p->setOutputFormat(QPrinter::PdfFormat);
        qAddPostRoutine([] { delete shared; });
        return p;
    }();
    return *shared;
}

void Printers::setCustomPaper(QSizeF sizeMm)
{
    QPrinter& p = printer();
    // ExactMatch keeps the given size instead of snapping it to a standard one; Portrait keeps the
    // width across the feed.
    p.setPageSize(QPageSize(sizeMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    p.setPageOrientation(QPageLayout::Portrait);
    p.setPaperSource(QPrinter::CustomSource);
}

bool ChoosePrinter(const ReportDocument& document, QWidget* parent)
{
    QPrinter& printer = Printers::printer();
    // Only PDF output gets a file name, derived from the title; a native printer keeps its own.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setOutputFileName(pdfPathFor(document.title));
    printer.setDocName(document.title);
    printer.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, int(document.pages.size()));
    // Page numbers can run from 1 to the page count; this option lets the user pick a range within
    // them.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    return Screens::exec(dialog) == QDialog::Accepted;
}

bool ShowPrinterSetup(QWidget* parent)
{
    QPageSetupDialog dialog(&Printers::printer(), parent);
    return Screens::exec(dialog) == QDialog::Accepted;
}

bool PrintDocument(const ReportDocument& document, QPoint shiftDevicePx)
{
    QPrinter& printer = Printers::printer();
    printer.setDocName(document.title);
    printer.setFullPage(true);
    const bool range = printer.printRange() == QPrinter::PageRange;
    const bool file = printer.outputFormat() == QPrinter::PdfFormat;
    // PDF output is drawn with the PDF copies, and the written file is edited only after painting
    // succeeds; a native printer gets plain glyphs and no edit.
    return PaintDocument(document, printer, file ? TextOutput::PdfFile : TextOutput::Glyphs,
                         range ? printer.fromPage() : 0, range ? printer.toPage() : 0, shiftDevicePx)
           && (!file || SetVerticalWriting(printer.outputFileName()));
}

bool PrintWithDialog(const ReportDocument& document, QWidget* parent)
{
    return ChoosePrinter(document, parent) && PrintDocument(document);
}

bool PrintDirect(const ReportDocument& document, QWidget* parent)
{
    if (Printers::current().isEmpty())
        return PrintWithDialog(document, parent);
    // A range chosen in an earlier dialog stays on the shared printer, so it is reset to all pages
    // here.
    Printers::printer().setPrintRange(QPrinter::AllPages);
    return PrintDocument(document);
}

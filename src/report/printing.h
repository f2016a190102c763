#pragma once
#include "reportpage.h"

#include <QStringList>

class QPrinter;
class QWidget;

// The installed printers and the current one, for the whole run. The printer setup dialog's
// choices stay with the current printer until the run ends.
namespace Printers {
QStringList installed();
QString current();                  // empty when no printer is installed: output goes to PDF
void setCurrent(const QString& name);
QPrinter& printer();                // the current printer with its settings
// The current printer's paper: a user-defined size taken from the driver's user-defined
// source, as roll paper is fed.
void setCustomPaper(QSizeF sizeMm);
} // namespace Printers

// The print dialog over the current printer (run through Screens::exec, as every dialog); on a
// machine without printers it offers a PDF file. False when cancelled.
bool ChoosePrinter(const ReportDocument& document, QWidget* parent);
// The printer setup dialog over the current printer. False when cancelled.
bool ShowPrinterSetup(QWidget* parent);

// One job on the current printer, each page at its own paper size (a roll's too), the pages
// the print dialog chose. shiftDevicePx moves every page on the printer only.
bool PrintDocument(const ReportDocument& document, QPoint shiftDevicePx = {});
// The print dialog, then the job. False when cancelled or failed.
bool PrintWithDialog(const ReportDocument& document, QWidget* parent);
// Straight to the current printer without a preview; without any printer, through the print
// dialog (which offers PDF).
bool PrintDirect(const ReportDocument& document, QWidget* parent);

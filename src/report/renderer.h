#pragma once
#include "placement.h"

#include <QImage>

class QPainter;
class QPagedPaintDevice;

// How text goes out: as glyphs to look at (screen, image, printer), or into a PDF file that
// SetVerticalWriting completes, from the faces' PDF copies so that the file gives back its text.
enum class TextOutput { Glyphs, PdfFile };

// The one renderer: draws the page's items with the painter's coordinates in millimetres
// from the sheet's top-left corner. Preview, printer, PDF and PNG all come through here.
void paintPage(QPainter& painter, const ReportPage& page, TextOutput text = TextOutput::Glyphs);
// The same, scaled to fill target (in the painter's current coordinates).
void paintPage(QPainter& painter, const ReportPage& page, const QRectF& target);

QImage RenderPage(const ReportPage& page, double dotsPerInch);
bool SavePng(const ReportPage& page, const QString& path, double dotsPerInch);
bool SavePdf(const ReportDocument& document, const QString& path);

// Pages fromPage to toPage (1-based, 0 for all) on a paged device, each at its own paper
// size with its top-left corner at the paper's, shifted by shiftDevicePx. False when the
// device cannot be written.
bool PaintDocument(const ReportDocument& document, QPagedPaintDevice& device, TextOutput text, int fromPage = 0,
                   int toPage = 0, QPoint shiftDevicePx = {});

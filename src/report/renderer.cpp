/*
 * Draws report pages for every output. paintPage walks the page's items in order: it takes text
 * placements from PlaceTexts and draws lines and rectangles directly in millimetre coordinates.
 * PaintDocument sets each page's paper layout, opens the painter on the first page and starts a
 * new page for each later one, scaling device dots to millimetres. RenderPage and SavePng paint
 * onto an image, and SavePdf onto a QPdfWriter. For PDF output, drawText uses the faces' PDF
 * copies and offsets the pens of upright copies, and SavePdf then declares those copies vertical.
 */
#include "renderer.h"

#include "messages.h"
#include "pdfface.h"

#include <QFile>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

namespace {

constexpr double mmPerInch = 25.4;
// At 10 pt, the em is about 3.528 mm, so the second strike lands about 0.123 mm along.
constexpr double emboldenEm = 0.035;   // the second strike of a synthesised bold

QPen qpen(const Pen& pen)
{
    if (pen.style == Qt::NoPen)
        return Qt::NoPen;
    // A width of zero or less gets 0.1 mm instead of a cosmetic pen; flat caps and miter joins
    // keep strokes from reaching past a line's ends and corners.
    return QPen(Qt::black, pen.widthMm > 0 ? pen.widthMm : 0.1, pen.style, Qt::FlatCap, Qt::MiterJoin);
}

// A synthesised bold's second strike, a little along the run: outlines, so that a PDF holds
// each character's text once.
QPainterPath secondStrike(const ShapedText::Run& run, double emboldenMm)
{
    QPainterPath strike;
    for (qsizetype i = 0; i < run.glyphs.size(); ++i)
        strike.addPath(run.font.pathForGlyph(run.glyphs[i]).translated(run.positionsMm[i] + QPointF(emboldenMm, 0)));
    return strike;
}

void drawText(QPainter& painter, const TextPlacement& placement, const ReportFont& face, TextOutput output)
{
    painter.save();
    // Both setTransform calls combine with the current transform, so text coordinates nest inside
    // the page's millimetres.
    painter.setTransform(placement.toPage, true);
    painter.setPen(Qt::black);
    const double embolden = face.bold ? face.emMm() * emboldenEm : 0;
    for (const ShapedText::Run& run : placement.shaped.runs) {
        painter.save();
        painter.setTransform(run.toText(), true);
        QGlyphRun glyphs;
        // The PDF copies are used only for PDF output; screens, images and printers draw from the
        // run's face.
        const QRawFont& font = output == TextOutput::PdfFile ? run.pdfFont() : run.font;
        glyphs.setRawFont(font);
        glyphs.setGlyphIndexes(run.glyphs);
        if (IsUprightCopy(font)) {
            QVector<QPointF> pens = run.positionsMm;
            const QVector<QPointF> advances = font.advancesForGlyphIndexes(run.glyphs);
            for (qsizetype i = 0; i < pens.size(); ++i)
                pens[i] += UprightPenOffset(advances[i].x(), font.pixelSize());
            glyphs.setPositions(pens);
        } else {
            glyphs.setPositions(run.positionsMm);
        }
        painter.drawGlyphRun(QPointF(), glyphs);
        // The strike is filled after the glyph run, so it covers it; as outlines, it adds no
        // second copy of the text.
        if (embolden > 0)
            painter.fillPath(secondStrike(run, embolden), Qt::black);
        painter.restore();
    }
    painter.restore();
}

QPageLayout layoutFor(QSizeF sizeMm)
{
    // A sheet of 297 by 210 mm becomes a 210 by 297 size in landscape; FuzzyMatch may snap to a
    // nearby standard size, and margins are zero.
    const bool landscape = sizeMm.width() > sizeMm.height();
    const QPageSize size(landscape ? sizeMm.transposed() : sizeMm, QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

} // namespace

void paintPage(QPainter& painter, const ReportPage& page, TextOutput text)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QList<TextPlacement> placed = PlaceTexts(page);
    qsizetype next = 0;
    for (const ReportItem& item : page.items()) {
        if (const auto* textItem = std::get_if<TextItem>(&item)) {
            // The counter relies on PlaceTexts returning one placement per text item, in item
            // order.
            drawText(painter, placed[next++], textItem->font, text);
        } else if (const auto* line = std::get_if<LineItem>(&item)) {
            painter.setPen(qpen(line->pen));
            painter.drawLine(line->lineMm);
        } else if (const auto* rect = std::get_if<RectItem>(&item)) {
            painter.setPen(qpen(rect->pen));
            painter.setBrush(rect->fill);
            painter.drawRect(rect->rectMm);
        }
    }
    painter.restore();
}

void paintPage(QPainter& painter, const ReportPage& page, const QRectF& target)
{
    painter.save();
    painter.translate(target.topLeft());
    // Each axis is scaled on its own, so a target of another aspect ratio stretches the page.
    painter.scale(target.width() / page.sizeMm().width(), target.height() / page.sizeMm().height());
    paintPage(painter, page);
    painter.restore();
}

QImage RenderPage(const ReportPage& page, double dotsPerInch)
{
    // For example, 210 mm at 300 dpi gives 210 × 300 / 25.4 ≈ 2480 pixels.
    const QSize pixels = (page.sizeMm() * dotsPerInch / mmPerInch).toSize();
    QImage image(pixels, QImage::Format_RGB32);
    // 300 dpi gives 300 / 25.4 × 1000 ≈ 11811 dots per metre.
    const int dotsPerMetre = qRound(dotsPerInch / mmPerInch * 1000);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // Format_RGB32 leaves pixels undefined, so the image is filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, QRectF(QPointF(), pixels));
    return image;
}

bool SavePng(const ReportPage& page, const QString& path, double dotsPerInch)
{
    return RenderPage(page, dotsPerInch).save(path, "PNG");
}

bool SavePdf(const ReportDocument& document, const QString& path)
{
    QPdfWriter writer(path);
    writer.setTitle(document.title);
    writer.setCreator(Messages::ProgramTitle);
    // The vertical declaration is edited in only after painting succeeds.
    return PaintDocument(document, writer, TextOutput::PdfFile) && SetVerticalWriting(path);
}

bool PaintDocument(const ReportDocument& document, QPagedPaintDevice& device, TextOutput text, int fromPage,
                   int toPage, QPoint shiftDevicePx)
{
    const int first = fromPage > 0 ? fromPage - 1 : 0;
    // Pages 2 to 9 of a 5-page document give indexes 1 to 4; toPage 0 runs to the last page; an
    // empty document gives last = -1 and returns false.
    const int last = toPage > 0 ? qMin(toPage, int(document.pages.size())) - 1 : int(document.pages.size()) - 1;
    if (first > last)
        return false;
    QPainter painter;
    for (int i = first; i <= last; ++i) {
        const ReportPage& page = document.pages.at(i);
        // The layout is set before begin or newPage, so each page gets its own paper.
        device.setPageLayout(layoutFor(page.sizeMm()));
        // The painter begins on the first page; each later page needs newPage instead.
        if (i == first ? !painter.begin(&device) : !device.newPage())
            return false;
        painter.resetTransform();
        painter.translate(shiftDevicePx);
        // The shift is applied before the scale, so it stays in device pixels; at 600 dpi one
        // millimetre is about 23.6 dots.
        painter.scale(device.logicalDpiX() / mmPerInch, device.logicalDpiY() / mmPerInch);
        paintPage(painter, page, text);
    }
    // Ending the painter finishes the output, so its result is the document's result.
    return painter.end();
}

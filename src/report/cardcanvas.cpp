/*
 * Turns card-layout drawing calls in tenths of a millimetre into items on one ReportPage. Each
 * coordinate is converted to millimetres with mm. setFont stores a ReportFont whose point size is
 * derived from the requested cell height, and textOut adds a column or a horizontal text item
 * depending on that font. Lines and rectangles all use the hairline pen.
 */
#include "cardcanvas.h"

#include "facetable.h"

namespace {

// A count of tenths of a millimetre in millimetres: 125 becomes 12.5.
constexpr double mm(int tenths) { return tenths / 10.0; }
constexpr double hairlineMm = 0.1;   // one logical unit, the canvas's default pen

} // namespace

void CardCanvas::setFont(const QString& face, int cellHeightTenthMm, bool bold)
{
    // A cell height of 40 becomes 4 mm, and PointSizeForCell turns that into the face's point
    // size.
    font_ = ReportFont {face, PointSizeForCell(face, mm(cellHeightTenthMm)), bold};
}

void CardCanvas::textOut(int xTenthMm, int yTenthMm, const QString& text)
{
    const QPointF at(mm(xTenthMm), mm(yTenthMm));
    if (font_.isVertical())
        page_.addColumn(at, text, font_);
    else
        page_.addText(QRectF(at, QSizeF()), text, font_);
}

void CardCanvas::line(int x1TenthMm, int y1TenthMm, int x2TenthMm, int y2TenthMm)
{
    page_.addLine({mm(x1TenthMm), mm(y1TenthMm)}, {mm(x2TenthMm), mm(y2TenthMm)}, Pen {hairlineMm});
}

void CardCanvas::rectangle(int leftTenthMm, int topTenthMm, int rightTenthMm, int bottomTenthMm,
                           const QColor& fill)
{
    page_.addRect(QRectF(QPointF(mm(leftTenthMm), mm(topTenthMm)), QPointF(mm(rightTenthMm), mm(bottomTenthMm))),
                  Pen {hairlineMm}, fill);
}

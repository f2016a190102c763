/*
 * Collects the items of a sheet in millimetres. Each add call moves its geometry by the current
 * origin before appending it, so moving the origin between calls lets the same coordinates place a
 * repeated block lower or further across.
 */
#include "reportpage.h"

#include "facetable.h"

void ReportItems::addText(const QRectF& boxMm, const QString& text, const ReportFont& font, Align align)
{
    items_.append(TextItem {boxMm.translated(originMm_), text, font, TextFlow::Line, align});
}

void ReportItems::addColumn(QPointF topRightMm, const QString& text, const ReportFont& font, double lengthMm,
                            Align align)
{
    // A column is exactly one font cell wide and grows leftwards from the anchor, so its right
    // edge stays on topRightMm.
    const double width = CellHeightMm(font);
    const QRectF box(topRightMm.x() - width, topRightMm.y(), width, lengthMm);
    items_.append(TextItem {box.translated(originMm_), text, font, TextFlow::Column, align});
}

void ReportItems::addLine(QPointF fromMm, QPointF toMm, Pen pen)
{
    items_.append(LineItem {QLineF(fromMm + originMm_, toMm + originMm_), pen});
}

void ReportItems::addRect(const QRectF& rectMm, Pen pen, const QColor& fill)
{
    items_.append(RectItem {rectMm.translated(originMm_), pen, fill});
}

void ReportItems::addItems(const ReportItems& other, QPointF offsetMm)
{
    const QPointF shift = originMm_ + offsetMm;
    // item is a copy, so other's items stay where they were. With origin (10,10) and offset (0,5),
    // an item at (2,3) lands at (12,18).
    for (ReportItem item : other.items()) {
        std::visit([&](auto& i) {
            if constexpr (std::is_same_v<std::decay_t<decltype(i)>, LineItem>)
                i.lineMm.translate(shift);
            else if constexpr (std::is_same_v<std::decay_t<decltype(i)>, TextItem>)
                i.boxMm.translate(shift);
            else
                i.rectMm.translate(shift);
        }, item);
        items_.append(item);
    }
}

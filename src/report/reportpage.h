#pragma once
#include "reportfont.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QString>

#include <variant>

namespace Paper {
inline constexpr QSizeF A4Mm {210, 297};
inline constexpr QSizeF B5Mm {182, 257};
inline constexpr QSizeF PostcardMm {100, 148};
inline constexpr QSizeF landscape(QSizeF sizeMm) { return sizeMm.transposed(); }
} // namespace Paper

enum class Align { Left, Center, Right };   // along the line or the column

// How a text runs on the sheet:
// Line: along x from the box's left edge, the box's top edge on the line's top. With an "@"
//   face the glyphs take their vertical forms turned a quarter turn, so the sheet turned a
//   quarter turn clockwise reads it as a vertical column whose right edge is the box's top.
// Column: an upright vertical column running down from the box's top, its right edge on the
//   box's right edge, as wide as the font's cell.
enum class TextFlow { Line, Column };

struct TextItem {
    QRectF boxMm;      // a width (Line) or height (Column) of 0 leaves the text unaligned
    QString text;
    ReportFont font;
    TextFlow flow = TextFlow::Line;
    Align align = Align::Left;
};

struct Pen {
    double widthMm = 0.2;
    Qt::PenStyle style = Qt::SolidLine;
};

struct LineItem {
    QLineF lineMm;
    Pen pen;
};

struct RectItem {
    QRectF rectMm;
    Pen pen;
    QColor fill = Qt::transparent;   // Qt::NoPen as pen style draws the fill alone
};

using ReportItem = std::variant<TextItem, LineItem, RectItem>;

// Items placed in millimetres from an origin (the sheet's top-left corner unless moved).
class ReportItems {
public:
    const QList<ReportItem>& items() const { return items_; }
    QPointF originMm() const { return originMm_; }
    void setOriginMm(QPointF originMm) { originMm_ = originMm; }

    void addText(const QRectF& boxMm, const QString& text, const ReportFont& font, Align align = Align::Left);
    // An upright column anchored at its top-right corner; lengthMm bounds it for alignment.
    void addColumn(QPointF topRightMm, const QString& text, const ReportFont& font, double lengthMm = 0,
                   Align align = Align::Left);
    void addLine(QPointF fromMm, QPointF toMm, Pen pen = {});
    void addRect(const QRectF& rectMm, Pen pen = {}, const QColor& fill = Qt::transparent);
    // Every item of other, moved by offsetMm from this origin.
    void addItems(const ReportItems& other, QPointF offsetMm);

private:
    QList<ReportItem> items_;
    QPointF originMm_;
};

// One sheet of any size (custom roll paper too), printable to its edges unless margins are set.
class ReportPage : public ReportItems {
public:
    explicit ReportPage(QSizeF sizeMm) : sizeMm_(sizeMm) {}
    QSizeF sizeMm() const { return sizeMm_; }
    void setMarginsMm(const QMarginsF& marginsMm) { marginsMm_ = marginsMm; }
    QRectF printableMm() const { return QRectF(QPointF(), sizeMm_).marginsRemoved(marginsMm_); }

private:
    QSizeF sizeMm_;
    QMarginsF marginsMm_;
};

struct ReportDocument {
    QString title;   // the print job's and the PDF's title
    QList<ReportPage> pages;
};

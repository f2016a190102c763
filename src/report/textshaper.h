#pragma once
#include "reportfont.h"

#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QVector>

enum class TextDirection { Horizontal, Vertical };

// A text shaped by HarfBuzz in its face, glyphs that the face cannot draw (notdef, or an
// empty outline) taken from the Mincho stand-in. Positions are in millimetres from the
// origin: the top-left corner of a horizontal line (baseline one ascent below), or the
// top-right corner of a vertical column (pen on the column's centre line).
struct ShapedText {
    struct Run {
        QRawFont font;               // pixel size = em in millimetres
        QVector<quint32> glyphs;
        QVector<QPointF> positionsMm;
        QVector<int> clusters;       // index of each glyph's first character in the text
    };
    QList<Run> runs;
    double advanceMm = 0;            // along the line or down the column
    double cellMm = 0;               // line height or column width
};

// Vertical text uses direction TTB with the features vert and vrt2, language ja.
ShapedText ShapeText(const QString& text, const ReportFont& font, TextDirection direction);

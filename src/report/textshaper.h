#pragma once
#include "reportfont.h"

#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QTransform>
#include <QVector>

#include <hb.h>

class FontFace;

enum class TextDirection { Horizontal, Vertical };

// A text shaped by HarfBuzz in its face, glyphs that the face cannot draw (notdef, or an
// empty outline) taken from its fallbacks: the Mincho stand-in, IPAmj明朝, the placeholder face.
// Positions are in millimetres from the origin: the top-left corner of a horizontal line
// (baseline one ascent below), or the top-right corner of a vertical column (pen on the
// column's centre line).
// In a vertical text, half-width characters (one byte in code page 932: ASCII and half-width
// katakana) lie on their side as the "@" faces draw them: shaped as a horizontal line whose x
// runs down the column and whose top is the column's right edge, then turned a quarter turn
// clockwise about the origin. Each advances by its own width.
struct ShapedText {
    enum class Form { Line, Upright, Sideways };   // a horizontal line's, a column's, or half-width in a column
    struct Run {
        FontFace* face = nullptr;
        QRawFont font;               // pixel size = em in millimetres
        Form form = Form::Line;
        QVector<quint32> glyphs;
        QVector<QPointF> positionsMm;   // in the run's own coordinates
        QVector<double> pensMm;      // each glyph's pen along the text, from its start
        QVector<int> clusters;       // index of each glyph's first character in the text

        QTransform toText() const;   // from the run's coordinates to the text's
        // The font to draw the run with on a PDF: its glyphs read back as the run's characters.
        const QRawFont& pdfFont() const;
    };
    QList<Run> runs;
    double advanceMm = 0;            // along the line or down the column
    double cellMm = 0;               // line height or column width

    // Sets the characters closer: each moves towards the start so that the pitch of every
    // character is that share of its own; the last keeps its whole cell.
    void setPitch(double share);
    // The share of its pitch at which the text runs lengthMm long: 1 or more when it is no
    // longer, 0 when not even its last character fits.
    double pitchFor(double lengthMm) const;
};

// Vertical text uses direction TTB with the features vert and vrt2, language ja.
ShapedText ShapeText(const QString& text, const ReportFont& font, TextDirection direction);

// Shapes the buffer's text in Japanese, upright in a vertical line (vertical forms) or in a
// horizontal one.
void ShapeBuffer(hb_font_t* font, hb_buffer_t* buffer, bool upright);

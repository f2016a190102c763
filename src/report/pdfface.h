#pragma once
#include <QByteArray>
#include <QPointF>
#include <QString>

#include <hb.h>

class QRawFont;

// A copy of a face for the PDF writer. Qt's PDF writer builds a font's ToUnicode map from its
// character map, taking for each glyph the lowest code point that maps to it: the glyph shared
// by 一 and the Kangxi radical ⼀ reads back as ⼀, a vertical form as its presentation form
// (︵) or as nothing (the vertical ー and small kana have no code point). The copy keeps every
// glyph and every other table, and maps each glyph from exactly one character: the one code
// page 932 holds (the documents print nothing else) or else the lowest; in the copy for
// upright vertical text, a vertical form from the character it is the form of.
QByteArray PdfFaceFile(const QRawFont& face, hb_font_t* font, const QString& name, bool verticalForms);

// The family and PostScript name of the copy of a face.
QString PdfFaceName(const QString& family, bool verticalForms);

// PDF knows vertical lines only through vertical fonts. Once a written file declares its
// upright copies vertical (Identity-V), readers take their glyphs as vertical lines: the text
// of a column comes back as one line. A vertical font stands each glyph with its horizontal
// origin half its width left of the pen and 0.88 em below it (the default metrics, DW2), so a
// glyph meant to stand at p is drawn with its pen at p + UprightPenOffset (y down).
QPointF UprightPenOffset(double advance, double em);
bool IsUprightCopy(const QRawFont& font);
// Declares the upright copies of a PDF drawn with them vertical. The edit keeps every length,
// so the file's cross-reference table stays valid. False when a copy was not found to declare.
bool SetVerticalWriting(QByteArray& pdf);
bool SetVerticalWriting(const QString& pdfPath);

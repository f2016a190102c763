#pragma once
#include "reportfont.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QRawFont>

#include <hb.h>

class CardCanvas;

// The documents' faces mapped to installed ones:
//   "ＭＳ 明朝", "ＭＳ Ｐ明朝" -> IPAexMincho     "ＭＳ ゴシック" -> IPAexGothic
//   "ＭＳ Ｐゴシック" -> IPAPGothic              "HG正楷書体-PRO" -> KouzanBrushFont
// An "@" name is the same face drawn vertically; an installed family stands for itself; any
// other name falls back to the Mincho stand-in. Needs a QGuiApplication.
namespace FaceTable {
inline constexpr const char* MinchoStandIn = "IPAexMincho";
// Where neither a face nor the Mincho stand-in has a glyph: IPAmj明朝 (the 外字 and other rare
// characters), then the placeholder face, whose 〓 stands for a 外字 code with no character.
inline constexpr const char* RareCharacters = "IPAmjMincho";
QString placeholderFamily();   // installed with the first call
// The screens' font: IPAexGothic, and the same faces behind it for what it lacks.
QFont screenFont();
QString familyFor(const QString& faceName);
bool isInstalled(const QString& family);
// Installed families with Japanese glyphs, for face lists.
QStringList japaneseFamilies();
} // namespace FaceTable

// One installed face, built once: its HarfBuzz face over the font's own tables and one
// QRawFont per size.
class FontFace {
public:
    static FontFace& forName(const QString& faceName);
    static FontFace& mincho();
    // The faces that draw what this one cannot, in order: the Mincho stand-in, IPAmj明朝, the
    // placeholder face.
    const QList<FontFace*>& fallbacks();

    const QString& family() const { return family_; }
    hb_font_t* hbFont() const { return hbFont_; }   // in font units
    int unitsPerEm() const { return upem_; }
    int ascent() const { return ascent_; }          // font units
    int cellHeight() const { return ascent_ + descent_; }
    const QRawFont& rawFont(double pixelSize);
    // The same glyphs from the face's copy for the PDF writer (PdfFaceFile), for upright
    // vertical text or for lines.
    const QRawFont& pdfFont(double pixelSize, bool verticalForms);
    // False for notdef and for a glyph with an empty outline (the brush faces have some).
    bool drawsGlyph(hb_codepoint_t glyph) const;
    // True when the face has its own glyph for the character with that variation selector.
    bool hasVariation(hb_codepoint_t character, hb_codepoint_t selector) const;

    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

private:
    explicit FontFace(const QString& family);

    QString family_;
    hb_face_t* hbFace_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
    int upem_ = 1000;
    int ascent_ = 880;
    int descent_ = 120;
    struct Sized {
        QRawFont base;
        QHash<qint64, QRawFont> sizes;
        const QRawFont& at(double pixelSize);
    };
    Sized screen_;
    Sized pdf_[2];   // lines, upright
    QList<FontFace*> fallbacks_;
    bool fallbacksFound_ = false;
};

// The font's cell (ascent plus descent): the line height of a Line, the width of a Column.
double CellHeightMm(const ReportFont& font);
// The point size whose cell is cellHeightMm high in that face.
double PointSizeForCell(const QString& faceName, double cellHeightMm);

// The vertical faces by the face choice index of the printing screens (0, 1, anything else).
QString VerticalFaceName(int choice);
// Gives the canvas the vertical face of choice with a cell of heightTenthMm.
void SetVerticalFont(CardCanvas& canvas, int heightTenthMm, int choice);

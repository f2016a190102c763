/*
 * Builds the font files handed to the PDF writer and edits the PDF once it is written. PdfFaceFile
 * copies the face's glyph and metric tables as they are and writes a fresh cmap, built by
 * readingOfGlyphs so that each glyph maps from a single character, and a fresh name table. The
 * upright copy's name, from PdfFaceName, ends with a mark that IsUprightCopy and
 * SetVerticalWriting look for. The renderer uses that mark to shift pens by UprightPenOffset, and
 * SetVerticalWriting uses it to switch those fonts from Identity-H to Identity-V in place.
 */
#include "pdfface.h"

#include "cp932.h"
#include "fontfile.h"
#include "textshaper.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QRawFont>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>

namespace {

// IsUprightCopy and both patterns of SetVerticalWriting find the upright copies by this suffix, so
// all three must agree on it.
const char* const uprightMark = "KasumiwaUpright";

bool heldByCodePage(char16_t c)
{
    const QString text(QChar {c});
    const Cp932::Encoded encoded = Cp932::encode(text);
    // A character counts as held only if it encodes with nothing unmappable and decodes back
    // unchanged, so a character that code page 932 folds into another one is not held.
    return encoded.unmappable.isEmpty() && Cp932::decode(encoded.bytes) == text;
}

hb_codepoint_t uprightGlyph(hb_font_t* font, char16_t c)
{
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(&c), 1, 0, 1);
    ShapeBuffer(font, buffer, true);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    // A character that shapes to no glyph or to several glyphs gives 0, which readingOfGlyphs
    // skips as it would a missing glyph.
    const hb_codepoint_t glyph = count == 1 ? infos[0].codepoint : 0;
    hb_buffer_destroy(buffer);
    return glyph;
}

// Glyph to the one character it is read back as. Qt reads only the basic plane.
QMap<char16_t, hb_codepoint_t> readingOfGlyphs(hb_font_t* font, bool verticalForms)
{
    hb_set_t* unicodes = hb_set_create();
    hb_face_collect_unicodes(hb_font_get_face(font), unicodes);
    QHash<hb_codepoint_t, QList<char16_t>> drawnFrom;
    // hb_set_next yields code points in ascending order, so the loop stops at the first one beyond
    // the basic plane, and each glyph's list is built in ascending order.
    for (hb_codepoint_t c = HB_SET_VALUE_INVALID; hb_set_next(unicodes, &c) && c < 0x10000;) {
        hb_codepoint_t glyph = 0;
        if (verticalForms)
            glyph = uprightGlyph(font, char16_t(c));
        else
            hb_font_get_nominal_glyph(font, c, &glyph);
        // Glyph 0 is .notdef, so characters the face lacks get no mapping.
        if (glyph != 0)
            drawnFrom[glyph].append(char16_t(c));
    }
    hb_set_destroy(unicodes);

    QMap<char16_t, hb_codepoint_t> map;
    for (auto it = drawnFrom.cbegin(); it != drawnFrom.cend(); ++it) {
        const QList<char16_t>& characters = it.value();   // in ascending order
        const auto held = std::find_if(characters.cbegin(), characters.cend(), heldByCodePage);
        // For a glyph drawn from U+2F00 and U+4E00, if only U+4E00 is held, it wins over the lower
        // U+2F00; a glyph with a single character keeps it even when the code page does not hold
        // it.
        map.insert(characters.size() > 1 && held != characters.cend() ? *held : characters.constFirst(), it.key());
    }
    return map;
}

} // namespace

QByteArray PdfFaceFile(const QRawFont& face, hb_font_t* font, const QString& name, bool verticalForms)
{
    QMap<QByteArray, QByteArray> tables;
    for (const char* tag : {"OS/2", "cvt ", "fpgm", "gasp", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "post",
                            "prep", "vhea", "vmtx"}) {
        const QByteArray table = face.fontTable(tag);
        // A table the face lacks is left out, so a face without vertical metrics gives a copy
        // without vhea and vmtx.
        if (!table.isEmpty())
            tables.insert(tag, table);
    }
    tables.insert("cmap", CmapTable(readingOfGlyphs(font, verticalForms)));
    tables.insert("name", NameTable(name));
    return SfntFile(tables);
}

QString PdfFaceName(const QString& family, bool verticalForms)
{
    // Letters a PostScript name may hold, told apart by a hash of the whole family.
    QString name;
    for (QChar c : family)
        if (c.isLetterOrNumber() && c.unicode() < 0x80)
            name += c;
    // Only ASCII letters and digits survive, so two families written entirely in other scripts
    // would both give an empty prefix; the hex hash of the full family keeps their names apart.
    name += QStringLiteral("-%1").arg(qHash(family), 0, 16);
    return name + QString::fromLatin1(verticalForms ? uprightMark : "Kasumiwa");
}

QPointF UprightPenOffset(double advance, double em)
{
    // With y pointing down, the pen sits half the advance to the right of the glyph's spot and
    // 0.88 em above it.
    return {advance / 2, -0.88 * em};
}

bool IsUprightCopy(const QRawFont& font)
{
    return font.familyName().endsWith(QString::fromLatin1(uprightMark));
}

bool SetVerticalWriting(QByteArray& pdf)
{
    const QString mark = QString::fromLatin1(uprightMark);
    // Group 1 captures the H of Identity-H; the match relies on the writer putting these three
    // entries on consecutive lines.
    static const QRegularExpression font(
        QStringLiteral("/Subtype /Type0\n/BaseFont /[A-Za-z0-9-]+%1\n/Encoding /Identity-(H)").arg(mark));
    // Matches each embedded upright copy's descriptor, whose FontName carries a subset prefix of
    // capitals and a plus sign.
    static const QRegularExpression descriptor(QStringLiteral("/FontName /[A-Z]+\\+[A-Za-z0-9-]+%1\n").arg(mark));
    // Latin-1 keeps one character a byte, so offsets match.
    const QString text = QString::fromLatin1(pdf);
    int set = 0;
    // Each match changes one byte in place, so the file keeps its length.
    for (auto it = font.globalMatch(text); it.hasNext(); ++set)
        pdf[it.next().capturedStart(1)] = 'V';
    // Glyphs placed for vertical writing in a font left horizontal would stand out of place.
    int copies = 0;
    for (auto it = descriptor.globalMatch(text); it.hasNext(); it.next())
        ++copies;
    // Returns true when every copy's descriptor was matched by a font dictionary that was
    // switched; a file with no upright copies gives 0 and 0, which is true.
    return set == copies;
}

bool SetVerticalWriting(const QString& pdfPath)
{
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray pdf = file.readAll();
    // The same length is written back from offset 0, so no truncation is needed; when the edit
    // reports a mismatch, the file is not rewritten.
    return SetVerticalWriting(pdf) && file.seek(0) && file.write(pdf) == pdf.size() && file.flush();
}

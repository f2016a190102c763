#include "pdfface.h"

#include "cp932.h"
#include "textshaper.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QRawFont>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>

namespace {

const char* const uprightMark = "KasumiwaUpright";

// Big-endian writing into a growing table.
class TableWriter {
public:
    void u16(quint16 v) { append(qToBigEndian(v)); }
    void u32(quint32 v) { append(qToBigEndian(v)); }
    void bytes(const QByteArray& b) { data_ += b; }
    void putU32(int at, quint32 v) { qToBigEndian(v, data_.data() + at); }
    int size() const { return int(data_.size()); }
    QByteArray data() const { return data_; }

private:
    template <typename T> void append(T v) { data_.append(reinterpret_cast<const char*>(&v), sizeof v); }
    QByteArray data_;
};

bool heldByCodePage(char16_t c)
{
    const QString text(QChar {c});
    const Cp932::Encoded encoded = Cp932::encode(text);
    return encoded.unmappable.isEmpty() && Cp932::decode(encoded.bytes) == text;
}

hb_codepoint_t uprightGlyph(hb_font_t* font, char16_t c)
{
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(&c), 1, 0, 1);
    ShapeBuffer(font, buffer, true);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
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
    for (hb_codepoint_t c = HB_SET_VALUE_INVALID; hb_set_next(unicodes, &c) && c < 0x10000;) {
        hb_codepoint_t glyph = 0;
        if (verticalForms)
            glyph = uprightGlyph(font, char16_t(c));
        else
            hb_font_get_nominal_glyph(font, c, &glyph);
        if (glyph != 0)
            drawnFrom[glyph].append(char16_t(c));
    }
    hb_set_destroy(unicodes);

    QMap<char16_t, hb_codepoint_t> map;
    for (auto it = drawnFrom.cbegin(); it != drawnFrom.cend(); ++it) {
        const QList<char16_t>& characters = it.value();   // in ascending order
        const auto held = std::find_if(characters.cbegin(), characters.cend(), heldByCodePage);
        map.insert(characters.size() > 1 && held != characters.cend() ? *held : characters.constFirst(), it.key());
    }
    return map;
}

// Format 12 (segmented coverage) under Windows Unicode full repertoire.
QByteArray cmapTable(const QMap<char16_t, hb_codepoint_t>& map)
{
    struct Group {
        quint32 first, last, glyph;
    };
    QList<Group> groups;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (!groups.isEmpty() && groups.last().last + 1 == it.key()
            && groups.last().glyph + (groups.last().last - groups.last().first) + 1 == it.value())
            ++groups.last().last;
        else
            groups.append({it.key(), it.key(), it.value()});
    }
    TableWriter t;
    t.u16(0);                            // version
    t.u16(1);                            // one subtable
    t.u16(3);
    t.u16(10);
    t.u32(12);                           // its offset
    t.u16(12);                           // format
    t.u16(0);
    t.u32(quint32(16 + 12 * groups.size()));
    t.u32(0);                            // language
    t.u32(quint32(groups.size()));
    for (const Group& g : groups) {
        t.u32(g.first);
        t.u32(g.last);
        t.u32(g.glyph);
    }
    return t.data();
}

QByteArray nameTable(const QString& name)
{
    const QList<std::pair<int, QString>> names {
        {1, name}, {2, QStringLiteral("Regular")}, {3, name}, {4, name}, {6, name}};
    QByteArray strings;
    TableWriter t;
    t.u16(0);
    t.u16(quint16(names.size()));
    t.u16(quint16(6 + 12 * names.size()));
    for (const auto& [id, text] : names) {
        QByteArray utf16;
        for (QChar c : text)
            utf16.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        t.u16(3);                        // Windows, Unicode BMP, US English
        t.u16(1);
        t.u16(0x409);
        t.u16(quint16(id));
        t.u16(quint16(utf16.size()));
        t.u16(quint16(strings.size()));
        strings += utf16;
    }
    t.bytes(strings);
    return t.data();
}

quint32 checksum(const QByteArray& table)
{
    QByteArray padded = table;
    padded.append(QByteArray((4 - padded.size() % 4) % 4, '\0'));
    quint32 sum = 0;
    for (qsizetype i = 0; i < padded.size(); i += 4)
        sum += qFromBigEndian<quint32>(padded.constData() + i);
    return sum;
}

QByteArray sfnt(const QMap<QByteArray, QByteArray>& tables)
{
    const quint16 count = quint16(tables.size());
    quint16 power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    TableWriter t;
    t.u32(0x00010000);
    t.u16(count);
    t.u16(quint16(power * 16));
    t.u16(log2);
    t.u16(quint16(count * 16 - power * 16));
    quint32 offset = 12 + 16 * count;
    QByteArray body;
    int headOffset = -1;
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {   // QMap: tags in ascending order
        t.bytes(it.key());
        t.u32(checksum(it.value()));
        t.u32(offset + quint32(body.size()));
        t.u32(quint32(it.value().size()));
        if (it.key() == "head")
            headOffset = int(offset) + int(body.size());
        body += it.value();
        body.append(QByteArray((4 - body.size() % 4) % 4, '\0'));
    }
    t.bytes(body);
    QByteArray font = t.data();
    if (headOffset >= 0) {   // checkSumAdjustment, over the whole font with it at zero
        qToBigEndian(quint32(0), font.data() + headOffset + 8);
        qToBigEndian(quint32(0xB1B0AFBA - checksum(font)), font.data() + headOffset + 8);
    }
    return font;
}

} // namespace

QByteArray PdfFaceFile(const QRawFont& face, hb_font_t* font, const QString& name, bool verticalForms)
{
    QMap<QByteArray, QByteArray> tables;
    for (const char* tag : {"OS/2", "cvt ", "fpgm", "gasp", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "post",
                            "prep", "vhea", "vmtx"}) {
        const QByteArray table = face.fontTable(tag);
        if (!table.isEmpty())
            tables.insert(tag, table);
    }
    tables.insert("cmap", cmapTable(readingOfGlyphs(font, verticalForms)));
    tables.insert("name", nameTable(name));
    return sfnt(tables);
}

QString PdfFaceName(const QString& family, bool verticalForms)
{
    // Letters a PostScript name may hold, told apart by a hash of the whole family.
    QString name;
    for (QChar c : family)
        if (c.isLetterOrNumber() && c.unicode() < 0x80)
            name += c;
    name += QStringLiteral("-%1").arg(qHash(family), 0, 16);
    return name + QString::fromLatin1(verticalForms ? uprightMark : "Kasumiwa");
}

QPointF UprightPenOffset(double advance, double em)
{
    return {advance / 2, -0.88 * em};
}

bool IsUprightCopy(const QRawFont& font)
{
    return font.familyName().endsWith(QString::fromLatin1(uprightMark));
}

bool SetVerticalWriting(QByteArray& pdf)
{
    const QString mark = QString::fromLatin1(uprightMark);
    static const QRegularExpression font(
        QStringLiteral("/Subtype /Type0\n/BaseFont /[A-Za-z0-9-]+%1\n/Encoding /Identity-(H)").arg(mark));
    static const QRegularExpression descriptor(QStringLiteral("/FontName /[A-Z]+\\+[A-Za-z0-9-]+%1\n").arg(mark));
    // Latin-1 keeps one character a byte, so offsets match.
    const QString text = QString::fromLatin1(pdf);
    int set = 0;
    for (auto it = font.globalMatch(text); it.hasNext(); ++set)
        pdf[it.next().capturedStart(1)] = 'V';
    // Glyphs placed for vertical writing in a font left horizontal would stand out of place.
    int copies = 0;
    for (auto it = descriptor.globalMatch(text); it.hasNext(); it.next())
        ++copies;
    return set == copies;
}

bool SetVerticalWriting(const QString& pdfPath)
{
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray pdf = file.readAll();
    return SetVerticalWriting(pdf) && file.seek(0) && file.write(pdf) == pdf.size() && file.flush();
}

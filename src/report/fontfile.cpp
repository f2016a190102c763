#include "fontfile.h"

#include "cp932.h"

#include <QtEndian>

namespace {

// Big-endian writing into a growing table.
class TableWriter {
public:
    void u16(quint16 v) { append(qToBigEndian(v)); }
    void i16(qint16 v) { append(qToBigEndian(v)); }
    void u32(quint32 v) { append(qToBigEndian(v)); }
    void bytes(const QByteArray& b) { data_ += b; }
    QByteArray data() const { return data_; }

private:
    template <typename T> void append(T v) { data_.append(reinterpret_cast<const char*>(&v), sizeof v); }
    QByteArray data_;
};

quint32 checksum(const QByteArray& table)
{
    QByteArray padded = table;
    padded.append(QByteArray((4 - padded.size() % 4) % 4, '\0'));
    quint32 sum = 0;
    for (qsizetype i = 0; i < padded.size(); i += 4)
        sum += qFromBigEndian<quint32>(padded.constData() + i);
    return sum;
}


// The placeholder's metrics, in units of a 1000-unit em: the cell of the IPA faces.
constexpr qint16 em = 1000, ascent = 880, descent = 120;
// 〓: two bars across the cell.
constexpr qint16 left = 100, right = 900;
constexpr qint16 bars[2][2] {{170, 390}, {470, 690}};

QByteArray headTable()
{
    TableWriter t;
    t.u32(0x00010000);       // version
    t.u32(0x00010000);       // revision
    t.u32(0);                // checksum adjustment, set by SfntFile
    t.u32(0x5F0F3CF5);
    t.u16(0x000B);           // baseline at 0, left side bearing at 0, integer scaling
    t.u16(quint16(em));
    for (int i = 0; i < 4; ++i)
        t.u32(0);            // created, modified
    t.i16(left);
    t.i16(bars[0][0]);
    t.i16(right);
    t.i16(bars[1][1]);
    t.u16(0);                // style
    t.u16(8);                // smallest readable size
    t.i16(2);
    t.i16(0);                // short offsets in loca
    t.i16(0);
    return t.data();
}

QByteArray hheaTable()
{
    TableWriter t;
    t.u32(0x00010000);
    t.i16(ascent);
    t.i16(-descent);
    t.i16(0);                // line gap
    t.u16(quint16(em));      // widest advance
    t.i16(0);                // least left side bearing
    t.i16(em - right);       // least right side bearing
    t.i16(right);
    t.i16(1);                // caret upright
    t.i16(0);
    t.i16(0);
    for (int i = 0; i < 5; ++i)
        t.i16(0);            // reserved, metric data format
    t.u16(2);                // horizontal metrics
    return t.data();
}

QByteArray maxpTable()
{
    TableWriter t;
    t.u32(0x00010000);
    t.u16(2);                // glyphs: notdef (empty), 〓
    t.u16(8);                // points
    t.u16(2);                // contours
    for (int i = 0; i < 11; ++i)
        t.u16(i == 2 ? 2 : 0);   // composites, zones (2), twilight, storage, functions, instructions, stack...
    return t.data();
}

QByteArray os2Table()
{
    TableWriter t;
    t.u16(4);
    t.i16(em);               // average width
    t.u16(400);              // regular
    t.u16(5);                // medium width
    t.u16(0);                // installable
    for (int i = 0; i < 10; ++i)
        t.i16(0);            // sub- and superscript, strikeout
    t.i16(0);                // family class
    t.bytes(QByteArray(10, '\0'));   // PANOSE
    t.u32(0);
    t.u32(1u << 28);         // Unicode ranges: private use area
    t.u32(0);
    t.u32(0);
    t.bytes("KSMW");
    t.u16(0x0040);           // regular
    t.u16(0x3013);           // first and last character
    t.u16(0xE000 + Cp932::UserAreaSize - 1);
    t.i16(ascent);
    t.i16(-descent);
    t.i16(0);
    t.u16(quint16(ascent));
    t.u16(quint16(descent));
    t.u32(1u << 17);         // code pages: Japanese
    t.u32(0);
    t.i16(500);              // x height, cap height
    t.i16(700);
    t.u16(0);                // default, break character
    t.u16(0x20);
    t.u16(1);                // context
    return t.data();
}

// Both glyphs a full em wide; the notdef draws nothing.
QByteArray hmtxTable()
{
    TableWriter t;
    t.u16(quint16(em));
    t.i16(0);
    t.u16(quint16(em));
    t.i16(left);
    return t.data();
}

// 〓 as two closed rectangles, clockwise, every point on the curve.
QByteArray placeholderGlyph()
{
    TableWriter t;
    t.i16(2);
    t.i16(left);
    t.i16(bars[0][0]);
    t.i16(right);
    t.i16(bars[1][1]);
    t.u16(3);                // last point of each contour
    t.u16(7);
    t.u16(0);                // no instructions
    for (int i = 0; i < 8; ++i)
        t.bytes(QByteArray(1, '\x01'));
    qint16 x = 0, y = 0;
    QList<std::pair<qint16, qint16>> points;
    for (const auto& bar : bars)
        points << std::pair {left, bar[0]} << std::pair {left, bar[1]} << std::pair {right, bar[1]}
               << std::pair {right, bar[0]};
    for (const auto& p : points) {
        t.i16(qint16(p.first - x));
        x = p.first;
    }
    for (const auto& p : points) {
        t.i16(qint16(p.second - y));
        y = p.second;
    }
    return t.data();
}

QByteArray postTable()
{
    TableWriter t;
    t.u32(0x00030000);       // no glyph names
    for (int i = 0; i < 7; ++i)
        t.u32(0);
    return t.data();
}

} // namespace

// Format 12 (segmented coverage) under Windows Unicode full repertoire.
QByteArray CmapTable(const QMap<char16_t, quint32>& map)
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

QByteArray NameTable(const QString& name)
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

QByteArray SfntFile(const QMap<QByteArray, QByteArray>& tables)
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


QByteArray PlaceholderFontFile(const QString& name)
{
    const QByteArray glyph = placeholderGlyph();
    TableWriter loca;   // short offsets, in half bytes
    loca.u16(0);
    loca.u16(0);
    loca.u16(quint16(glyph.size() / 2));
    QMap<char16_t, quint32> characters {{0x3013, 1}};
    for (int i = 0; i < Cp932::UserAreaSize; ++i)
        characters.insert(char16_t(0xE000 + i), 1);
    return SfntFile({{"OS/2", os2Table()}, {"cmap", CmapTable(characters)}, {"glyf", glyph}, {"head", headTable()},
                     {"hhea", hheaTable()}, {"hmtx", hmtxTable()}, {"loca", loca.data()}, {"maxp", maxpTable()},
                     {"name", NameTable(name)}, {"post", postTable()}});
}

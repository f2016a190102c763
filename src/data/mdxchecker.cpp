/*
 * Compares an existing production index with the table it belongs to, reporting problems as
 * messages instead of failing on a damaged file. checkProductionIndex reads the table and its
 * catalogue entry, checks the header marks, loads the whole .mdx into memory and gives it to
 * IndexReader. checkTag then checks each catalogue tag: it finds the tag's header page, compares
 * key type, length, order and expression, walks the tree into entries and hands them to
 * compareEntries. compareEntries matches them against keys that tagKeys builds from the table.
 * Keys are compared through keyValue, so blank padding and differing digit counts do not count as
 * differences.
 */
#include "mdx.h"
#include "catalogue.h"
#include "cp932.h"
#include "dbffile.h"
#include "fieldcodec.h"
#include "littleendian.h"
#include "mdxkeys.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cstring>

using LittleEndian::get16;
using LittleEndian::get32;
using namespace Mdx;

namespace {


// What a tag's header says; bytes of a file that may be damaged, so every size is checked.
struct TagHeader {
    // Page of the tree's root node, read from offset 0 of the tag header.
    int root = 0;
    char type = 0;
    bool descending = false;
    int keyLength = 0;
    int keysPerNode = 0;
    // Bytes per node record: a 4-byte pointer or record number followed by the key, so it must be
    // at least keyLength + 4.
    int recordLength = 0;
    QByteArray expression;
};

// One leaf record: the record number from its pointer slot and the raw key bytes that follow it.
struct Entry {
    quint32 recno;
    QByteArray key;
};

// Holds the whole index file as one byte array and reads headers and trees from it; every page it
// is given is bounds-checked before bytes are read.
class IndexReader {
public:
    explicit IndexReader(QByteArray image) : image_(std::move(image)) {}

    // Empty when the file header is readable, else why not.
    QString headerProblem() const
    {
        // A file shorter than the header pages cannot hold a tag table, and the reads below would
        // run past its end.
        if (image_.size() < headerPages * pageSize)
            return "ファイルが短すぎます";
        const char* h = image_.constData();
        // Bytes 20 and 22 give the block size in pages and in bytes; only the block size this
        // program writes is accepted.
        if (get16(h + 20) != blockSize / pageSize || get16(h + 22) != blockSize)
            return QString("ブロックの大きさ %1 バイトは読めません").arg(get16(h + 22));
        if (entrySize() != 32 && entrySize() != 43)
            return QString("タグ項目の長さ %1 は読めません").arg(entrySize());
        if (tagCount() > maxTags)
            return QString("タグの数 %1 が多すぎます").arg(tagCount());
        // The tag table starts after the first page with one entry per tag plus one, and must end
        // inside the header pages.
        if (pageSize + entrySize() * (tagCount() + 1) > headerPages * pageSize)
            return "タグ表がヘッダーに収まりません";
        return {};
    }

    // The header page of the tag of that name, 0 when there is none.
    int findTag(const QByteArray& name) const { return tagHeaderPage(image_, name); }

    QString readTagHeader(int page, TagHeader& t) const
    {
        const char* h = block(page);
        if (!h)
            return QString("タグの見出しのページ %1 がファイルの外です").arg(page);
        // Offsets in the tag header: byte 9 is the type, bit 0x08 of byte 8 means descending,
        // bytes 12, 14 and 18 hold the key length, keys per node and record length, and the
        // expression starts at byte 24 and ends at its first NUL.
        t.root = int(get32(h));
        t.type = h[9];
        t.descending = (h[8] & 0x08) != 0;
        t.keyLength = get16(h + 12);
        t.keysPerNode = get16(h + 14);
        t.recordLength = get16(h + 18);
        t.expression = QByteArray(h + 24, qsizetype(qstrnlen(h + 24, 220)));
        // These limits keep every node read inside one block: the 8-byte node header plus
        // keysPerNode records must fit in blockSize. For example, a key length of 10 needs a
        // record length of at least 14.
        if (t.keyLength < 1 || t.keyLength > maxKeyLength || t.recordLength < t.keyLength + 4 || t.keysPerNode < 1
            || 8 + qint64(t.keysPerNode) * t.recordLength > blockSize)
            return QString("タグの見出しが壊れています（キー長 %1、キー項目長 %2、ノードのキー数 %3）")
                .arg(t.keyLength).arg(t.recordLength).arg(t.keysPerNode);
        return {};
    }

    // Every entry of the tag's tree in stored order; a problem when the tree is damaged.
    QString walk(const TagHeader& t, std::vector<Entry>& out) const
    {
        // One set serves the whole walk, so a page reached twice, including through a cycle, is
        // reported instead of being read again.
        QSet<int> seen;
        return walkNode(t, t.root, 0, seen, out);
    }

private:
    int entrySize() const { return uint8_t(image_[26]); }
    int tagCount() const { return get16(image_.constData() + 28); }

    const char* block(int page) const
    {
        // Pages count in pageSize units but a node spans blockSize bytes, so the whole block must
        // lie inside the file; pages inside the header are refused.
        if (page < headerPages || qint64(page) * pageSize + blockSize > image_.size())
            return nullptr;
        return image_.constData() + qint64(page) * pageSize;
    }

    QString walkNode(const TagHeader& t, int page, int depth, QSet<int>& seen, std::vector<Entry>& out) const
    {
        const char* node = block(page);
        if (!node)
            return QString("ノードのページ %1 がファイルの外です").arg(page);
        if (seen.contains(page))
            return QString("ノードのページ %1 が二度出てきます").arg(page);
        if (depth > 32)
            return "木が深すぎます";
        seen.insert(page);
        // A node's first four bytes hold its key count.
        const quint32 n = get32(node);
        if (n > quint32(t.keysPerNode))
            return QString("ページ %1 のキー数 %2 が多すぎます").arg(page).arg(n);
        auto pointer = [&](quint32 i) { return get32(node + 8 + i * quint32(t.recordLength)); };
        // A node counts as inner when it has room for another record and the pointer after its
        // last key is nonzero. Such a node has n + 1 child pointers, and a full node is read as a
        // leaf.
        const bool inner = n < quint32(t.keysPerNode) && pointer(n) != 0;
        // Children are visited in order, so leaves append their entries in stored key order.
        for (quint32 i = 0; i < n + (inner ? 1 : 0); ++i) {
            if (!inner) {
                out.push_back({pointer(i), QByteArray(node + 8 + i * quint32(t.recordLength) + 4, t.keyLength)});
                continue;
            }
            const QString problem = walkNode(t, int(pointer(i)), depth + 1, seen, out);
            if (!problem.isEmpty())
                return problem;
        }
        return {};
    }

    QByteArray image_;
};

// A key as people read it; numbers through their digits, so that writers that count the
// digits differently still compare equal.
QString keyText(char type, const QByteArray& key)
{
    // Character keys lose their blank padding and are decoded from CP932.
    if (type == 'C')
        return Cp932::decode(FieldCodec::trimmedBytes(key.constData(), int(key.size())));
    // Date keys hold a Julian day as an 8-byte double; any value not strictly between 0 and 1e9,
    // NaN included, reads as an empty date.
    if (type == 'D') {
        double d;
        std::memcpy(&d, key.constData(), 8);
        if (!(d > 0 && d < 1e9))
            return "（空の日付）";
        return FieldCodec::dateText(QDate::fromJulianDay(qint64(d)));
    }
    // Numeric keys: byte 0 is the exponent biased by 0x34, bits 2–6 of byte 1 give the digit count
    // (capped at 20) and bit 7 the sign. Digits are stored as nibbles from byte 2, high nibble
    // first.
    const int exponent = uint8_t(key[0]) - 0x34;
    const int count = std::min((uint8_t(key[1]) & 0x7C) >> 2, 20);
    QString digits;
    for (int i = 0; i < count; ++i) {
        const int nibble = (uint8_t(key[2 + i / 2]) >> (i % 2 ? 0 : 4)) & 0x0F;
        if (nibble > 9)
            return "（壊れた数値）";
        digits += QChar('0' + nibble);
    }
    // Dropping trailing zeros makes 1250 stored as four digits equal to 125 stored as three at the
    // same exponent.
    while (digits.endsWith('0'))
        digits.chop(1);
    if (digits.isEmpty())
        return "0";
    QString text;
    // With digits "125": exponent 0 gives "0.125", exponent 2 gives "12.5" and exponent 5 gives
    // "12500".
    if (exponent <= 0)
        text = "0." + QString(-exponent, '0') + digits;
    else if (exponent >= digits.size())
        text = digits + QString(exponent - digits.size(), '0');
    else
        text = digits.left(exponent) + "." + digits.mid(exponent);
    return ((uint8_t(key[1]) & 0x80) ? "-" : "") + text;
}

// What two keys must share to be the same: text without its blank padding, numbers and dates
// by value.
QByteArray keyValue(char type, const QByteArray& key)
{
    // Numbers and dates compare through their text, so equal values written with different
    // encodings match.
    if (type != 'C')
        return keyText(type, key).toUtf8();
    QByteArray bytes = FieldCodec::trimmedBytes(key.constData(), int(key.size()));
    // Both sides go through the same canonical CP932 form before comparing.
    Cp932::canonicalize(bytes);
    return bytes;
}

// Same keys in the same order, and under each key the same records.
QString compareEntries(const TagKeys& expected, const std::vector<Entry>& actual)
{
    const char type = expected.type;
    auto wanted = [&](size_t i) { return keyValue(type, QByteArray(expected.key(i), expected.keyLength)); };
    size_t i = 0;
    // Advances one group of equal keys at a time; the first differing key is reported with its
    // 1-based position.
    while (i < expected.size() && i < actual.size()) {
        const QByteArray key = wanted(i);
        if (keyValue(type, actual[i].key) != key)
            return QString("%1 件目のキーが違います（インデックス: レコード %2「%3」、表: レコード %4「%5」）")
                .arg(i + 1).arg(actual[i].recno).arg(keyText(type, actual[i].key)).arg(expected.recnos[i])
                .arg(keyText(type, QByteArray(expected.key(i), expected.keyLength)));
        // Equal keys may stand in any order of record numbers: each group compares sorted.
        std::vector<quint32> want, have;
        size_t j = i;
        // j stops at the first expected key past the group, and i jumps there afterwards.
        for (; j < expected.size() && wanted(j) == key; ++j)
            want.push_back(expected.recnos[j]);
        for (size_t k = i; k < actual.size() && keyValue(type, actual[k].key) == key; ++k)
            have.push_back(actual[k].recno);
        // Expected {3, 7} and indexed {7, 3} under the same key sort equal and pass.
        std::sort(want.begin(), want.end());
        std::sort(have.begin(), have.end());
        // The first differing slot is reported; "なし" marks the side whose group ran out first.
        const auto [w, h] = std::mismatch(want.begin(), want.end(), have.begin(), have.end());
        if (w != want.end() || h != have.end()) {
            auto record = [](auto it, auto end) { return it == end ? QString("なし") : QString("レコード %1").arg(*it); };
            return QString("%1 件目が違います（キー「%2」、インデックス: %3、表: %4）")
                .arg(i + size_t(w - want.begin()) + 1)
                .arg(keyText(type, actual[i].key), record(h, have.end()), record(w, want.end()));
        }
        i = j;
    }
    // Keys that all match up to the shorter list still fail when the counts differ.
    if (expected.size() != actual.size())
        return QString("件数が違います（インデックス: %1 件、表: %2 件）").arg(actual.size()).arg(expected.size());
    return {};
}

QString checkTag(const IndexReader& reader, const DbfFile& file, const TagDef& tag)
{
    // The tag's name is the field name, and its keys are built from that field.
    const int field = file.layout().indexOf(tag.name);
    if (field < 0)
        return "表にこのフィールドがありません";
    const FieldDef& f = file.layout().fields[field];
    const TagKeys expected = tagKeys(file, f, tag.descending);
    const int page = reader.findTag(Cp932::encode(tag.name).bytes);
    if (page == 0)
        return "インデックスにこのタグがありません";
    TagHeader header;
    QString problem = reader.readTagHeader(page, header);
    if (!problem.isEmpty())
        return problem;
    if (header.type != expected.type || header.keyLength != expected.keyLength)
        return QString("キーの型または長さが違います（インデックス: %1 %2、表: %3 %4）")
            .arg(QChar(header.type)).arg(header.keyLength).arg(QChar(expected.type)).arg(expected.keyLength);
    if (header.descending != tag.descending)
        return tag.descending ? "降順のはずが昇順です" : "昇順のはずが降順です";
    // The key expression must be exactly the field's name in CP932.
    if (header.expression != Cp932::encode(f.name).bytes)
        return QString("キー式「%1」がフィールド名と違います").arg(Cp932::decode(header.expression));
    std::vector<Entry> entries;
    problem = reader.walk(header, entries);
    if (!problem.isEmpty())
        return problem;
    return compareEntries(expected, entries);
}

} // namespace

bool IndexCheck::ok() const
{
    return problems.isEmpty() && std::all_of(tags.begin(), tags.end(), [](const TagCheck& t) { return t.problem.isEmpty(); });
}

IndexCheck checkProductionIndex(const QString& dbfPath)
{
    const auto file = DbfFile::inspect(dbfPath);
    const TableDef& def = catalogued(*file);
    IndexCheck result;
    // A table without tags yields an empty result whose ok() is true and whose indexPath is empty.
    if (def.tags.isEmpty())
        return result;
    result.indexPath = productionIndexPath(file->path(), def);
    if (!file->hasProductionIndex())
        result.problems << "表のヘッダーにインデックスの印（28 バイト目）がありません";
    // Byte 37 must be set exactly for the catalogue's tagged fields; a mark on an untagged field
    // is reported too.
    for (int i = 0; i < file->layout().fields.size(); ++i) {
        const QString& name = file->layout().fields[i].name;
        if (def.taggedFields().contains(name) != file->isFieldTagged(i))
            result.problems << QString("フィールド「%1」のインデックスの印（37 バイト目）が違います").arg(name);
    }
    QFile in(result.indexPath);
    // With no file or a damaged header, no tag is checked and tags stays empty; problems alone
    // makes ok() false.
    if (!in.open(QIODevice::ReadOnly)) {
        result.problems << "インデックスのファイルがありません";
        return result;
    }
    const IndexReader reader(in.readAll());
    const QString damaged = reader.headerProblem();
    if (!damaged.isEmpty()) {
        result.problems << "インデックスのヘッダーが壊れています（" + damaged + "）";
        return result;
    }
    // One TagCheck per catalogue tag, in catalogue order.
    for (const TagDef& tag : def.tags)
        result.tags.append({tag.name, checkTag(reader, *file, tag)});
    return result;
}

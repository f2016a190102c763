/*
 * Writes and checks the production index of a catalogued table. tagKeys lists every record's key
 * for a tag in tag order: text bytes, packed decimal numbers, or dates as Julian-day doubles.
 * indexImage lays out the file header, the tag table, one header block per tag and a B-tree built
 * bottom-up per tag, and writeIndex writes the image beside the target and renames it over.
 * keepProductionIndexCurrent rewrites the whole index, or queues the table while
 * withIndexesDeferred runs. checkProductionIndex walks each stored tree with IndexReader and
 * compares its keys and records with freshly built ones.
 */
#include "mdx.h"
#include "catalogue.h"
#include "cp932.h"
#include "dbffile.h"
#include "fieldcodec.h"
#include "littleendian.h"
#include "tablepath.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <utility>

#include <cstdio>
#include <unistd.h>

using LittleEndian::get16;
using LittleEndian::get32;
using LittleEndian::put16;
using LittleEndian::put32;

namespace {

constexpr int pageSize = 512;          // page numbers in the file count these
constexpr int blockSize = 1024;        // a node or a tag header
constexpr int headerPages = 4;         // file header and tag table
constexpr int tagEntrySize = 32;
constexpr int maxTags = 47;
constexpr int maxTagName = 10;
constexpr int maxKeyLength = 100;
constexpr double emptyDateKey = 1e100; // blank dates sort after every date, as dBASE stores them

// A 4-byte pointer plus the key, rounded up to a multiple of 4: key length 10 gives 16, 12 gives
// 16, 8 gives 12.
int keyRecordLength(int keyLength) { return (keyLength + 4 + 3) & ~3; }
// 12 bytes of a block are left for the node's own fields: key length 12 gives (1024 - 12) / 16 =
// 63 keys per node.
int keysPerNode(int keyLength) { return (blockSize - 12) / keyRecordLength(keyLength); }

// ---- Keys ----

// One tag's entries in key order: record numbers and their keys, keyLength bytes each.
struct TagKeys {
    char type = 'C';   // C, N or D
    int keyLength = 0;
    bool descending = false;
    std::vector<quint32> recnos;
    // size() keys back to back, key i starting at i * keyLength, in the same order as recnos.
    QByteArray keys;

    size_t size() const { return recnos.size(); }
    const char* key(size_t i) const { return keys.constData() + i * size_t(keyLength); }
};

// An optional sign, digits and at most one point: the text as this program stores numbers.
bool isPlainDecimal(const char* p, const char* end)
{
    // At least one digit is needed: "", "-" and "." are refused, while "+.5" and "12." pass.
    if (p < end && (*p == '-' || *p == '+'))
        ++p;
    bool digit = false, point = false;
    for (; p < end; ++p) {
        if (*p >= '0' && *p <= '9')
            digit = true;
        else if (*p == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

// A number as dBASE keys it: blank is zero, and so is what no field of 20 digits holds.
double numberValue(const FieldDef& f, const char* record)
{
    double v = 0;
    // A value readNumber cannot read, that is not finite, or that is 1e20 or more in magnitude
    // keys as 0.
    if (!FieldCodec::readNumber(record + f.offset, f.length, v) || !std::isfinite(v) || std::fabs(v) >= 1e20)
        return 0;
    return v;
}

// dBASE's packed decimal key: 0x34 + digits before the point; sign bit and digit count; then
// the significant digits two to a byte. Blank is zero, as dBASE reads a blank number.
void numericKey(const FieldDef& f, const char* record, char* out)
{
    // 12 bytes: the two leading bytes, then 10 bytes that hold up to 20 digits.
    std::memset(out, 0, 12);
    const char* p = record + f.offset;
    const char* end = p + f.length;
    // Blanks and NULs are trimmed at both ends before the digits are read.
    while (p < end && (*p == ' ' || *p == '\0'))
        ++p;
    while (end > p && (end[-1] == ' ' || end[-1] == '\0'))
        --end;
    QByteArray text;
    if (!isPlainDecimal(p, end)) {   // an exponent or stray bytes: through the value
        // Formatted with the field's decimals, so only the field's own precision reaches the key.
        text = QByteArray::number(numberValue(f, record), 'f', f.decimals);
        p = text.constData();
        end = p + text.size();
    }
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+'))
        ++p;
    char digits[20];
    // exponent counts the digits before the point, minus the zeros between the point and the first
    // significant digit: 123.45 gives exponent 3 and digits 12345, 0.05 gives exponent -1 and
    // digit 5.
    int count = 0, exponent = 0;
    bool point = false, leading = true;
    for (; p < end; ++p) {
        if (*p == '.') {
            point = true;
        } else if (leading && *p == '0') {
            exponent -= point ? 1 : 0;
        } else {
            leading = false;
            exponent += point ? 0 : 1;
            if (count < 20)
                digits[count++] = *p;
        }
    }
    // Trailing zeros are dropped, so 1.50 and 1.5 key alike; 100 keeps exponent 3 with the single
    // digit 1.
    while (count > 0 && digits[count - 1] == '0')
        --count;
    // Blank, zero and all-zero texts share one key, with no sign bit even for -0.
    if (count == 0) {
        out[0] = 0x34;
        out[1] = 0x01;
        return;
    }
    // For 123.45: byte 0 is 0x34 + 3 = 0x37, byte 1 is 5 << 2 | 1 = 0x15, then the digits as 0x12
    // 0x34 0x50.
    out[0] = char(0x34 + exponent);
    out[1] = char((negative ? 0x80 : 0) | (count << 2) | 1);
    for (int i = 0; i < count; ++i)
        out[2 + i / 2] = char(out[2 + i / 2] | ((digits[i] - '0') << (i % 2 ? 0 : 4)));
}

double dateKey(const FieldDef& f, const char* record)
{
    // A zero result, or one QDate cannot form into a valid date, gives emptyDateKey, which sorts
    // after every real day.
    const int ymd = FieldCodec::readDateKey(record + f.offset);
    const QDate d(ymd / 10000, ymd / 100 % 100, ymd % 100);
    return ymd && d.isValid() ? double(d.toJulianDay()) : emptyDateKey;
}

char keyType(const FieldDef& f)
{
    switch (f.type) {
    case 'C': return 'C';
    case 'N': case 'F': return 'N';
    case 'D': return 'D';
    default:
        // F keys like N; every other type is refused.
        throw DbError(QString("フィールド「%1」の型 %2 にはインデックスを作れません。").arg(f.name).arg(QChar(f.type)));
    }
}

int keyLength(const FieldDef& f)
{
    // Numbers always take 12 bytes and dates 8 (a double); text takes its field width, up to 100.
    switch (keyType(f)) {
    case 'N': return 12;
    case 'D': return 8;
    default:
        if (f.length > maxKeyLength)
            throw DbError(QString("フィールド「%1」は長すぎてインデックスを作れません。").arg(f.name));
        return f.length;
    }
}

// Every record, deleted ones included, in the tag's order; equal keys by record number.
TagKeys tagKeys(const DbfFile& file, const FieldDef& f, bool descending)
{
    TagKeys t;
    t.type = keyType(f);
    t.keyLength = keyLength(f);
    t.descending = descending;
    const int n = file.recordCount();
    t.recnos.resize(size_t(n));
    // Records 1 to n, deleted ones included, so every record has an entry.
    std::iota(t.recnos.begin(), t.recnos.end(), 1u);
    // Equal keys fall back to ascending record number even in a descending tag, so the order is
    // fully determined for a given table.
    auto ordered = [descending](int c, quint32 a, quint32 b) { return c != 0 ? (descending ? c > 0 : c < 0) : a < b; };
    std::vector<double> value;   // numbers and dates by record number
    if (t.type == 'C') {
        std::sort(t.recnos.begin(), t.recnos.end(), [&](quint32 a, quint32 b) {
            // Raw bytes compared over the whole width, padding included, so text sorts by code
            // page byte order.
            return ordered(std::memcmp(file.record(int(a)) + f.offset, file.record(int(b)) + f.offset, size_t(f.length)), a, b);
        });
    } else {
        // Indexed by record number with slot 0 unused; numbers and dates sort by value, not by
        // their packed key bytes.
        value.resize(size_t(n) + 1);
        for (int r = 1; r <= n; ++r) {
            value[size_t(r)] = t.type == 'D' ? dateKey(f, file.record(r)) : numberValue(f, file.record(r));
        }
        std::sort(t.recnos.begin(), t.recnos.end(), [&](quint32 a, quint32 b) {
            const double x = value[a], y = value[b];
            return ordered(x < y ? -1 : (x > y ? 1 : 0), a, b);
        });
    }
    // Keys are copied in after sorting, so key i belongs to recnos[i].
    t.keys = QByteArray(qsizetype(n) * t.keyLength, '\0');
    for (size_t i = 0; i < t.size(); ++i) {
        const quint32 recno = t.recnos[i];
        char* key = t.keys.data() + i * size_t(t.keyLength);
        if (t.type == 'C')
            std::memcpy(key, file.record(int(recno)) + f.offset, size_t(f.length));
        else if (t.type == 'N')
            numericKey(f, file.record(int(recno)), key);
        else
            std::memcpy(key, &value[recno], 8);   // little-endian double, as the platform stores it
    }
    return t;
}

// ---- Writing ----

struct Tag {
    QByteArray name;
    QByteArray expression;   // the field name
    TagKeys keys;
};

QVector<Tag> tagsOf(const DbfFile& file, const TableDef& def)
{
    QVector<Tag> tags;
    for (const TagDef& t : def.tags) {
        // A tag is named after the field it keys, and its expression is that field's name in code
        // page bytes.
        const int field = file.layout().indexOf(t.name);
        if (field < 0)
            throw DbError(QString("テーブル「%1」にインデックス「%2」のフィールドがありません。").arg(file.fileName(), t.name));
        const FieldDef& f = file.layout().fields[field];
        Tag tag {Cp932::encode(t.name).bytes, Cp932::encode(f.name).bytes, tagKeys(file, f, t.descending)};
        if (tag.name.isEmpty() || tag.name.size() > maxTagName)
            throw DbError(QString("インデックス名「%1」は 10 バイトを超えます。").arg(t.name));
        tags.append(std::move(tag));
    }
    // The count is checked only after every tag's keys have been built.
    if (tags.size() > maxTags)
        throw DbError(QString("テーブル「%1」のインデックスが多すぎます。").arg(file.fileName()));
    return tags;
}

int appendBlock(QByteArray& image)
{
    // Returns the page where the new block starts; a block is two pages, and the header is four,
    // so blocks always begin on even pages.
    const int page = int(image.size() / pageSize);
    image.append(QByteArray(blockSize, '\0'));
    return page;
}

char* pageAt(QByteArray& image, int page) { return image.data() + qsizetype(page) * pageSize; }

struct Tree {
    int root = 0;
    int firstLeaf = 0;
    int lastLeaf = 0;
};

// Builds the B-tree bottom-up, nodes filled evenly. A leaf's entries point at records and
// the pointer after its last entry stays 0; an inner node holds one entry per child with the
// child's highest key, its last child as the pointer after the counted entries.
Tree appendTree(QByteArray& image, const TagKeys& t)
{
    const int recordLength = keyRecordLength(t.keyLength);
    const size_t capacity = size_t(keysPerNode(t.keyLength));
    struct Node {
        int page;
        size_t highest;   // entry whose key is the highest below the node
    };
    auto writeLevel = [&](size_t count, auto&& fill) {
        std::vector<Node> nodes;
        // At least one node even for an empty table, so every tag has a root leaf.
        const size_t groups = std::max<size_t>(1, (count + capacity - 1) / capacity);
        for (size_t g = 0; g < groups; ++g) {
            // Entries are spread evenly: 130 keys with capacity 63 make 3 nodes of 43, 43 and 44.
            const size_t from = g * count / groups, to = (g + 1) * count / groups;
            const int page = appendBlock(image);
            nodes.push_back({page, fill(pageAt(image, page), from, to)});
        }
        return nodes;
    };
    auto putEntry = [&](char* node, size_t slot, quint32 pointer, size_t entry) {
        // Entries start after the node's 8 leading bytes, whose first 4 hold the count.
        char* e = node + 8 + slot * size_t(recordLength);
        put32(e, pointer);
        std::memcpy(e + 4, t.key(entry), size_t(t.keyLength));
    };
    std::vector<Node> level = writeLevel(t.size(), [&](char* node, size_t from, size_t to) {
        put32(node, quint32(to - from));
        for (size_t i = from; i < to; ++i)
            putEntry(node, i - from, t.recnos[i], i);
        // The index of the leaf's last entry; an empty leaf reports 0, and as the only node its
        // value is never read.
        return to > from ? to - 1 : 0;
    });
    // A single leaf is root, first leaf and last leaf at once.
    Tree tree {level.front().page, level.front().page, level.back().page};
    while (level.size() > 1) {
        const std::vector<Node> children = std::move(level);
        level = writeLevel(children.size(), [&](char* node, size_t from, size_t to) {
            // An inner node counts one fewer entry than its children: the last child goes in the
            // slot after the counted entries, where walkNode looks for it.
            put32(node, quint32(to - from - 1));
            for (size_t i = from; i < to; ++i)
                putEntry(node, i - from, quint32(children[i].page), children[i].highest);
            return children[to - 1].highest;
        });
        tree.root = level.front().page;
    }
    return tree;
}

void putDate(char* p, const QDate& d)
{
    p[0] = char(d.year() - 1900);
    p[1] = char(d.month());
    p[2] = char(d.day());
}

QByteArray indexImage(const QString& dbfPath, const QVector<Tag>& tags)
{
    // Four pages of file header and tag table, then every tag's header block, so all tag headers
    // lie before the first tree.
    QByteArray image(headerPages * pageSize, '\0');
    QVector<int> tagHeaders;
    for (qsizetype i = 0; i < tags.size(); ++i)
        tagHeaders.append(appendBlock(image));
    for (qsizetype i = 0; i < tags.size(); ++i) {
        const Tag& tag = tags[i];
        const int firstPage = int(image.size() / pageSize);
        const Tree tree = appendTree(image, tag.keys);
        char* h = pageAt(image, tagHeaders[i]);
        // The root page is known only after the tree is built, so the header block, reserved
        // earlier, is filled now.
        put32(h, quint32(tree.root));
        put32(h + 4, quint32(image.size() / pageSize - firstPage + 2));
        // The 0x08 bit marks a descending tag, as readTagHeader reads it back.
        h[8] = char((tag.keys.type == 'C' ? 0x10 : 0) | (tag.keys.descending ? 0x08 : 0));
        h[9] = tag.keys.type;
        put16(h + 12, quint16(tag.keys.keyLength));
        put16(h + 14, quint16(keysPerNode(tag.keys.keyLength)));
        put16(h + 16, tag.keys.type == 'D' ? 1 : 0);
        put16(h + 18, quint16(keyRecordLength(tag.keys.keyLength)));
        h[20] = 2;
        std::memcpy(h + 24, tag.expression.constData(), size_t(std::min<qsizetype>(tag.expression.size(), 219)));
        h[246] = 1;
        put32(h + 248, quint32(tree.firstLeaf));
        put32(h + 252, quint32(tree.lastLeaf));

        // Tag entries start one entry into the page after the file header, at pageSize + 32 * (i +
        // 1), where findTag reads them.
        char* e = image.data() + pageSize + tagEntrySize * (i + 1);
        put32(e, quint32(tagHeaders[i]));
        // Names are at most 10 bytes, and the zeroed image ends them, which findTag's qstrnlen
        // relies on.
        std::memcpy(e + 4, tag.name.constData(), size_t(tag.name.size()));
        e[15] = 0x10;
        e[19] = 0x02;
        e[20] = tag.keys.type;
    }
    char* h = image.data();
    const QDate today = QDate::currentDate();
    h[0] = 2;
    putDate(h + 1, today);
    // The table's base name, cut to 15 bytes by Cp932::truncate.
    const QByteArray table = Cp932::truncate(Cp932::encode(QFileInfo(dbfPath).completeBaseName()).bytes, 15);
    std::memcpy(h + 4, table.constData(), size_t(table.size()));
    put16(h + 20, blockSize / pageSize);
    put16(h + 22, blockSize);
    h[24] = 1;
    h[25] = 48;
    h[26] = tagEntrySize;
    put16(h + 28, quint16(tags.size()));
    // The image's size in pages, taken after every tree has been appended.
    put32(h + 32, quint32(image.size() / pageSize));
    putDate(h + 44, today);
    h[pageSize + 17] = 1;   // readers that follow dBASE IV expect it
    return image;
}

void writeIndex(DbfFile& file, const TableDef& def, const QString& mdxPath)
{
    const QByteArray image = indexImage(file.path(), tagsOf(file, def));
    // Written beside the old file and renamed over it, so a crash leaves the old index or the
    // new one, never half. Not synced to disk: the table's own writes are not either, and a
    // sync on every post would slow the filling of the scratch tables tenfold.
    const QString temporary = QString("%1.%2.tmp").arg(mdxPath).arg(::getpid());
    QFile out(temporary);
    // Written only if open, the full write and flush all succeed.
    const bool written = out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(image) == image.size() && out.flush();
    out.close();
    // rename replaces an existing index in one step, so readers see the old file or the new one.
    if (!written || ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(mdxPath).constData()) != 0) {
        QFile::remove(temporary);
        throw DbError(QString("インデックス「%1」を書き込めません: %2").arg(QFileInfo(mdxPath).fileName(), mdxPath));
    }
    // Only once the file is in place does the table header get its index mark and its tagged
    // fields.
    file.markProductionIndex(def.taggedFields());
}

const TableDef& catalogued(const DbfFile& file)
{
    const TableDef* def = Catalogue::find(file.fileName());
    if (!def)
        throw DbError(QString("テーブル「%1」は一覧にないため、インデックスが分かりません: %2").arg(file.fileName(), file.path()));
    return *def;
}

// ---- Reading and checking ----

// What a tag's header says; bytes of a file that may be damaged, so every size is checked.
struct TagHeader {
    int root = 0;
    char type = 0;
    bool descending = false;
    int keyLength = 0;
    int keysPerNode = 0;
    int recordLength = 0;
    QByteArray expression;
};

struct Entry {
    quint32 recno;
    QByteArray key;
};

class IndexReader {
public:
    // Holds the whole file as bytes; every read goes through size checks against this image.
    explicit IndexReader(QByteArray image) : image_(std::move(image)) {}

    // Empty when the file header is readable, else why not.
    QString headerProblem() const
    {
        if (image_.size() < headerPages * pageSize)
            return "ファイルが短すぎます";
        const char* h = image_.constData();
        // Only blocks of 1024 bytes, two 512-byte pages, are read.
        if (get16(h + 20) != blockSize / pageSize || get16(h + 22) != blockSize)
            return QString("ブロックの大きさ %1 バイトは読めません").arg(get16(h + 22));
        // Tag entries of 32 or 43 bytes are accepted; findTag reads an 11- or 33-byte name field
        // to match.
        if (entrySize() != 32 && entrySize() != 43)
            return QString("タグ項目の長さ %1 は読めません").arg(entrySize());
        if (tagCount() > maxTags)
            return QString("タグの数 %1 が多すぎます").arg(tagCount());
        // The tag table with its leading entry must fit in the four header pages: 47 tags of 32
        // bytes need 512 + 32 * 48 = 2048 bytes, exactly four pages.
        if (pageSize + entrySize() * (tagCount() + 1) > headerPages * pageSize)
            return "タグ表がヘッダーに収まりません";
        return {};
    }

    // The header page of the tag of that name, 0 when there is none.
    int findTag(const QByteArray& name) const
    {
        const int nameLength = entrySize() == 32 ? 11 : 33;
        for (int k = 0; k < tagCount(); ++k) {
            const char* e = image_.constData() + pageSize + entrySize() * (k + 1);
            // qstrnlen stops at the first NUL, so names compare without their zero padding.
            const QByteArray entryName(e + 4, qsizetype(qstrnlen(e + 4, uint(nameLength))));
            if (entryName == name)
                return int(get32(e));
        }
        return 0;
    }

    QString readTagHeader(int page, TagHeader& t) const
    {
        const char* h = block(page);
        if (!h)
            return QString("タグの見出しのページ %1 がファイルの外です").arg(page);
        t.root = int(get32(h));
        t.type = h[9];
        t.descending = (h[8] & 0x08) != 0;
        t.keyLength = get16(h + 12);
        t.keysPerNode = get16(h + 14);
        t.recordLength = get16(h + 18);
        t.expression = QByteArray(h + 24, qsizetype(qstrnlen(h + 24, 220)));
        // These limits ensure walkNode never reads past a block: 8 + keysPerNode * recordLength
        // must fit in 1024.
        if (t.keyLength < 1 || t.keyLength > maxKeyLength || t.recordLength < t.keyLength + 4 || t.keysPerNode < 1
            || 8 + t.keysPerNode * t.recordLength > blockSize)
            return QString("タグの見出しが壊れています（キー長 %1、キー項目長 %2、ノードのキー数 %3）")
                .arg(t.keyLength).arg(t.recordLength).arg(t.keysPerNode);
        return {};
    }

    // Every entry of the tag's tree in stored order; a problem when the tree is damaged.
    QString walk(const TagHeader& t, std::vector<Entry>& out) const
    {
        QSet<int> seen;
        return walkNode(t, t.root, 0, seen, out);
    }

private:
    int entrySize() const { return uint8_t(image_[26]); }
    int tagCount() const { return get16(image_.constData() + 28); }

    const char* block(int page) const
    {
        // Null for header pages or for a block that runs past the end of the file.
        if (page < headerPages || qint64(page) * pageSize + blockSize > image_.size())
            return nullptr;
        return image_.constData() + qint64(page) * pageSize;
    }

    QString walkNode(const TagHeader& t, int page, int depth, QSet<int>& seen, std::vector<Entry>& out) const
    {
        const char* node = block(page);
        if (!node)
            return QString("ノードのページ %1 がファイルの外です").arg(page);
        // A page met twice means a cycle or a shared child; the depth limit of 32 bounds the
        // recursion.
        if (seen.contains(page))
            return QString("ノードのページ %1 が二度出てきます").arg(page);
        if (depth > 32)
            return "木が深すぎます";
        seen.insert(page);
        const quint32 n = get32(node);
        if (n > quint32(t.keysPerNode))
            return QString("ページ %1 のキー数 %2 が多すぎます").arg(page).arg(n);
        auto pointer = [&](quint32 i) { return get32(node + 8 + i * quint32(t.recordLength)); };
        // A node is inner when it is not full and the pointer after its n entries is nonzero,
        // matching appendTree, which leaves that pointer 0 in leaves and gives inner nodes fewer
        // entries than their capacity.
        const bool inner = n < quint32(t.keysPerNode) && pointer(n) != 0;
        // An inner node leads into n + 1 children in order, so leaf entries are collected left to
        // right.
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
    if (type == 'C')
        return Cp932::decode(FieldCodec::trimmedBytes(key.constData(), int(key.size())));
    if (type == 'D') {
        double d;
        std::memcpy(&d, key.constData(), 8);
        // Anything outside 0 to 1e9, emptyDateKey included, reads as an empty date.
        if (!(d > 0 && d < 1e9))
            return "（空の日付）";
        return FieldCodec::dateText(QDate::fromJulianDay(qint64(d)));
    }
    // Reverses numericKey: 0x37 0x15 0x12 0x34 0x50 gives exponent 3 and the five digits 12345, so
    // 123.45.
    const int exponent = uint8_t(key[0]) - 0x34;
    const int count = std::min((uint8_t(key[1]) & 0x7C) >> 2, 20);
    QString digits;
    for (int i = 0; i < count; ++i) {
        const int nibble = (uint8_t(key[2 + i / 2]) >> (i % 2 ? 0 : 4)) & 0x0F;
        if (nibble > 9)
            return "（壊れた数値）";
        digits += QChar('0' + nibble);
    }
    while (digits.endsWith('0'))
        digits.chop(1);
    if (digits.isEmpty())
        return "0";
    QString text;
    // Exponent -1 with digit 5 gives 0.05; exponent 3 with digit 1 gives 100.
    if (exponent <= 0)
        text = "0." + QString(-exponent, '0') + digits;
    else if (exponent >= digits.size())
        text = digits + QString(exponent - digits.size(), '0');
    else
        text = digits.left(exponent) + "." + digits.mid(exponent);
    return ((uint8_t(key[1]) & 0x80) ? "-" : "") + text;
}

QString recordList(std::vector<quint32> recnos)
{
    std::sort(recnos.begin(), recnos.end());
    QStringList parts;
    // At most the first five record numbers in ascending order, then an ellipsis.
    for (size_t i = 0; i < recnos.size() && i < 5; ++i)
        parts << QString::number(recnos[i]);
    if (recnos.size() > 5)
        parts << "…";
    return parts.join("、");
}

// What two keys must share to be the same: text without its blank padding, numbers and dates
// by value.
QByteArray keyValue(char type, const QByteArray& key)
{
    // Text is trimmed so differently padded keys match; numbers and dates compare by their
    // readable text.
    return type == 'C' ? FieldCodec::trimmedBytes(key.constData(), int(key.size())) : keyText(type, key).toUtf8();
}

// Same keys in the same order, and under each key the same records.
QString compareEntries(const TagKeys& expected, const std::vector<Entry>& actual)
{
    const char type = expected.type;
    auto wanted = [&](size_t i) { return keyValue(type, QByteArray(expected.key(i), expected.keyLength)); };
    size_t i = 0;
    // Goes group by group: for each key in expected order, the records under that key on both
    // sides are compared as sets, so the order among equal keys does not matter.
    while (i < expected.size() && i < actual.size()) {
        const QByteArray key = wanted(i);
        // A wrong key at position i is reported before any records are compared.
        if (keyValue(type, actual[i].key) != key)
            return QString("%1 件目のキーが違います（インデックス: レコード %2「%3」、表: レコード %4「%5」）")
                .arg(i + 1).arg(actual[i].recno).arg(keyText(type, actual[i].key)).arg(expected.recnos[i])
                .arg(keyText(type, QByteArray(expected.key(i), expected.keyLength)));
        std::vector<quint32> want, have;
        size_t j = i;
        for (; j < expected.size() && wanted(j) == key; ++j)
            want.push_back(expected.recnos[j]);
        for (size_t k = i; k < actual.size() && keyValue(type, actual[k].key) == key; ++k)
            have.push_back(actual[k].recno);
        std::sort(want.begin(), want.end());
        std::sort(have.begin(), have.end());
        if (want != have)
            return QString("キー「%1」のレコードが違います（インデックス: %2、表: %3）")
                .arg(keyText(type, actual[i].key), recordList(have), recordList(want));
        // Skips the expected group; the stored group has the same length, since the two record
        // lists matched.
        i = j;
    }
    // A difference in count is reported only after the shared part agreed.
    if (expected.size() != actual.size())
        return QString("件数が違います（インデックス: %1 件、表: %2 件）").arg(actual.size()).arg(expected.size());
    return {};
}

QString checkTag(const IndexReader& reader, const DbfFile& file, const TagDef& tag)
{
    const int field = file.layout().indexOf(tag.name);
    if (field < 0)
        return "表にこのフィールドがありません";
    const FieldDef& f = file.layout().fields[field];
    // Expected keys come from the same tagKeys the writer uses, built before the index is read.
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
    // The expression must be exactly the field name's code page bytes.
    if (header.expression != Cp932::encode(f.name).bytes)
        return QString("キー式「%1」がフィールド名と違います").arg(Cp932::decode(header.expression));
    std::vector<Entry> entries;
    problem = reader.walk(header, entries);
    if (!problem.isEmpty())
        return problem;
    return compareEntries(expected, entries);
}

} // namespace

// ---- Public ----

QString productionIndexPath(const QString& dbfPath, const TableDef& def)
{
    const QFileInfo table(dbfPath);
    // A table counts as the template when its name matches the catalogue's template file, ignoring
    // case; it then takes the template's index name.
    const bool isTemplate = !def.templateFile.isEmpty() && table.fileName().compare(def.templateFile, Qt::CaseInsensitive) == 0;
    const QString listedIndex = isTemplate ? def.templateIndexFile : def.indexFile;
    if (listedIndex.isEmpty())
        return {};
    const QString listedTable = isTemplate ? def.templateFile : def.fileName;
    // The listed index name is used only for the exact listed table name (case counts); any other
    // table gets its own base name with the listed suffix, so a copy X.dbf of a table listed with
    // T.mdx is indexed in X.mdx.
    const QString name = table.fileName() == listedTable ? listedIndex
                                                         : table.completeBaseName() + '.' + QFileInfo(listedIndex).suffix();
    return TablePath::resolve(table.absoluteDir().filePath(name));
}

void writeProductionIndex(const QString& dbfPath)
{
    auto file = DbfFile::open(QFileInfo(dbfPath).absoluteFilePath());
    const TableDef& def = catalogued(*file);
    // A table with no tags gets no index file.
    if (def.tags.isEmpty())
        return;
    writeIndex(*file, def, productionIndexPath(file->path(), def));
}

namespace {
int deferDepth = 0;
QStringList deferred;
} // namespace

void keepProductionIndexCurrent(DbfFile& file)
{
    const TableDef* def = Catalogue::find(file.fileName());
    if (!def || def->tags.isEmpty())
        return;
    const QString mdxPath = productionIndexPath(file.path(), *def);
    // Only tables already indexed, by the header mark or an existing file, are kept current;
    // others are left without an index.
    if (!file.hasProductionIndex() && !QFileInfo::exists(mdxPath))
        return;
    if (deferDepth > 0) {
        // While deferred, each table is queued once by path, however often it changes.
        if (!deferred.contains(file.path()))
            deferred << file.path();
        return;
    }
    try {
        writeIndex(file, *def, mdxPath);
    } catch (const DbError& e) {
        // This runs after a record is saved, so a failure is reported as IndexNotUpdated: the
        // record stays, the index is stale.
        throw IndexNotUpdated(QString("レコードは保存しましたが、インデックスを更新できませんでした。%1").arg(e.message()));
    }
}

void withIndexesDeferred(const std::function<void()>& fill)
{
    // Calls nest; only the outermost one rewrites the queued indexes.
    ++deferDepth;
    auto catchUp = [] {
        if (--deferDepth > 0)
            return;
        // The queue is taken and cleared first; with the depth back at 0, each call below writes
        // at once instead of queueing again.
        const QStringList paths = std::exchange(deferred, {});
        for (const QString& path : paths)
            keepProductionIndexCurrent(*DbfFile::open(path));
    };
    try {
        fill();
    } catch (...) {
        // Indexes are caught up even when fill throws, and then the exception passes on.
        catchUp();
        throw;
    }
    catchUp();
}

bool IndexCheck::ok() const
{
    return problems.isEmpty() && std::all_of(tags.begin(), tags.end(), [](const TagCheck& t) { return t.problem.isEmpty(); });
}

IndexCheck checkProductionIndex(const QString& dbfPath)
{
    auto file = DbfFile::open(QFileInfo(dbfPath).absoluteFilePath());
    const TableDef& def = catalogued(*file);
    IndexCheck result;
    if (def.tags.isEmpty())
        return result;
    result.indexPath = productionIndexPath(file->path(), def);
    // Each problem is collected, so one check reports every mismatch it finds instead of stopping
    // at the first.
    if (!file->hasProductionIndex())
        result.problems << "表のヘッダーにインデックスの印（28 バイト目）がありません";
    for (int i = 0; i < file->layout().fields.size(); ++i) {
        const QString& name = file->layout().fields[i].name;
        // Each field's tag mark in the table header must agree with the catalogue, both where it
        // tags the field and where it does not.
        if (def.taggedFields().contains(name) != file->isFieldTagged(i))
            result.problems << QString("フィールド「%1」のインデックスの印（37 バイト目）が違います").arg(name);
    }
    QFile in(result.indexPath);
    if (!in.open(QIODevice::ReadOnly)) {
        result.problems << "インデックスのファイルがありません";
        // Without the file, or with a damaged header, no tag is checked and tags stays empty.
        return result;
    }
    const IndexReader reader(in.readAll());
    const QString damaged = reader.headerProblem();
    if (!damaged.isEmpty()) {
        result.problems << "インデックスのヘッダーが壊れています（" + damaged + "）";
        return result;
    }
    // One result per catalogued tag, in catalogue order, each with an empty problem when it
    // matches.
    for (const TagDef& tag : def.tags)
        result.tags.append({tag.name, checkTag(reader, *file, tag)});
    return result;
}

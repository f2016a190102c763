/*
 * Builds the keys a production index sorts by and compares them. Character fields keep their bytes
 * after Cp932::canonicalize. Numbers become 12-byte packed decimals, and dates become 8-byte
 * doubles holding Julian days. recordKey builds the key of one record; compareKeys orders two keys
 * for a KeyKind that keyKind checks and sizes. tagKeys uses both to compute every record's key
 * once and sort the record numbers, and the index writer and the in-place updater share it.
 * tagHeaderPage and catalogued look up a tag's header page in an index image and a table's
 * catalogue entry.
 */
#include "mdxkeys.h"
#include "catalogue.h"
#include "dberror.h"
#include "dbffile.h"
#include "cp932.h"
#include "fieldcodec.h"
#include "littleendian.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace Mdx {

namespace {

// An optional sign, digits and at most one point: the text as this program stores numbers.
bool isPlainDecimal(const char* p, const char* end)
{
    // A leading sign is skipped before the scan, so a second sign anywhere later makes the text
    // fail.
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
    // Needs at least one digit, so an empty run, a lone sign or a lone point all fail.
    return digit;
}

// A number as dBASE keys it: blank is zero, and so is what no field of 20 digits holds.
double numberValue(const FieldDef& f, const char* record)
{
    double v = 0;
    // A failed parse, an infinity or NaN, and any magnitude of 1e20 or more all key as 0.
    if (!FieldCodec::readNumber(record + f.offset, f.length, v) || !std::isfinite(v) || std::fabs(v) >= 1e20)
        return 0;
    return v;
}

// dBASE's packed decimal key: 0x34 + digits before the point; sign bit and digit count; then
// the significant digits two to a byte. Blank is zero, as dBASE reads a blank number.
void numericKey(const FieldDef& f, const char* record, char* out)
{
    // All 12 bytes are zeroed first, so digit nibbles past the last digit stay 0;
    // compareNumericKeys relies on this when it compares the digit bytes with memcmp.
    std::memset(out, 0, 12);
    const char* p = record + f.offset;
    const char* end = p + f.length;
    while (p < end && (*p == ' ' || *p == '\0'))
        ++p;
    while (end > p && (end[-1] == ' ' || end[-1] == '\0'))
        --end;
    QByteArray text;
    // A field that is empty after trimming also fails here, so a blank number is re-formatted from
    // numberValue with f.decimals places and keys as zero.
    if (!isPlainDecimal(p, end)) {   // an exponent or stray bytes: through the value
        text = QByteArray::number(numberValue(f, record), 'f', f.decimals);
        p = text.constData();
        end = p + text.size();
    }
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+'))
        ++p;
    char digits[20];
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
            // At most 20 digits are kept, which fill the 10 digit bytes at two nibbles each.
            if (count < 20)
                digits[count++] = *p;
        }
    }
    // Trailing zeros are dropped, so "1.50" and "1.5" give the same key.
    while (count > 0 && digits[count - 1] == '0')
        --count;
    // Zero, whatever its sign: digit count 0 and exponent byte 0x34, which compareNumericKeys
    // reads as sign 0.
    if (count == 0) {
        out[0] = 0x34;
        out[1] = 0x01;
        return;
    }
    // Example "123.45": three digits before the point give exponent 3, so byte 0 is 0x37.
    out[0] = char(0x34 + exponent);
    // For "123.45" the count is 5, so byte 1 is 0x15 (0x95 if negative), and the digits pack as
    // 0x12 0x34 0x50.
    out[1] = char((negative ? 0x80 : 0) | (count << 2) | 1);
    for (int i = 0; i < count; ++i)
        out[2 + i / 2] = char(out[2 + i / 2] | ((digits[i] - '0') << (i % 2 ? 0 : 4)));
}

double dateKey(const FieldDef& f, const char* record)
{
    const int ymd = FieldCodec::readDateKey(record + f.offset);
    const QDate d(ymd / 10000, ymd / 100 % 100, ymd % 100);
    // A zero or impossible date gets emptyDateKey, which sorts after every real Julian day.
    return ymd && d.isValid() ? double(d.toJulianDay()) : emptyDateKey;
}

char keyType(const FieldDef& f)
{
    switch (f.type) {
    case 'C': return 'C';
    case 'N': case 'F': return 'N';
    case 'D': return 'D';
    default:
        throw DbError(QString("フィールド「%1」の型 %2 にはインデックスを作れません。").arg(f.name).arg(QChar(f.type)));
    }
}

// Packed decimals by value: sign, then the count of digits before the point, then the digits.
int compareNumericKeys(const char* a, const char* b)
{
    auto sign = [](const char* k) {
        const auto head = uint8_t(k[1]);
        // A zero digit count means the value zero, whatever the sign bit says.
        return (head & 0x7C) == 0 ? 0 : (head & 0x80) ? -1 : 1;
    };
    const int sa = sign(a), sb = sign(b);
    if (sa != sb)
        return sa < sb ? -1 : 1;
    if (sa == 0)
        return 0;
    // With equal signs, more digits before the point means larger: 5 has exponent byte 0x35 and 12
    // has 0x36.
    int c = int(uint8_t(a[0])) - int(uint8_t(b[0]));
    if (c == 0)
        c = std::memcmp(a + 2, b + 2, 10);
    // For negative keys the order is reversed, so -12 sorts before -5.
    return sa * ((c > 0) - (c < 0));
}

} // namespace

KeyKind keyKind(const FieldDef& f, bool descending)
{
    KeyKind k {f, keyType(f), 0, descending};
    switch (k.type) {
    case 'N': k.keyLength = 12; break;
    case 'D': k.keyLength = 8; break;
    default:
        // Character keys are the field's full width, which may not exceed maxKeyLength (100)
        // bytes.
        if (f.length > maxKeyLength)
            throw DbError(QString("フィールド「%1」は長すぎてインデックスを作れません。").arg(f.name));
        k.keyLength = f.length;
    }
    return k;
}

void recordKey(const KeyKind& k, const char* record, char* out)
{
    if (k.type == 'C') {
        std::memcpy(out, record + k.field.offset, size_t(k.keyLength));
        Cp932::canonicalize(out, k.keyLength);
    } else if (k.type == 'N') {
        numericKey(k.field, record, out);
    } else {
        const double day = dateKey(k.field, record);
        std::memcpy(out, &day, 8);   // little-endian double, as the platform stores it
    }
}

int compareKeys(const KeyKind& k, const char* a, const char* b)
{
    int c;
    if (k.type == 'C') {
        // memcmp compares unsigned bytes, so canonical codes order by their byte values.
        c = std::memcmp(a, b, size_t(k.keyLength));
    } else if (k.type == 'N') {
        c = compareNumericKeys(a, b);
    } else {
        double x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        c = x < y ? -1 : (x > y ? 1 : 0);
    }
    // Descending negates only a non-zero result; equal keys stay equal.
    return k.descending ? -c : c;
}

TagKeys tagKeys(const DbfFile& file, const FieldDef& f, bool descending)
{
    const KeyKind kind = keyKind(f, descending);
    TagKeys t;
    t.type = kind.type;
    t.keyLength = kind.keyLength;
    t.descending = descending;
    const int n = file.recordCount();
    const size_t length = size_t(kind.keyLength);
    // Every record's key is computed once, record r at offset (r - 1) * keyLength, so the sort
    // compares stored bytes instead of re-reading fields.
    QByteArray byRecord(qsizetype(n) * kind.keyLength, Qt::Uninitialized);
    for (int r = 1; r <= n; ++r)
        recordKey(kind, file.record(r), byRecord.data() + size_t(r - 1) * length);
    auto key = [&](quint32 recno) { return byRecord.constData() + (recno - 1) * length; };
    t.recnos.resize(size_t(n));
    std::iota(t.recnos.begin(), t.recnos.end(), 1u);
    std::sort(t.recnos.begin(), t.recnos.end(), [&](quint32 a, quint32 b) {
        const int c = compareKeys(kind, key(a), key(b));
        // Ties go by ascending record number even in a descending tag, as the in-place updater's
        // compare expects.
        return c != 0 ? c < 0 : a < b;
    });
    t.keys = QByteArray(byRecord.size(), Qt::Uninitialized);
    for (size_t i = 0; i < t.size(); ++i)
        std::memcpy(t.keys.data() + i * length, key(t.recnos[i]), length);
    return t;
}

int tagHeaderPage(const QByteArray& image, const QByteArray& name)
{
    if (image.size() < headerPages * pageSize)
        return 0;
    // The tag table's entry size, read from header byte 26, sets the name width: 11 bytes for
    // 32-byte entries, otherwise 33.
    const int entrySize = uint8_t(image[26]);
    const int nameLength = entrySize == 32 ? 11 : 33;
    const int tags = LittleEndian::get16(image.constData() + 28);
    // Entries start one entry size after the start of page 1, and the loop stops before any entry
    // that would run past the header pages, whatever the tag count claims.
    for (int k = 0; k < tags && pageSize + entrySize * (k + 2) <= headerPages * pageSize; ++k) {
        const char* e = image.constData() + pageSize + entrySize * (k + 1);
        // The stored name may lack a terminating NUL, so qstrnlen bounds it to the name width.
        if (QByteArray(e + 4, qsizetype(qstrnlen(e + 4, uint(nameLength)))) == name)
            return int(LittleEndian::get32(e));
    }
    return 0;
}

double tagValue(const FieldDef& f, const char* record)
{
    // Any type other than 'D' is read as a number.
    return f.type == 'D' ? dateKey(f, record) : numberValue(f, record);
}

const TableDef& catalogued(const DbfFile& file)
{
    const TableDef* def = Catalogue::find(file.fileName());
    if (!def)
        throw DbError(QString("テーブル「%1」は一覧にないため、インデックスが分かりません: %2").arg(file.fileName(), file.path()));
    return *def;
}

} // namespace Mdx

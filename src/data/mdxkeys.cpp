#include "mdxkeys.h"
#include "catalogue.h"
#include "dberror.h"
#include "dbffile.h"
#include "fieldcodec.h"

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
    if (!FieldCodec::readNumber(record + f.offset, f.length, v) || !std::isfinite(v) || std::fabs(v) >= 1e20)
        return 0;
    return v;
}

// dBASE's packed decimal key: 0x34 + digits before the point; sign bit and digit count; then
// the significant digits two to a byte. Blank is zero, as dBASE reads a blank number.
void numericKey(const FieldDef& f, const char* record, char* out)
{
    std::memset(out, 0, 12);
    const char* p = record + f.offset;
    const char* end = p + f.length;
    while (p < end && (*p == ' ' || *p == '\0'))
        ++p;
    while (end > p && (end[-1] == ' ' || end[-1] == '\0'))
        --end;
    QByteArray text;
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
            if (count < 20)
                digits[count++] = *p;
        }
    }
    while (count > 0 && digits[count - 1] == '0')
        --count;
    if (count == 0) {
        out[0] = 0x34;
        out[1] = 0x01;
        return;
    }
    out[0] = char(0x34 + exponent);
    out[1] = char((negative ? 0x80 : 0) | (count << 2) | 1);
    for (int i = 0; i < count; ++i)
        out[2 + i / 2] = char(out[2 + i / 2] | ((digits[i] - '0') << (i % 2 ? 0 : 4)));
}

double dateKey(const FieldDef& f, const char* record)
{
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
        throw DbError(QString("フィールド「%1」の型 %2 にはインデックスを作れません。").arg(f.name).arg(QChar(f.type)));
    }
}

int keyLength(const FieldDef& f)
{
    switch (keyType(f)) {
    case 'N': return 12;
    case 'D': return 8;
    default:
        if (f.length > maxKeyLength)
            throw DbError(QString("フィールド「%1」は長すぎてインデックスを作れません。").arg(f.name));
        return f.length;
    }
}


} // namespace

TagKeys tagKeys(const DbfFile& file, const FieldDef& f, bool descending)
{
    TagKeys t;
    t.type = keyType(f);
    t.keyLength = keyLength(f);
    t.descending = descending;
    const int n = file.recordCount();
    t.recnos.resize(size_t(n));
    std::iota(t.recnos.begin(), t.recnos.end(), 1u);
    auto ordered = [descending](int c, quint32 a, quint32 b) { return c != 0 ? (descending ? c > 0 : c < 0) : a < b; };
    std::vector<double> value;   // numbers and dates by record number
    FieldCodec::CanonicalText text(f);
    if (t.type == 'C') {
        for (int r = 1; r <= n; ++r)
            text.prepare(r, file.record(r));
        std::sort(t.recnos.begin(), t.recnos.end(), [&](quint32 a, quint32 b) {
            return ordered(std::memcmp(text.bytes(int(a), file.record(int(a))), text.bytes(int(b), file.record(int(b))),
                                       size_t(f.length)),
                           a, b);
        });
    } else {
        value.resize(size_t(n) + 1);
        for (int r = 1; r <= n; ++r)
            value[size_t(r)] = tagValue(f, file.record(r));
        std::sort(t.recnos.begin(), t.recnos.end(), [&](quint32 a, quint32 b) {
            const double x = value[a], y = value[b];
            return ordered(x < y ? -1 : (x > y ? 1 : 0), a, b);
        });
    }
    t.keys = QByteArray(qsizetype(n) * t.keyLength, '\0');
    for (size_t i = 0; i < t.size(); ++i) {
        const quint32 recno = t.recnos[i];
        char* key = t.keys.data() + i * size_t(t.keyLength);
        if (t.type == 'C')
            std::memcpy(key, text.bytes(int(recno), file.record(int(recno))), size_t(f.length));
        else if (t.type == 'N')
            numericKey(f, file.record(int(recno)), key);
        else
            std::memcpy(key, &value[recno], 8);   // little-endian double, as the platform stores it
    }
    return t;
}

double tagValue(const FieldDef& f, const char* record)
{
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

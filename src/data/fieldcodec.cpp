/*
 * Converts between a field's raw record bytes and values. read() produces QVariants, formatText()
 * behind appendText and readText produces display text, mostly without building a QVariant, and
 * write() checks a value and then encodes it. Text fields hold code-page bytes handled through
 * Cp932, numbers and dates hold ASCII digits, and logicals hold one letter. The binary types 'I',
 * '+', 'O' and '@' hold big-endian words, which are read here but never written. Every function
 * finds its bytes at record + f.offset, so the record must be at least the layout's record length.
 */
#include "fieldcodec.h"

#include "cp932.h"

#include <QRegularExpression>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace FieldCodec {

namespace {

// Code-page bytes into a text field: cut at a character boundary, blank-padded.
void putText(const FieldDef& f, char* record, const QByteArray& bytes)
{
    // The value is cut before the field is blanked, so an over-long value loses its tail without
    // splitting a two-byte character, and a short one is left blank-padded: "AB" in a width-5
    // field becomes "AB   ".
    const QByteArray fitted = Cp932::truncate(bytes, f.length);
    std::memset(record + f.offset, ' ', size_t(f.length));
    std::memcpy(record + f.offset, fitted.constData(), size_t(fitted.size()));
}

quint32 bigEndian32(const char* p)
{
    auto u = reinterpret_cast<const uint8_t*>(p);
    return (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | u[3];
}

quint64 bigEndian64(const char* p)
{
    return (quint64(bigEndian32(p)) << 32) | bigEndian32(p + 4);
}

double sortableDouble(quint64 bits)
{
    bits = (bits & 0x8000000000000000ULL) ? (bits & 0x7FFFFFFFFFFFFFFFULL) : ~bits;
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}
} // namespace

QByteArray trimmedBytes(const char* p, int length) { return QByteArray(p, trimmedLength(p, length)); }
bool isBlank(const char* p, int length) { return trimmedLength(p, length) == 0; }

// Blanks and NULs are skipped at both ends. A leading '+' is stepped over by hand because
// std::from_chars accepts only a minus sign. An all-blank field gives false, so callers can tell
// empty from zero.
bool readNumber(const char* p, int length, double& out)
{
    int b = 0;
    while (b < length && (p[b] == ' ' || p[b] == '\0'))
        ++b;
    int e = trimmedLength(p, length);
    if (b >= e)
        return false;
    const char* s = p + b;
    if (*s == '+')
        ++s;
    auto r = std::from_chars(s, p + e, out);
    if (r.ec != std::errc())
        return false;
    return true;
}

// Reads exactly eight bytes, and any non-digit, a blank included, gives 0. Month and day are only
// range-checked, so 20230231 is returned and is later refused by the QDate checks in read() and
// formatText().
int readDateKey(const char* p)
{
    int v = 0;
    for (int i = 0; i < 8; ++i) {
        char c = p[i];
        if (c < '0' || c > '9')
            return 0;
        v = v * 10 + (c - '0');
    }
    int month = v / 100 % 100, day = v % 100;
    return (month >= 1 && month <= 12 && day >= 1 && day <= 31) ? v : 0;
}

int8_t readLogical(char c)
{
    switch (c) {
    case 'T': case 't': case 'Y': case 'y': return 1;
    case 'F': case 'f': case 'N': case 'n': return 0;
    default: return -1;
    }
}

QVariant read(const FieldDef& f, const char* record)
{
    const char* p = record + f.offset;
    switch (f.type) {
    case 'N': case 'F': {
        double v;
        return readNumber(p, f.length, v) ? QVariant(v) : QVariant();
    }
    case 'D': {
        int key = readDateKey(p);
        QDate d = key ? QDate(key / 10000, key / 100 % 100, key % 100) : QDate();
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case 'L': {
        int8_t v = readLogical(*p);
        return v < 0 ? QVariant() : QVariant(v == 1);
    }
    case 'I': case '+': {
        // The value is stored with its top bit flipped, and the XOR flips it back: bytes 80 00 00
        // 05 give 5, and 7F FF FF FF give -1. An all-zero word is the empty value.
        quint32 u = bigEndian32(p);
        return u == 0 ? QVariant() : QVariant(double(qint32(u ^ 0x80000000U)));
    }
    case 'O': {
        quint64 u = bigEndian64(p);
        return u == 0 ? QVariant() : QVariant(sortableDouble(u));
    }
    case '@': {
        quint64 u = bigEndian64(p);
        if (u == 0)
            return QVariant();
        double ms = sortableDouble(u);
        // Day 1 is 0001-01-01; Julian day of 0001-01-01 is 1721426. A stamp outside the years
        // 1-9999 (or not a number) is damage, not a date.
        if (!(ms >= 0 && ms < 3652060.0 * 86400000.0))
            return QVariant();
        // Whole days become the date and the remainder becomes the time of day. For example, ms =
        // 1.5 × 86400000 gives day 1, which is 0001-01-01 at 12:00.
        qint64 day = qint64(std::floor(ms / 86400000.0));
        QDate date = QDate::fromJulianDay(1721426 + day - 1);
        return QDateTime(date, QTime(0, 0).addMSecs(int(ms - double(day) * 86400000.0)));
    }
    default: {
        int n = trimmedLength(p, f.length);
        if (n == 0)
            return QVariant();
        return Cp932::decode(p, n);
    }
    }
}

QString dateText(const QDate& d) { return d.isValid() ? d.toString("yyyy/MM/dd") : QString(); }

namespace {

// Out: QByteArray, or a small buffer on the stack for scans.
template <typename Out>
void formatText(const FieldDef& f, const char* record, Out& out)
{
    const char* p = record + f.offset;
    // Prints with the field's decimals, so 2.5 in a 2-decimal field gives "2.50". If to_chars
    // fails, nothing is appended and the value shows as empty.
    auto number = [&](double v) {
        char digits[720];
        const auto r = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, f.decimals);
        if (r.ec == std::errc())
            out.append(digits, r.ptr - digits);
    };
    switch (f.type) {
    case 'N': case 'F': {
        // Digits as this program stores them (a sign, no leading zero, the field's decimals,
        // at most 15 digits) read back as the same text: taken as they are.
        int b = 0;
        while (b < f.length && (p[b] == ' ' || p[b] == '\0'))
            ++b;
        const int e = trimmedLength(p, f.length);
        // Trace for a width-10, 2-decimal field holding "    123.45": b is 4, e is 10, digitsFrom
        // is 4 and point is 7, where the '.' sits, so the bytes are copied as they are. "0012.50"
        // has a leading zero, so it goes through readNumber and comes out as "12.50".
        const int digitsFrom = b < e && p[b] == '-' ? b + 1 : b;
        const int point = f.decimals > 0 ? e - f.decimals - 1 : e;
        bool plain = digitsFrom < point && point - digitsFrom + f.decimals <= 15 && (p[digitsFrom] != '0' || point == digitsFrom + 1)
            && (f.decimals == 0 || p[point] == '.');
        for (int i = digitsFrom; plain && i < e; ++i)
            plain = i == point || (p[i] >= '0' && p[i] <= '9');
        double v;
        if (plain)
            out.append(p + b, e - b);
        else if (readNumber(p, f.length, v))
            number(v);
        return;
    }
    case 'I': case '+': case 'O': {
        const QVariant v = read(f, record);
        if (!v.isNull())
            number(v.toDouble());
        return;
    }
    case 'D': {
        const int key = readDateKey(p);
        const int year = key / 10000, month = key / 100 % 100, day = key % 100;
        if (!key || !QDate::isValid(year, month, day))
            return;
        // The stored digits are copied with slashes inserted, once QDate::isValid has refused
        // impossible days such as 0231.
        char text[10] = {p[0], p[1], p[2], p[3], '/', p[4], p[5], '/', p[6], p[7]};
        out.append(text, 10);
        return;
    }
    case 'L': {
        const int8_t v = readLogical(*p);
        if (v >= 0)
            out.append(v ? "True" : "False", v ? 4 : 5);
        return;
    }
    case '@': {
        const QVariant v = read(f, record);
        if (!v.isNull()) {
            const QByteArray utf8 = v.toString().toUtf8();
            out.append(utf8.constData(), utf8.size());
        }
        return;
    }
    default: {
        QByteArray utf8;
        Cp932::appendUtf8(p, trimmedLength(p, f.length), utf8);
        out.append(utf8.constData(), utf8.size());
    }
    }
}

} // namespace

void appendText(const FieldDef& f, const char* record, QByteArray& out) { formatText(f, record, out); }

bool readText(const FieldDef& f, const char* record, QString& out)
{
    // Text fields decode straight into out. Every other type is first formatted as UTF-8 into a
    // 128-byte stack buffer.
    if (f.type == 'C') {
        Cp932::decodeInto(record + f.offset, trimmedLength(record + f.offset, f.length), out);
        return !out.isEmpty();
    }
    QVarLengthArray<char, 128> utf8;
    formatText(f, record, utf8);
    // When every byte is ASCII, UTF-8 and Latin-1 agree, so the cheaper Latin-1 assignment gives
    // the same text.
    const bool ascii = std::all_of(utf8.cbegin(), utf8.cend(), [](char c) { return uint8_t(c) < 0x80; });
    if (ascii)
        out = QLatin1StringView(utf8.constData(), utf8.size());   // keeps out's storage
    else
        out = QString::fromUtf8(utf8.constData(), utf8.size());
    return !out.isEmpty();
}

QString readText(const FieldDef& f, const char* record)
{
    QString text;
    readText(f, record, text);
    return text;
}

QString write(const FieldDef& f, char* record, const QVariant& value)
{
    char* p = record + f.offset;
    // A blank string counts as empty for every type but 'C'. A text field therefore stores typed
    // blanks as blanks, while a number, date or logical field is cleared.
    const bool empty = !value.isValid() || value.isNull()
        || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty() && f.type != 'C');
    switch (f.type) {
    case 'C': {
        auto enc = Cp932::encode(value.toString());
        if (!enc.unmappable.isEmpty())
            return QString("フィールド「%1」に保存できない文字があります: %2").arg(f.name, enc.unmappable);
        putText(f, record, enc.bytes);
        return {};
    }
    case 'N': case 'F': {
        if (empty) {
            std::memset(p, ' ', f.length);
            return {};
        }
        bool ok = false;
        const bool typed = value.typeId() == QMetaType::QString;
        // Commas are dropped from typed text, so "1,234" stores 1234.
        const QString typedText = typed ? value.toString().trimmed().remove(',') : QString();
        double d = typed ? typedText.toDouble(&ok) : value.toDouble(&ok);
        ok = ok && std::isfinite(d);   // "inf" and "nan" read as numbers but are none
        // A whole-number field takes whole numbers only, as typed.
        static const QRegularExpression fraction("[.eE]");
        // On a whole-number field, typed text containing '.', 'e' or 'E' is refused even when its
        // value is whole, such as "12.0" or "1e3". A non-string double such as 12.7 is accepted
        // and rounded to "13" below.
        if (f.decimals == 0 && (!ok || (typed && typedText.contains(fraction))))
            return QString("'%1' はフィールド '%2' の値として有効な整数値ではありません").arg(value.toString(), f.name);
        if (!ok)
            return QString("フィールド「%1」に数値でない値は保存できません: %2").arg(f.name, value.toString());
        // Rounds to the field's decimals and right-aligns the result in blanks; -0.4 on a
        // whole-number field gives "-0", which is stored as "0". A result wider than the field,
        // such as "1234.50" for width 5, is refused before any byte changes.
        QByteArray text = QByteArray::number(d, 'f', f.decimals);
        if (text == "-0")
            text = "0";
        if (text.size() > f.length)
            return QString("フィールド「%1」の桁数を超える数値です: %2").arg(f.name, QString::fromLatin1(text));
        std::memset(p, ' ', f.length);
        std::memcpy(p + f.length - text.size(), text.constData(), text.size());
        return {};
    }
    case 'D': {
        QDate d;
        if (!empty) {
            // Typed dates must use the yyyy/MM/dd form that dateText() produces. Other QVariant
            // types go through toDate().
            d = value.typeId() == QMetaType::QString ? QDate::fromString(value.toString().trimmed(), "yyyy/MM/dd")
                                                     : value.toDate();
            if (!d.isValid())
                return QString("フィールド「%1」に日付でない値は保存できません: %2").arg(f.name, value.toString());
        }
        if (d.isValid())
            std::memcpy(p, d.toString("yyyyMMdd").toLatin1().constData(), 8);
        else
            std::memset(p, ' ', 8);
        return {};
    }
    case 'L': {
        if (empty) {
            *p = ' ';
            return {};
        }
        // Typed text stores 'T' only for "True" in any case or for exactly "T"; any other
        // non-blank string, "t" included, stores 'F'.
        bool b = value.typeId() == QMetaType::QString
            ? (value.toString().compare("True", Qt::CaseInsensitive) == 0 || value.toString() == "T")
            : value.toBool();
        *p = b ? 'T' : 'F';
        return {};
    }
    default:
        return QString("フィールド「%1」の型 %2 には書き込めません。").arg(f.name).arg(QChar(f.type));
    }
}

bool copy(const FieldDef& to, char* record, const FieldDef& from, const char* source)
{
    // Text-to-text ignores the widths: trailing blanks are trimmed, and putText re-pads or cuts to
    // the target width.
    if (to.type == 'C' && from.type == 'C') {
        putText(to, record, trimmedBytes(source + from.offset, from.length));
        return true;
    }
    if (to.type != from.type || to.length != from.length || to.decimals != from.decimals)
        return false;
    std::memcpy(record + to.offset, source + from.offset, size_t(to.length));
    return true;
}

void CanonicalText::prepare(int row, const char* record)
{
    const char* p = record + f_.offset;
    // Canonical records get no copy, so in the common case copies_ stays empty and bytes() returns
    // the record pointer without a lookup.
    if (Cp932::isCanonical(p, f_.length))
        return;
    QByteArray copy(p, f_.length);
    Cp932::canonicalize(copy);
    copies_[row] = copy;
}

} // namespace FieldCodec

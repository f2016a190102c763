#include "cp932.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <array>
#include <unordered_map>
#include <utility>
#include <vector>
#include <memory>
#include <mutex>

namespace {

struct ConverterDeleter {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterDeleter>;

Converter openConverter()
{
    UErrorCode status = U_ZERO_ERROR;
    Converter conv(ucnv_open("windows-31j", &status));
    if (U_FAILURE(status))
        qFatal("ICU converter windows-31j is missing");
    // ICU's default silently substitutes; a lost character in a name must be an error instead.
    ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    return conv;
}

// Decoding table: single bytes at [b], double bytes at [lead << 8 | trail]; 0 = no mapping.
struct DecodeTable {
    std::array<char16_t, 65536> map {};
    DecodeTable()
    {
        Converter conv = openConverter();
        auto one = [&](const char* src, int len) -> char16_t {
            UChar out[4];
            UErrorCode status = U_ZERO_ERROR;
            ucnv_reset(conv.get());
            int n = ucnv_toUChars(conv.get(), out, 4, src, len, &status);
            return (U_SUCCESS(status) && n == 1) ? out[0] : 0;
        };
        for (int b = 0; b < 256; ++b) {
            if (Cp932::isLeadByte(uint8_t(b)))
                continue;
            char c = char(b);
            map[b] = b < 0x80 ? char16_t(b) : one(&c, 1);
        }
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!Cp932::isLeadByte(uint8_t(lead)))
                continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                char src[2] = {char(lead), char(trail)};
                map[(lead << 8) | trail] = one(src, 2);
            }
        }
    }
};

const DecodeTable& decodeTable()
{
    static const DecodeTable table;
    return table;
}

// The canonical code of each double-byte code that shares its character with another,
// 0 elsewhere; and which lead bytes start such a code, for a fast check.
struct CanonicalTable {
    std::array<quint16, 65536> code {};
    std::array<bool, 256> lead {};
    CanonicalTable()
    {
        const auto& map = decodeTable().map;
        std::unordered_map<char16_t, std::vector<int>> codes;
        for (int c = 0x8140; c <= 0xFCFC; ++c)
            if (map[c])
                codes[map[c]].push_back(c);
        for (const auto& [character, shared] : codes) {
            if (shared.size() < 2)
                continue;
            const QByteArray written = Cp932::encode(QString(QChar(character))).bytes;
            if (written.size() != 2)
                continue;
            const int canonical = (uint8_t(written[0]) << 8) | uint8_t(written[1]);
            for (int c : shared) {
                if (c == canonical)
                    continue;
                code[c] = quint16(canonical);
                lead[c >> 8] = true;
            }
        }
    }
};

const CanonicalTable& canonicalTable()
{
    static const CanonicalTable table;
    return table;
}

// One table of the look-alike pairs: what the input method types, what code page 932 holds.
constexpr std::pair<char16_t, char16_t> lookAlikes[] = {
    {u'\u301C', u'\uFF5E'},   // 〜 → ～
    {u'\u2212', u'\uFF0D'},   // − → －
    {u'\u2014', u'\u2015'},   // — → ―
    {u'\u2016', u'\u2225'},   // ‖ → ∥
    {u'\u00A2', u'\uFFE0'},   // ¢ → ￠
    {u'\u00A3', u'\uFFE1'},   // £ → ￡
    {u'\u00AC', u'\uFFE2'},   // ¬ → ￢
};

QString withLookAlikes(QString text)
{
    for (QChar& c : text)
        for (const auto& [typed, stored] : lookAlikes)
            if (c.unicode() == typed)
                c = QChar(stored);
    return text;
}

} // namespace

namespace Cp932 {

// Every decoder reads characters through here: a run of ASCII, else one character (its
// bytes' count) from the table, U+FFFD where the code page has none.
template <typename Sink>
void decodeWith(const char* bytes, int length, Sink& sink)
{
    const auto& map = decodeTable().map;
    for (int i = 0; i < length;) {
        auto b = uint8_t(bytes[i]);
        if (b < 0x80) {
            int end = i + 1;
            while (end < length && uint8_t(bytes[end]) < 0x80)
                ++end;
            sink.ascii(bytes + i, end - i);
            i = end;
            continue;
        }
        char16_t c;
        if (isLeadByte(b) && i + 1 < length) {
            c = map[(b << 8) | uint8_t(bytes[i + 1])];
            i += 2;
        } else {
            c = map[b];
            ++i;
        }
        sink.character(c ? c : char16_t(QChar::ReplacementCharacter));
    }
}

void decodeInto(const char* bytes, int length, QString& out)
{
    out.resize(length);
    struct ToUtf16 {
        QChar* dst;
        void ascii(const char* p, int n)
        {
            for (int k = 0; k < n; ++k)
                *dst++ = QChar(uint8_t(p[k]));
        }
        void character(char16_t c) { *dst++ = QChar(c); }
    } sink {out.data()};
    decodeWith(bytes, length, sink);
    out.resize(sink.dst - out.constData());
}

void appendUtf8(const char* bytes, int length, QByteArray& out)
{
    struct ToUtf8 {
        QByteArray& out;
        void ascii(const char* p, int n) { out.append(p, n); }
        void character(char16_t c)
        {
            char u[3];
            if (c < 0x800) {
                u[0] = char(0xC0 | (c >> 6));
                u[1] = char(0x80 | (c & 0x3F));
                out.append(u, 2);
            } else {
                u[0] = char(0xE0 | (c >> 12));
                u[1] = char(0x80 | ((c >> 6) & 0x3F));
                u[2] = char(0x80 | (c & 0x3F));
                out.append(u, 3);
            }
        }
    } sink {out};
    decodeWith(bytes, length, sink);
}

QString decode(const char* bytes, int length)
{
    QString s;
    decodeInto(bytes, length, s);
    return s;
}

Encoded encode(const QString& typed)
{
    Encoded result;
    if (typed.isEmpty())
        return result;
    bool ascii = true;
    for (QChar c : typed)
        if (c.unicode() >= 0x80) { ascii = false; break; }
    if (ascii) {
        result.bytes = typed.toLatin1();
        return result;
    }
    const QString text = withLookAlikes(typed);
    thread_local Converter conv = openConverter();
    ucnv_reset(conv.get());
    QByteArray out(text.size() * 2 + 8, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    int n = ucnv_fromUChars(conv.get(), out.data(), int(out.size()),
                            reinterpret_cast<const UChar*>(text.utf16()), int(text.size()), &status);
    // ICU skips default-ignorable characters such as variation selectors even with the STOP
    // callback, so a conversion counts only when it reads back as the same text.
    if (U_SUCCESS(status)) {
        out.resize(n);
        if (decode(out) == text) {
            result.bytes = out;
            return result;
        }
    }
    // Find the first character that has no code of its own, so the message can name it.
    for (int i = 0; i < text.size(); ++i) {
        int len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        char buf[8];
        UErrorCode st = U_ZERO_ERROR;
        ucnv_reset(conv.get());
        int m = ucnv_fromUChars(conv.get(), buf, sizeof buf, reinterpret_cast<const UChar*>(text.utf16()) + i, len, &st);
        if (U_FAILURE(st) || decode(buf, m) != text.mid(i, len)) {
            result.unmappable = text.mid(i, len);
            break;
        }
        i += len - 1;
    }
    if (result.unmappable.isEmpty())
        result.unmappable = text;
    return result;
}

QByteArray searchKey(const QString& text)
{
    Encoded encoded = encode(text);
    return encoded.unmappable.isEmpty() ? encoded.bytes : QByteArray("\xFF\xFF\xFF");
}

bool isCanonical(const char* bytes, int length)
{
    const CanonicalTable& table = canonicalTable();
    for (int i = 0; i < length; ++i) {
        const auto b = uint8_t(bytes[i]);
        if (!isLeadByte(b) || i + 1 >= length)
            continue;
        if (table.lead[b] && table.code[(b << 8) | uint8_t(bytes[i + 1])])
            return false;
        ++i;
    }
    return true;
}

void canonicalize(char* bytes, int length)
{
    const CanonicalTable& table = canonicalTable();
    for (int i = 0; i < length; ++i) {
        const auto b = uint8_t(bytes[i]);
        if (!isLeadByte(b) || i + 1 >= length)
            continue;
        if (const quint16 c = table.lead[b] ? table.code[(b << 8) | uint8_t(bytes[i + 1])] : 0) {
            bytes[i] = char(c >> 8);
            bytes[i + 1] = char(c & 0xFF);
        }
        ++i;
    }
}

QByteArray truncate(const QByteArray& bytes, int maxBytes)
{
    if (bytes.size() <= maxBytes)
        return bytes;
    int i = 0;
    while (i < maxBytes) {
        int step = isLeadByte(uint8_t(bytes[i])) ? 2 : 1;
        if (i + step > maxBytes)
            break;
        i += step;
    }
    return bytes.left(i);
}

void foldCase(char* bytes, int length)
{
    for (int i = 0; i < length; ++i) {
        auto b = uint8_t(bytes[i]);
        if (isLeadByte(b) && i + 1 < length) {
            auto t = uint8_t(bytes[i + 1]);
            if (b == 0x82 && t >= 0x81 && t <= 0x9A) // ａ-ｚ → Ａ-Ｚ
                bytes[i + 1] = char(t - 0x21);
            ++i;
        } else if (b >= 'a' && b <= 'z') {
            bytes[i] = char(b - 32);
        }
    }
}

} // namespace Cp932

#include "cp932.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <algorithm>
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
    Q_NEVER_INLINE DecodeTable()   // so that reaching the table stays a few instructions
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

// A registered 外字 code has no entry (0), so text without one decodes as fast as before.
DecodeTable& mutableDecodeTable()
{
    static DecodeTable table;
    return table;
}

const DecodeTable& decodeTable() { return mutableDecodeTable(); }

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

// The characters registered for the user area; null while none is. Set and read on the
// program's one thread.
struct UserArea {
    std::array<QString, Cp932::UserAreaSize> characters;
    QHash<QString, char16_t> codes;   // character -> the private-use character of its code
};
std::unique_ptr<const UserArea> userArea;

// Every decoder reads characters through here: a run of ASCII, else one character (its
// bytes' count) from the table; a code the table has none for is a registered 外字 (its
// character; for the converter's own check, user is null and it stays its private-use
// character), else U+FFFD. A registered code has no entry, so text without one decodes as
// fast as if there were no 外字.
template <typename Sink>
void decodeWith(const char* bytes, int length, Sink& sink, const UserArea* user)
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
        int code = b;
        if (Cp932::isLeadByte(b) && i + 1 < length) {
            code = (b << 8) | uint8_t(bytes[i + 1]);
            i += 2;
        } else {
            ++i;
        }
        const char16_t c = map[code];
        if (Q_LIKELY(c != 0)) {
            sink.character(c);
            continue;
        }
        const int index = Cp932::userAreaIndex(quint16(code));
        if (index < 0)
            sink.character(char16_t(QChar::ReplacementCharacter));
        else if (user && !user->characters[size_t(index)].isEmpty())
            sink.text(user->characters[size_t(index)]);
        else
            sink.character(char16_t(0xE000 + index));
    }
}

void decodeUtf16(const char* bytes, int length, QString& out, const UserArea* user)
{
    out.resize(length);
    struct ToUtf16 {
        QString& out;
        QChar* dst;
        void ascii(const char* p, int n)
        {
            for (int k = 0; k < n; ++k)
                *dst++ = QChar(uint8_t(p[k]));
        }
        void character(char16_t c) { *dst++ = QChar(c); }
        void text(const QString& s)   // may be longer than the two bytes of its code
        {
            const qsizetype at = dst - out.constData();
            out.resize(out.size() + s.size());
            dst = std::copy(s.cbegin(), s.cend(), out.data() + at);
        }
    } sink {out, out.data()};
    decodeWith(bytes, length, sink, user);
    if (sink.dst - out.constData() != out.size())   // shorter by each two-byte character
        out.resize(sink.dst - out.constData());
}

// ICU's bytes for text, taken only when they read back as the same text (the user area's
// codes as their private-use characters): ICU skips default-ignorable characters such as
// variation selectors even with the STOP callback.
bool convert(const QString& text, QByteArray& bytes)
{
    thread_local Converter conv = openConverter();
    ucnv_reset(conv.get());
    QByteArray out(text.size() * 2 + 8, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int n = ucnv_fromUChars(conv.get(), out.data(), int(out.size()),
                                  reinterpret_cast<const UChar*>(text.utf16()), int(text.size()), &status);
    if (U_FAILURE(status))
        return false;
    QString back;
    decodeUtf16(out.constData(), n, back, nullptr);
    if (back != text)
        return false;
    out.resize(n);
    bytes = out;
    return true;
}

// Each registered character replaced by the private-use character of its code.
QString withUserCodes(const QString& text, const UserArea& user)
{
    QString coded;
    coded.reserve(text.size());
    for (int i = 0, length = 0; i < text.size(); i += length) {
        length = Cp932::characterLength(text, i);
        const QString one = text.mid(i, length);
        const auto it = user.codes.constFind(one);
        coded += it == user.codes.cend() ? one : QString(QChar(*it));
    }
    return coded;
}
} // namespace

namespace Cp932 {

void decodeInto(const char* bytes, int length, QString& out)
{
    decodeUtf16(bytes, length, out, userArea.get());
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
        void text(const QString& s) { out.append(s.toUtf8()); }
    } sink {out};
    decodeWith(bytes, length, sink, userArea.get());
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
    if (convert(text, result.bytes))
        return result;
    if (userArea) {
        const QString coded = withUserCodes(text, *userArea);
        if (coded != text && convert(coded, result.bytes))
            return result;
    }
    // Find the first character that has no code of its own, so the message can name it.
    for (int i = 0, length = 0; i < text.size(); i += length) {
        length = characterLength(text, i);
        const QString one = text.mid(i, length);
        QByteArray ignored;
        if (!(userArea && userArea->codes.contains(one)) && !convert(one, ignored)) {
            result.unmappable = one;
            break;
        }
    }
    if (result.unmappable.isEmpty())
        result.unmappable = text;
    result.bytes.clear();
    return result;
}

int characterLength(const QString& text, int index)
{
    const qsizetype size = text.size();
    int length = text.at(index).isHighSurrogate() && index + 1 < size && text.at(index + 1).isLowSurrogate() ? 2 : 1;
    const qsizetype next = index + length;
    if (next < size) {
        const char16_t c = text.at(next).unicode();
        if (c >= 0xFE00 && c <= 0xFE0F)
            length += 1;   // VS1-VS16
        else if (c == 0xDB40 && next + 1 < size && text.at(next + 1).unicode() >= 0xDD00 && text.at(next + 1).unicode() <= 0xDDEF)
            length += 2;   // VS17-VS256, the ideographic variation selectors
    }
    return length;
}

int storedLength(const QString& text)
{
    const Encoded whole = encode(text);
    if (whole.unmappable.isEmpty())
        return int(whole.bytes.size());
    int bytes = 0;
    for (int i = 0, length = 0; i < text.size(); i += length) {
        length = characterLength(text, i);
        const Encoded one = encode(text.mid(i, length));
        bytes += one.unmappable.isEmpty() ? int(one.bytes.size()) : 2;
    }
    return bytes;
}

quint16 userAreaCode(int index)
{
    const int trail = index % 188;
    return quint16(((0xF0 + index / 188) << 8) | (0x40 + trail + (trail >= 0x3F ? 1 : 0)));
}

int userAreaIndex(quint16 code)
{
    const int lead = code >> 8, trail = code & 0xFF;
    if (lead < 0xF0 || lead > 0xF9 || trail < 0x40 || trail == 0x7F || trail > 0xFC)
        return -1;
    return (lead - 0xF0) * 188 + trail - 0x40 - (trail > 0x7F ? 1 : 0);
}

void setUserCharacters(const QHash<int, QString>& characters)
{
    auto area = std::make_unique<UserArea>();
    QList<int> indexes = characters.keys();
    std::sort(indexes.begin(), indexes.end());
    for (int index : indexes) {
        const QString& character = characters.value(index);
        QByteArray held;
        // A character the code page holds would be stored with its own code on the next save.
        if (index < 0 || index >= UserAreaSize || character.isEmpty() || convert(withLookAlikes(character), held))
            continue;
        area->characters[size_t(index)] = character;
        if (!area->codes.contains(character))   // the lowest code of a character twice registered
            area->codes.insert(character, char16_t(0xE000 + index));
    }
    auto& map = mutableDecodeTable().map;
    for (int index = 0; index < UserAreaSize; ++index)
        map[userAreaCode(index)] = area->characters[size_t(index)].isEmpty() ? char16_t(0xE000 + index) : 0;
    userArea = area->codes.isEmpty() ? nullptr : std::move(area);
}

QString userCharacter(int index)
{
    return userArea && index >= 0 && index < UserAreaSize ? userArea->characters[size_t(index)] : QString();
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

#include "cp932.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <array>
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

} // namespace

namespace Cp932 {

void decodeInto(const char* bytes, int length, QString& out)
{
    const auto& map = decodeTable().map;
    out.resize(length);
    QChar* dst = out.data();
    int n = 0;
    for (int i = 0; i < length; ++i) {
        auto b = uint8_t(bytes[i]);
        if (b < 0x80) {
            dst[n++] = QChar(b);
        } else if (isLeadByte(b) && i + 1 < length) {
            char16_t c = map[(b << 8) | uint8_t(bytes[i + 1])];
            dst[n++] = c ? QChar(c) : QChar::ReplacementCharacter;
            ++i;
        } else {
            char16_t c = map[b];
            dst[n++] = c ? QChar(c) : QChar::ReplacementCharacter;
        }
    }
    out.resize(n);
}

QString decode(const char* bytes, int length)
{
    QString s;
    decodeInto(bytes, length, s);
    return s;
}

Encoded encode(const QString& text)
{
    Encoded result;
    if (text.isEmpty())
        return result;
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() >= 0x80) { ascii = false; break; }
    if (ascii) {
        result.bytes = text.toLatin1();
        return result;
    }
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

#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// Code page 932 (Windows' Shift-JIS, ICU "windows-31j": 0x5C is '\', 0x8160 is U+FF5E).
namespace Cp932 {

QString decode(const char* bytes, int length);
inline QString decode(const QByteArray& bytes) { return decode(bytes.constData(), int(bytes.size())); }

// Decodes into a reused buffer; the hot path of table scans.
void decodeInto(const char* bytes, int length, QString& out);

struct Encoded {
    QByteArray bytes;
    QString unmappable; // the first character that has no code, empty when all mapped
};
Encoded encode(const QString& text);

// True when byte b starts a double-byte character.
inline bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Cuts bytes to at most maxBytes without splitting a double-byte character.
QByteArray truncate(const QByteArray& bytes, int maxBytes);

// Upper-cases ASCII and full-width Latin letters, character by character.
void foldCase(char* bytes, int length);
inline void foldCase(QByteArray& bytes) { foldCase(bytes.data(), int(bytes.size())); }

} // namespace Cp932

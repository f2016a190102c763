#pragma once
#include <QByteArray>
#include <QString>
#include <QHash>

// Code page 932 (Windows' Shift-JIS, ICU "windows-31j": 0x5C is '\', 0x8160 is U+FF5E).
namespace Cp932 {

QString decode(const char* bytes, int length);
inline QString decode(const QByteArray& bytes) { return decode(bytes.constData(), int(bytes.size())); }

// Decodes into a reused buffer; the hot path of table scans.
void decodeInto(const char* bytes, int length, QString& out);
// Decodes to UTF-8 appended to out, for text written straight to a file or a pipe.
void appendUtf8(const char* bytes, int length, QByteArray& out);

// Characters that input methods on this platform type in place of a code-page-932
// character that looks the same (〜 U+301C for ～ U+FF5E, − for －, — for ―, ‖ for ∥, ¢ £ ¬
// for ￠ ￡ ￢) are stored as that character.
struct Encoded {
    QByteArray bytes;
    QString unmappable; // the first character that has no code, empty when all mapped
};
Encoded encode(const QString& text);

// The bytes a text is compared with: its canonical codes; for a text that no field can hold,
// bytes that no stored text has, so it matches nothing.
QByteArray searchKey(const QString& text);

// 374 characters have two codes (NEC-selected IBM extensions and IBM extensions, NEC row-13
// duplicates such as ≒ 0x8790 and 0x81E0). Stored text is compared, filtered and ordered by
// the one this program writes, the canonical code.
bool isCanonical(const char* bytes, int length);
void canonicalize(char* bytes, int length);
inline void canonicalize(QByteArray& bytes) { canonicalize(bytes.data(), int(bytes.size())); }

// The user-defined area (外字): the 1,880 codes F040-F9FC, which read as the private-use
// characters U+E000-U+E757. A code registered for a character reads as that character, and
// the character is stored as the code; a code registered for none keeps its private-use
// character, so a text read and saved again keeps its code.
inline constexpr int UserAreaSize = 1880;
inline bool isUserAreaCharacter(char32_t c) { return c >= 0xE000 && c < 0xE000 + UserAreaSize; }
quint16 userAreaCode(int index);   // index 0-1879
int userAreaIndex(quint16 code);   // -1 outside the area
// The characters registered for the area by index (a character, perhaps with a variation
// selector), replacing those set before. Each must be one code page 932 cannot hold.
void setUserCharacters(const QHash<int, QString>& characters);
QString userCharacter(int index);  // empty when none is registered

// A character as text and code page 932 sees it: one code point and the variation selector
// that may follow it; the length of the one starting at index.
int characterLength(const QString& text, int index);

// The bytes text takes when stored, each character without a code counted as the one 外字
// code it would take.
int storedLength(const QString& text);

// True when byte b starts a double-byte character.
inline bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Cuts bytes to at most maxBytes without splitting a double-byte character.
QByteArray truncate(const QByteArray& bytes, int maxBytes);

// Upper-cases ASCII and full-width Latin letters, character by character.
void foldCase(char* bytes, int length);
inline void foldCase(QByteArray& bytes) { foldCase(bytes.data(), int(bytes.size())); }

} // namespace Cp932

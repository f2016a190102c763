#pragma once
#include "fielddef.h"

#include <QByteArray>
#include <QDate>
#include <QVariant>
#include <bit>
#include <cstring>
#include <unordered_map>

// Reading and writing one field's bytes. A null QVariant is the empty value.
namespace FieldCodec {

QVariant read(const FieldDef& f, const char* record);
QString readText(const FieldDef& f, const char* record); // the text of any field type
// The same into out, which keeps its storage from call to call (scans); false when empty.
bool readText(const FieldDef& f, const char* record, QString& out);
// The same text in UTF-8, appended to out: numbers with the field's decimals, dates
// yyyy/mm/dd, logicals True/False, empty values as nothing.
void appendText(const FieldDef& f, const char* record, QByteArray& out);

// Bytes of a text field without trailing blanks or NULs, and their count.
QByteArray trimmedBytes(const char* p, int length);
// Inline: a scan trims every text field it reads.
inline int trimmedLength(const char* p, int length)
{
    // Eight bytes at a time: text fields are mostly padding. A byte is kept when it is
    // neither blank nor NUL; the highest such byte ends the text.
    static_assert(std::endian::native == std::endian::little);
    constexpr quint64 low7 = 0x7F7F7F7F7F7F7F7FULL, high = 0x8080808080808080ULL, blanks = 0x2020202020202020ULL;
    auto nonZeroBytes = [](quint64 x) { return (((x & low7) + low7) | x) & high; };
    while (length >= 8) {
        quint64 word;
        std::memcpy(&word, p + length - 8, 8);
        const quint64 kept = nonZeroBytes(word) & nonZeroBytes(word ^ blanks);
        if (kept)
            return length - 8 + (63 - std::countl_zero(kept)) / 8 + 1;
        length -= 8;
    }
    while (length > 0 && (p[length - 1] == ' ' || p[length - 1] == '\0'))
        --length;
    return length;
}

bool isBlank(const char* p, int length);

bool readNumber(const char* p, int length, double& out);   // false when empty
int readDateKey(const char* p);                             // yyyymmdd as int, 0 when empty or invalid
int8_t readLogical(char c);                                 // 1 true, 0 false, -1 empty

// Encodes value into the field's bytes at record. Returns an error text (Japanese) when the
// value cannot be stored, leaving the bytes unchanged.
QString write(const FieldDef& f, char* record, const QVariant& value);

// Copies a stored value from one field to another of the same kind without going through
// its text: code-page bytes cut to the width at a character boundary, or the same bytes.
// False, with nothing written, when the two fields are not of one kind.
bool copy(const FieldDef& to, char* record, const FieldDef& from, const char* source);

QString dateText(const QDate& d); // yyyy/mm/dd, the engine's text of a date

// A text field's bytes over many records in canonical codes, for ordering them: records
// already canonical are read in place, the rare others from a copy.
class CanonicalText {
public:
    explicit CanonicalText(const FieldDef& f) : f_(f) {}
    void prepare(int row, const char* record);
    const char* bytes(int row, const char* record) const
    {
        if (copies_.empty())
            return record + f_.offset;
        auto it = copies_.find(row);
        return it == copies_.end() ? record + f_.offset : it->second.constData();
    }

private:
    FieldDef f_;
    std::unordered_map<int, QByteArray> copies_;
};

} // namespace FieldCodec

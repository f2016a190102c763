#pragma once
#include "fielddef.h"

#include <QByteArray>
#include <vector>

class DbfFile;
struct TableDef;

// What writing and checking a production index (.mdx) share: the sizes of its pages and
// how a tag's keys are made from the table.
namespace Mdx {

constexpr int pageSize = 512;          // page numbers in the file count these
constexpr int blockSize = 1024;        // a node or a tag header
constexpr int headerPages = 4;         // file header and tag table
constexpr int tagEntrySize = 32;
constexpr int maxTags = 47;
constexpr int maxTagName = 10;
constexpr int maxKeyLength = 100;
constexpr double emptyDateKey = 1e100; // blank dates sort after every date, as dBASE stores them

inline int keyRecordLength(int keyLength) { return (keyLength + 4 + 3) & ~3; }
inline int keysPerNode(int keyLength) { return (blockSize - 12) / keyRecordLength(keyLength); }

// What a tag keys: the field, the key's type (C, N or D), its length and direction.
struct KeyKind {
    FieldDef field;
    char type = 'C';
    int keyLength = 0;
    bool descending = false;
};

// Throws DbError when the field's type or width cannot be a key.
KeyKind keyKind(const FieldDef& f, bool descending);

// The key of one record, keyLength bytes: text in canonical codes, numbers packed, dates as
// Julian days.
void recordKey(const KeyKind& k, const char* record, char* out);

// The order of two keys in the tag (its direction applied): < 0, 0 or > 0. Entries with equal
// keys follow each other by record number.
int compareKeys(const KeyKind& k, const char* a, const char* b);

// One tag's entries in key order: record numbers and their keys, keyLength bytes each.
struct TagKeys {
    char type = 'C';   // C, N or D
    int keyLength = 0;
    bool descending = false;
    std::vector<quint32> recnos;
    QByteArray keys;

    size_t size() const { return recnos.size(); }
    const char* key(size_t i) const { return keys.constData() + i * size_t(keyLength); }
};

// The header page of the tag of that name in an index file's image, 0 when it has none.
int tagHeaderPage(const QByteArray& image, const QByteArray& name);

// A number or date as its key orders: a blank number is zero, a blank date follows every date.
double tagValue(const FieldDef& f, const char* record);

// Every record, deleted ones included, in the tag's order; equal keys by record number.
TagKeys tagKeys(const DbfFile& file, const FieldDef& f, bool descending);

// The catalogue's entry of the table; throws DbError when the catalogue does not know it.
const TableDef& catalogued(const DbfFile& file);

} // namespace Mdx

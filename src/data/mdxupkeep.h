#pragma once
#include "dbffile.h"

#include <QByteArray>
#include <QString>

struct TableDef;

// Keeping a production index current change by change: the keys a write changes are removed
// from and inserted into the tag trees in the file's own pages, as dBASE does.
namespace Mdx {

// What ties an index to the table it was written from: this program's mark, the record count
// and the table's content hash. Kept in header bytes that dBASE leaves unused; cleared while
// the index is being changed, so an index found without it is rebuilt.
constexpr int stampAt = 48;
constexpr int stampSize = 16;
QByteArray tableStamp(int recordCount, quint64 contentHash);

// Applies one write of the table to its index at mdxPath. False, with nothing written, when
// the index is not the one this program last wrote for the table as it was before the write
// (or has grown too sparse): then it is to be rewritten whole. Throws DbError when writing fails.
bool updateIndexInPlace(const DbfFile& file, const TableDef& def, const QString& mdxPath, const DbfFile::Change& change);

// The image of an index just written whole, so that the next change starts from it.
void rememberIndex(const QString& mdxPath, const QByteArray& image);

} // namespace Mdx

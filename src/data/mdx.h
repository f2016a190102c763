#pragma once
#include "dberror.h"
#include "dbffile.h"

#include <QString>
#include <QVector>
#include <functional>

struct TableDef;

// The production index (.mdx) beside a table, in dBASE's multiple-index layout (version 2,
// 32-byte tag entries), so that other dBASE readers can navigate by it. This program orders
// records in memory; it writes the .mdx from the table and its catalogue tags, keeps it
// current change by change, and reads it only to check it and to change it.

// Writes the production index of the table at dbfPath through a temporary file renamed over
// the old one, and marks the table header (byte 28, and byte 37 of each tagged field).
// Does nothing for a table without tags. Throws DbError.
void writeProductionIndex(const QString& dbfPath);

// The .mdx of a table: an existing file of that name matched without regard to case, else
// the catalogue's name (the table's base name with the catalogue's extension for a copy
// whose name differs, as a period's Kamoku.DBF).
QString productionIndexPath(const QString& dbfPath, const TableDef& def);

// On opening a table: removes the temporaries that crashed processes left beside its .mdx,
// and rebuilds an index whose stamp (this program's mark, the record count and a hash of the
// records, written with every index) disagrees with the table: one that a crash left stale,
// another engine's, or one marked as being changed by clearing its stamp. An index that
// cannot be rewritten (a read-only folder) is left as it is.
void mendProductionIndex(DbfFile& file);

// Called with a short message after a rebuild on opening that took longer than a second.
void setSlowIndexRepairNotice(std::function<void(const QString&)> notice);

// Brings the .mdx up to a change this process made to the table, when the table has tags and
// either its .mdx exists or its header says it has one: the keys the change moved are removed
// and inserted in place, the index marked as being changed meanwhile; an index that is not as
// this program last left it, or no change named, is written whole. Throws IndexNotUpdated.
void keepProductionIndexCurrent(DbfFile& file, const DbfFile::Change* change);

// Runs fill with index upkeep deferred: a table that fill changes many times gets its .mdx
// written whole once, when fill ends (also when it throws). Throws IndexNotUpdated.
void withIndexesDeferred(const std::function<void()>& fill);

// The record was stored, only its index could not be rewritten.
class IndexNotUpdated : public StoredWithProblem {
public:
    using StoredWithProblem::StoredWithProblem;
};

struct TagCheck {
    QString tag;
    QString problem;   // empty when the tag's keys, order and record numbers match the table
};

struct IndexCheck {
    QString indexPath;
    QStringList problems;      // of the file as a whole (missing, damaged header, table marks)
    QVector<TagCheck> tags;    // one per catalogue tag, in catalogue order
    bool ok() const;
};

// Compares the existing .mdx of the table at dbfPath with the table. A damaged file is
// reported in the result, never trusted. Throws DbError when the table itself cannot be read
// or the catalogue does not know it.
IndexCheck checkProductionIndex(const QString& dbfPath);

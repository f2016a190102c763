#pragma once
#include "fielddef.h"

#include <QString>
#include <QStringList>
#include <QVector>

// A table of the data folder: its file, its production index, fields in stored order and tags.
struct TableDef {
    QString fileName;        // as the program spells it
    QString indexFile;       // the .mdx, empty when the table has none
    QVector<FieldDef> fields;
    QVector<TagDef> tags;
    QString templateFile;    // scratch tables: the empty copy that empties them
    QString templateIndexFile;
    bool madeWhenNeeded = false;   // a data folder may lack it until the program first writes it


    QStringList taggedFields() const;
};

// Every table of the data folder, in one place.
namespace Catalogue {

const QVector<TableDef>& tables();

// The table whose file (or template file) has that name, matched without regard to case.
const TableDef* find(const QString& fileName);

// The files of the data folder that the backup copies, in its order; a table made when needed
// is copied when the folder has it.
const QStringList& backupFiles();

} // namespace Catalogue

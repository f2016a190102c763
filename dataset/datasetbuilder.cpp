/*
 * Writes a fresh data folder from the catalogue. Each table gets a dbf holding its shipped or
 * postal records, a production index when it has an index file, and an empty template copy with
 * its own index when named. dataFolderFiles lists every name the catalogue gives, and
 * missingDataFolderFiles compares that list with a folder's entries without regard to case.
 * buildDataFolder refuses any folder that already holds one of those names, and it gathers all
 * records before it writes a file.
 */
#include "datasetbuilder.h"
#include "catalogue.h"
#include "dberror.h"
#include "dbffile.h"
#include "mdx.h"
#include "postal.h"
#include "privatefiles.h"
#include "shippedrows.h"

#include <QDir>
#include <QSet>

namespace {

// The records of every table that ships with some, by the catalogue's spelling of its file.
TableRows rowsByTable(const DataSetOptions& options)
{
    TableRows all;
    // Shipped rows go in first, then postal rows; QHash::insert replaces, so a postal table with
    // the same catalogue file name would win.
    for (const TableRows& rows : {shippedRows(), postalRows(options.postalData)})
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            const TableDef* def = Catalogue::find(it.key());
            if (!def)
                throw DbError(QString("テーブル「%1」はカタログにありません。").arg(it.key()));
            // Rows are re-keyed under the catalogue's fileName, which is the key buildDataFolder
            // later passes to rows.value.
            all.insert(def->fileName, it.value());
        }
    return all;
}

// Hidden entries count too, and lower-casing makes a folder holding yougo.DBF count as having
// YOUGO.dbf.
QSet<QString> lowerCaseEntries(const QDir& dir)
{
    QSet<QString> names;
    for (const QString& e : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        names.insert(e.toLower());
    return names;
}

} // namespace

const QStringList& dataFolderFiles()
{
    // Built once, on the first call, in catalogue order: each table adds its data file, then its
    // index, template and template index where those are non-empty.
    static const QStringList files = [] {
        QStringList names;
        for (const TableDef& def : Catalogue::tables())
            for (const QString& name : {def.fileName, def.indexFile, def.templateFile, def.templateIndexFile})
                if (!name.isEmpty())
                    names << name;
        return names;
    }();
    return files;
}

QStringList missingDataFolderFiles(const QString& folder)
{
    const QSet<QString> present = lowerCaseEntries(QDir(folder));
    QStringList missing;
    for (const QString& name : dataFolderFiles()) {
        const TableDef* def = Catalogue::find(name);
        // Index and template names are looked up too; only a name whose definition is marked
        // madeWhenNeeded is excused when absent.
        if (!present.contains(name.toLower()) && !(def && def->madeWhenNeeded))
            missing << name;
    }
    return missing;
}

void buildDataFolder(const QString& folder, const DataSetOptions& options)
{
    QDir dir(folder);
    if (!PrivateFiles::makeFolder(folder))
        throw DbError(QString("データフォルダ「%1」を作成できません。").arg(folder));
    const QSet<QString> entries = lowerCaseEntries(dir);
    // Every name is checked before any file is written, so a refusal leaves the folder's contents
    // untouched.
    for (const QString& name : dataFolderFiles())
        if (entries.contains(name.toLower()))
            throw DbError(QString("データフォルダ「%1」には既に %2 などがあります。上書きはしません。")
                              .arg(dir.absolutePath(), name));

    // Read the postal file before writing anything, so a bad one leaves the folder empty.
    const TableRows rows = rowsByTable(options);
    for (const TableDef& def : Catalogue::tables()) {
        // rows.value returns an empty vector for a table with no shipped or postal rows, so that
        // file is created with no records.
        DbfFile::create(dir.filePath(def.fileName), def.fields, {}, rows.value(def.fileName));
        if (!def.indexFile.isEmpty())
            writeProductionIndex(dir.filePath(def.fileName));
        if (!def.templateFile.isEmpty()) {
            // The template has the same fields but no records.
            DbfFile::create(dir.filePath(def.templateFile), def.fields);
            if (!def.templateIndexFile.isEmpty())
                writeProductionIndex(dir.filePath(def.templateFile));
        }
    }
}

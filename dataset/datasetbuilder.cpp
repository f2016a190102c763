#include "datasetbuilder.h"
#include "catalogue.h"
#include "dberror.h"
#include "dbffile.h"
#include "fieldcodec.h"
#include "postal.h"
#include "shippedrows.h"

#include <QDir>
#include <QSet>

namespace {

// Appends the records to a freshly created table through the engine's own field encoding.
void appendRows(const QString& path, const QVector<QVariantList>& rows)
{
    auto file = DbfFile::open(path);
    const RecordLayout& layout = file->layout();
    const QByteArray blank(layout.recordLength, ' ');
    for (const QVariantList& values : rows) {
        if (values.size() > layout.fields.size())
            throw DbError(QString("テーブル「%1」のフィールドより値が多すぎます。").arg(file->fileName()));
        QByteArray record = blank;
        for (int i = 0; i < values.size(); ++i) {
            const QString error = FieldCodec::write(layout.fields[i], record.data(), values[i]);
            if (!error.isEmpty())
                throw DbError(error);
        }
        file->appendRecord(record);
    }
}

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
    static const QStringList files = [] {
        QStringList names;
        for (const TableDef& def : Catalogue::tables()) {
            names << def.fileName;
            if (!def.templateFile.isEmpty())
                names << def.templateFile;
        }
        return names;
    }();
    return files;
}

QStringList missingDataFolderFiles(const QString& folder)
{
    const QSet<QString> present = lowerCaseEntries(QDir(folder));
    QStringList missing;
    for (const QString& name : dataFolderFiles())
        if (!present.contains(name.toLower()))
            missing << name;
    return missing;
}

void buildDataFolder(const QString& folder, const DataSetOptions& options)
{
    QDir dir(folder);
    if (!dir.mkpath("."))
        throw DbError(QString("データフォルダ「%1」を作成できません。").arg(folder));
    const QStringList missing = missingDataFolderFiles(folder);
    if (missing.size() != dataFolderFiles().size()) {
        QStringList present = dataFolderFiles();
        for (const QString& name : missing)
            present.removeOne(name);
        throw DbError(QString("データフォルダ「%1」には既に %2 などがあります。上書きはしません。")
                          .arg(dir.absolutePath(), present.first()));
    }

    // Read the postal file before writing anything, so a bad one leaves the folder empty.
    const TableRows postal = postalRows(options.postalData);
    for (const TableDef& def : Catalogue::tables()) {
        DbfFile::create(dir.filePath(def.fileName), def.fields);
        if (!def.templateFile.isEmpty())
            DbfFile::create(dir.filePath(def.templateFile), def.fields);
    }
    for (const TableRows* rows : {&shippedRows(), &postal})
        for (auto it = rows->begin(); it != rows->end(); ++it) {
            const TableDef* def = Catalogue::find(it.key());
            if (!def)
                throw DbError(QString("テーブル「%1」はカタログにありません。").arg(it.key()));
            appendRows(dir.filePath(def->fileName), it.value());
        }
}

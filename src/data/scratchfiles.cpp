/*
 * Empties scratch tables from their templates, and moves rows to and from comma hand-over files in
 * code page 932. ResetTempTable looks the table up in the catalogue and copies its template data,
 * and index where one is listed, through copyOver. copyOver writes through QSaveFile, so the
 * destination is either replaced whole or left as it was. WriteHandOverFile walks a RecordView
 * from first to eof and builds all the text in memory before one write; ReadHandOverFile reads the
 * whole file back as lists of values.
 */
#include "scratchfiles.h"

#include "catalogue.h"
#include "cp932.h"
#include "csvline.h"
#include "dberror.h"
#include "recordview.h"
#include "tablepath.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

void copyOver(const QString& from, const QString& to)
{
    // Both names go through TablePath::resolve, so a bare name lands in the data folder and its
    // letter case need not match the file's.
    const QString source = TablePath::resolve(from);
    const QString dest = TablePath::resolve(to);
    QFile in(source);
    QSaveFile out(dest);
    if (!in.open(QIODevice::ReadOnly))
        throw DbError(QString("空の雛形「%1」を開けません: %2").arg(from, source));
    // The whole source is read at once; a short write or a failed commit throws, and QSaveFile
    // then leaves the old destination untouched.
    if (!out.open(QIODevice::WriteOnly) || out.write(in.readAll()) != in.size() || !out.commit())
        throw DbError(QString("作業用テーブル「%1」を空にできません: %2").arg(to, dest));
}

} // namespace

void ResetTempTable(const QString& tableFile)
{
    // A table the catalogue does not list, or lists without a template, cannot be emptied, so this
    // throws rather than keeping its rows.
    const TableDef* def = Catalogue::find(tableFile);
    if (!def || def->templateFile.isEmpty())
        throw DbError(QString("「%1」には空の雛形がありません。").arg(tableFile));
    copyOver(def->templateFile, def->fileName);
    if (def->templateIndexFile.isEmpty())
        return;
    // A data folder without the template's index gets none for the emptied table either: a
    // stale index would describe last run's rows.
    if (QFile::exists(TablePath::resolve(def->templateIndexFile)))
        copyOver(def->templateIndexFile, def->indexFile);
    else if (const QString stale = TablePath::resolve(def->indexFile); QFile::exists(stale) && !QFile::remove(stale))
        throw DbError(QString("作業用テーブルの索引「%1」を削除できません: %2").arg(def->indexFile, stale));
}

void WriteHandOverFile(RecordView& rows, const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    QByteArray text;
    // This loop moves the caller's cursor and leaves it at eof. Only the rows visible through the
    // view's filter are written.
    for (rows.first(); !rows.eof(); rows.next()) {
        QStringList values;
        for (int i = 0; i < rows.fieldCount(); ++i)
            values << rows.field(i).asString();
        // Each line is encoded on its own, so the error lists the characters of the first row that
        // will not go into code page 932, and nothing reaches the disk.
        const auto encoded = Cp932::encode(csvLine(values) + "\r\n");
        if (!encoded.unmappable.isEmpty())
            throw DbError(QString("「%1」に書けない文字があります: %2").arg(name, encoded.unmappable));
        text += encoded.bytes;
    }
    // The file is opened only after every row has been encoded, so a failure part way through
    // leaves any earlier file as it was.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        throw DbError(QString("「%1」に書き込めません: %2").arg(name, path));
}

QVector<QStringList> ReadHandOverFile(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw DbError(QString("「%1」を開けません: %2").arg(QFileInfo(path).fileName(), path));
    // Splitting on LF alone and dropping the empty piece after a final line break handles both CR
    // LF and LF-only files; the CR is chopped per line below.
    QStringList lines = Cp932::decode(in.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QVector<QStringList> rows;
    rows.reserve(lines.size());
    for (QString& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        // The spaces are replaced before splitting, so a space inside a quoted value changes too.
        rows << csvValues(line.replace(u' ', QChar(0x3000)));
    }
    return rows;
}

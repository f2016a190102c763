#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

class RecordView;

// Scratch tables and the comma hand-over files through which the card screens get their rows.

// Empties a scratch table by copying its empty template (and index) over it. Throws DbError
// naming the file when a copy fails, so last run's rows are never taken for this run's. Where
// the template has no index file, the table's index file is removed.
void ResetTempTable(const QString& tableFile);

// Writes every row of rows, fields in their stored order, as a hand-over file: one csvLine a
// row, CR LF, code page 932, no header. The file is replaced whole or not at all; a failure
// throws DbError naming the file.
void WriteHandOverFile(RecordView& rows, const QString& path);

// The rows of a hand-over file as the card screens read it: each line with its ASCII spaces
// turned into ideographic ones, then split by the comma rules. Throws DbError naming the file
// when it cannot be read.
QVector<QStringList> ReadHandOverFile(const QString& path);

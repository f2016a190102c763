#pragma once
#include <QString>
#include <QStringList>
#include <memory>

class RecordView;

// What one button of the export screen writes.
enum class CsvExport { Households, Deceased, Living, Memorials, Visits, Contributions, Counterparties };

// The rows of an export, opened and on the first row. Throws DbError when a table is missing.
std::unique_ptr<RecordView> openCsvRows(CsvExport which);

// The columns an export writes, in order; empty means every field in the table's order.
QStringList csvColumns(CsvExport which);

// Code page 932 as the tables hold it (a 外字 as its code, which only a font of the temple's
// own shows); or UTF-8 with a byte-order mark, which holds the 外字 as the characters they are.
enum class CsvEncoding { CodePage932, Utf8 };

// Writes rows from the first: the header line of the column names, then a line per row, with
// CR LF; numbers plain, dates yyyy/mm/dd, logicals True/False. The file at path is replaced
// only when the whole file was written. Returns why it could not be written; empty on success.
QString writeCsv(RecordView& rows, const QStringList& columns, const QString& path,
                 CsvEncoding encoding = CsvEncoding::CodePage932);

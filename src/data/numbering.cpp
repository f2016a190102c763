/*
 * Opens the table, walks its records backwards from the last one, skipping deleted records, and
 * returns the first live record's number field rounded to an integer plus one. It throws DbError
 * when the field is missing.
 */
#include "numbering.h"
#include "dberror.h"
#include "dbffile.h"
#include "fieldcodec.h"
#include "tablepath.h"

#include <cmath>

qint64 nextRecordNumber(const QString& tableFile, const QString& numberField)
{
    auto file = DbfFile::open(TablePath::resolve(tableFile));
    const int field = file->layout().indexOf(numberField);
    if (field < 0)
        throw DbError(QString("フィールド「%1」が見つかりません。").arg(numberField));
    for (int r = file->recordCount(); r >= 1; --r) {
        if (file->isDeleted(r))
            continue;
        return qint64(std::llround(FieldCodec::read(file->layout().fields[field], file->record(r)).toDouble())) + 1;
    }
    return 1;
}

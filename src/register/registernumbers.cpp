#include "registernumbers.h"

#include "numbering.h"
#include "table.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

qint64 highestNumber(const QString& tableFile, const QString& numberField)
{
    Table table(tableFile);
    const int field = table.layout().indexOf(numberField);
    double highest = 0;
    for (int row = 0; row < table.recordCount(); ++row)
        highest = std::max(highest, table.valueAt(row, field).toDouble());
    return qint64(std::llround(highest));
}

} // namespace

qint64 nextHouseholdNumber()
{
    // Services hang off members (個人番号), whose household number KAKOCHO keeps. A notice
    // record left by a delete that did not finish must not pass to a new household either.
    qint64 next = nextRecordNumber("DANSETAI.dbf", "檀家番号");
    for (const char* table : {"KAKOCHO.dbf", "OMAIRI.dbf", "FUTANKIN.dbf", "ANNAIKUBUN.DBF"})
        next = std::max(next, highestNumber(table, "檀家番号") + 1);
    return next;
}

qint64 nextPersonNumber()
{
    return std::max(nextRecordNumber("KAKOCHO.dbf", "個人番号"), highestNumber("HOUYOUKIROKU.DBF", "個人番号") + 1);
}

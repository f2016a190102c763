#pragma once
#include <QString>

// The number for a new record: the number field of the physically last live record plus 1,
// or 1 for an empty table. A number freed by deleting the last record is given again.
qint64 nextRecordNumber(const QString& tableFile, const QString& numberField);

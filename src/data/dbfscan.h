#pragma once
#include "fielddef.h"

#include <QString>
#include <functional>

// Reads a table's records in physical order a block at a time, never holding the whole file:
// for a scan that reads every record once, as it is on disk (its index is not looked at).
// Deleted records are passed too (first byte '*'). Throws DbError naming the file when it is
// missing or damaged.
void scanTable(const QString& path, const std::function<void(const RecordLayout&, const char* record)>& each);

#pragma once
#include <QHash>
#include <QString>
#include <QVariantList>
#include <vector>

// Records to put in tables, by the table's file name; each record's values in field order
// (trailing fields left out stay empty).
using TableRows = QHash<QString, std::vector<QVariantList>>;

// What the data set ships in its settings, reference, category and chart-of-accounts tables.
const TableRows& shippedRows();

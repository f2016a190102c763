#pragma once
#include "shippedrows.h"

#include <QString>

// The rows of Yuubin_code.dbf, Ken_code.dbf, ShiCho_code.DBF and Choiki_code.DBF, in the
// national order, from a converted postal file (scripts/postal-data makes one; the committed
// sample when path is empty). Throws DbError naming the file and line when it is not one.
TableRows postalRows(const QString& path);

// The town text of a postal code that covers the rest of its city.
extern const QString RestOfCity;

#pragma once
#include <QString>
#include <QStringList>

// A data folder with every table of the catalogue (empty) and its production index, YOUGO.dbf
// with its terms, and one period folder per name in periods (KIKAN.DBF in that order), each
// with its Kamoku.DBF and index.
void makeDataFolder(const QString& folder, const QStringList& periods = {});

// Appends one record to a table of the data folder; values by field name.
void appendRecord(const QString& table, const QList<std::pair<QString, QVariant>>& values);

// Starts the offscreen application once for the whole test program.
void ensureApplication();

#pragma once
#include <QString>
#include <QStringList>

struct DataSetOptions {
    QString postalData; // a converted national postal file; empty = the committed sample
};

// Builds a complete data folder in folder (created when missing); refuses (DbError) when
// folder already holds any of its files.
void buildDataFolder(const QString& folder, const DataSetOptions& options = {});

// The files the builder writes into a data folder, as it spells them.
const QStringList& dataFolderFiles();

// Those of dataFolderFiles() that folder lacks, matched without regard to case; a table the
// program makes when it first needs it is never missing.
QStringList missingDataFolderFiles(const QString& folder);

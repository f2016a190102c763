#pragma once
#include <QStringList>

// One line of the comma format of the hand-over and export files: a value is put in double
// quotes (inner quotes doubled) when it holds a character at or below the ASCII space, a comma
// or a double quote; otherwise it is written bare, and an empty value stays empty.
QString csvLine(const QStringList& values);

// The values of such a line, quotes removed.
QStringList csvValues(const QString& line);

#pragma once
#include <QString>
#include <QStringList>

class Table;

// The longest text a field holds, for trying layouts at their limits: full-width characters,
// as many as its width in bytes allows; or digits to its width, which the vertical documents'
// conversions (address, telephone) turn into as many full-width kanji.
QString LongestText(int widthBytes, bool digits = false);

// Every text field of every record of the table at its longest, digits in those so named; the
// fields excepted keep their values (era texts, which only the date picker writes).
void MakeLongest(Table& table, const QStringList& except = {}, const QStringList& digits = {});

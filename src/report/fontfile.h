#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>

// TrueType files written from tables: the faces' copies for the PDF writer, and the
// placeholder face.

// Format 12 (segmented coverage) under Windows Unicode full repertoire: character to glyph.
QByteArray CmapTable(const QMap<char16_t, quint32>& map);
// Family, style, full and PostScript name.
QByteArray NameTable(const QString& name);
// The font file of the tables (tags of four bytes), with its checksums.
QByteArray SfntFile(const QMap<QByteArray, QByteArray>& tables);

// A face of one glyph, 〓, for each code of the user area (U+E000-U+E757) and for 〓 itself:
// what a 外字 code that has no registered character shows as.
QByteArray PlaceholderFontFile(const QString& name);

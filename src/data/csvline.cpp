/*
 * Writes and reads one comma-separated line. csvLine quotes a value only when needsQuotes finds a
 * character at or below the space, a comma or a double quote in it. csvValues undoes that in one
 * pass, tracking whether it is inside quotes.
 */
#include "csvline.h"

namespace {
// Anything at or below U+0020 counts, so a value with a space, tab or line break is quoted.
bool needsQuotes(const QString& value)
{
    for (QChar c : value)
        if (c.unicode() <= 0x20 || c == ',' || c == '"')
            return true;
    return false;
}
} // namespace

QString csvLine(const QStringList& values)
{
    QStringList cells;
    cells.reserve(values.size());
    for (const QString& v : values)
        cells << (needsQuotes(v) ? '"' + QString(v).replace('"', "\"\"") + '"' : v);
    return cells.join(',');
}

QStringList csvValues(const QString& line)
{
    QStringList values;
    QString current;
    bool quoted = false;
    // A quote opens a quoted run even in mid-value, and text after a closing quote is kept: x"y"z
    // reads as xyz.
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // Checking i + 1 first keeps a quote at the line's end from reading past it.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                current += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            values << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // Pushed after the loop, so an empty line gives one empty value and a trailing comma gives a
    // final empty value.
    values << current;
    return values;
}

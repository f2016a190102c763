/*
 * Fills text fields to their byte width for layout tests. LongestText returns widthBytes '8'
 * digits, or widthBytes/2 wide characters taken in turn from a fixed set. MakeLongest edits and
 * posts each record, writing that text into each 'C' field not excepted.
 */
#include "longest.h"

#include "table.h"

QString LongestText(int widthBytes, bool digits)
{
    if (digits)
        return QString(widthBytes, u'8');
    static const QString wide = QStringLiteral("鬱髙龍齋響蘭麗鷹");
    QString text;
    // Odd widths round down: a width of 9 gives 4 characters.
    for (int i = 0; i < widthBytes / 2; ++i)
        text += wide.at(i % wide.size());
    return text;
}

void MakeLongest(Table& table, const QStringList& except, const QStringList& digits)
{
    for (table.first(); !table.eof(); table.next()) {
        table.edit();
        for (const FieldDef& f : table.layout().fields)
            if (f.type == 'C' && !except.contains(f.name))
                table.field(f.name).setAsString(LongestText(f.length, digits.contains(f.name)));
        table.post();
    }
}

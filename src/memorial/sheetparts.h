#pragma once
#include "reportpage.h"

#include <QString>

// Pieces shared by the vertical memorial sheets (notice page, seven-day table).

enum class PaperSize { A4, B5 };
// A sheet of that size, printable within its 10 mm margins.
ReportPage sheetOf(PaperSize size);

// The faces of the sheets: lines that read top to bottom when the sheet is turned.
ReportFont verticalMincho(double pointSize, bool bold = false);
ReportFont verticalGothic(double pointSize, bool bold = false);
ReportFont verticalBrush(double pointSize, bool bold = false);

// A pen of the sheets' designs, by its width in design units.
Pen designPen(int width, Qt::PenStyle style = Qt::SolidLine);

// The temple as the sheets print it (JIIN.dbf).
struct TempleProfile {
    bool print = false;   // 寺院名印刷
    QString name;
    QString address1;
    QString address2;
    QString tel;
    QString fax;

    static TempleProfile read();
};

// Where a sheet puts the temple block, in millimetres from the printable area's top left.
struct TempleBlockPlace {
    QPointF nameMm;        // left and top of the temple name
    double linesXMm;       // address lines and the ＴＥＬ / ＦＡＸ captions
    double numbersXMm;     // telephone and fax numbers
    double lineTopsMm[4];  // address 1, then each further line
};

// Name, address lines, ＴＥＬ and ＦＡＸ; without 住所2 the telephone lines move up into its place.
// Nothing when the temple is not to be printed.
void AddTempleBlock(ReportItems& page, const TempleProfile& temple, const TempleBlockPlace& place);

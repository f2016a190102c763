#pragma once
#include "reportpage.h"

#include <QDate>

class RecordView;

// The roll (巻紙) reports: the anniversaries one after another along roll paper, each a band
// that reads as a vertical column when the roll is turned a quarter turn clockwise.
// TRepMakigami1Form to 3 are 329 mm wide with one, two or three lines an anniversary,
// TRepMakigami4Form to 6 the same 280 mm wide.
enum class MakigamiReport { TRepMakigami1Form, TRepMakigami2Form, TRepMakigami3Form, TRepMakigami4Form,
                            TRepMakigami5Form, TRepMakigami6Form };

enum class RollWidth { Mm329, Mm280 };                  // "巻紙の用紙幅"
enum class RollStyle { OneLine, TwoLines, ThreeLines };  // "表示様式の選択"
enum class RollSpacing { Standard, Narrow, Wide };       // "行の間隔": "標 準", "狭 く", "広 く"

MakigamiReport ChooseMakigamiReport(RollWidth width, RollStyle style);
double RollWidthMm(MakigamiReport report);
double DetailBandHeightMm(MakigamiReport report, RollSpacing spacing);

struct MakigamiOptions {
    MakigamiReport report = MakigamiReport::TRepMakigami1Form;
    double lengthMm = 1000;            // "巻紙の長さ": the page's length
    RollSpacing spacing = RollSpacing::Standard;
    QString heading;                   // PeriodHeading of the chosen month
    QString title;                     // "年回忌表", "年回表" or none
    QString face = "@HG正楷書体-PRO";  // every text's face, a vertical one
    bool bold = true;                  // the anniversaries' texts; the header's are always bold
};

// The rows of the anniversary table (NenkaiTemp) in their current filter and order on pages of
// the roll, the header at the head of every page.
ReportDocument PrintMakigami(RecordView& rows, const MakigamiOptions& options);

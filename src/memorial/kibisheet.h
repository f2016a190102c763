#pragma once
#include "sheetparts.h"
#include "terms.h"

#include <QDate>

// The title choice of the seven-day table, in the order of its radio group.
enum class KibiTitle { None, Kibi, Houyoubi, Chuuin };
// The date method: the day itself, its eve, or both.
enum class KibiMethod { Day, Eve, Both };

// The printed title of a choice: "忌　日　表", "法 要 日 表", "中 陰 逮 夜 表", or nothing.
QString KibiTitleText(KibiTitle title);

// The age line of the seven-day table: "　　歳" for an empty age, else the kanji age of the
// whole number typed (DbError when it is not one); nothing below 0 or above 999.
QString KibiAgeText(const QString& typed);

struct KibiSheetInputs {
    QDate died;
    QString age;        // as typed, or the decimal 享年; empty when not known
    QString layName;    // always printed
    QString name;       // empty: the lay name takes the name's place, larger
    QString reading;    // half-width katakana, printed in hiragana above the name
    KibiTitle title = KibiTitle::None;
    KibiMethod method = KibiMethod::Day;
};

// The seven-day memorial sheet: A4 (TRepKibi1Form) or B5 (TRepKibi2Form), composed sideways
// in vertical faces.
ReportPage FillKibiSheet(PaperSize size, const KibiSheetInputs& inputs, const TempleProfile& temple, const Terms& terms);

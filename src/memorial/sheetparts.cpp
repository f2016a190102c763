/*
 * Shared pieces of the vertical memorial sheets. sheetOf gives an A4 or B5 page with 10 mm
 * margins. The three font helpers differ only in which vertical face they take (0, 1 or 2).
 * designPen scales a width given in design units. TempleProfile::read loads the first JIIN.dbf
 * record, and AddTempleBlock prints it at the places each sheet passes in. With an empty JIIN
 * table, print stays false and AddTempleBlock adds nothing.
 */
#include "sheetparts.h"

#include "facetable.h"
#include "kanjitext.h"
#include "table.h"

namespace {
constexpr double addressWidthMm = 59.8;
} // namespace

ReportPage sheetOf(PaperSize size)
{
    ReportPage page(size == PaperSize::A4 ? Paper::A4Mm : Paper::B5Mm);
    page.setMarginsMm(QMarginsF(10, 10, 10, 10));
    return page;
}

ReportFont verticalMincho(double pointSize, bool bold) { return {VerticalFaceName(0), pointSize, bold}; }
ReportFont verticalGothic(double pointSize, bool bold) { return {VerticalFaceName(1), pointSize, bold}; }
ReportFont verticalBrush(double pointSize, bool bold) { return {VerticalFaceName(2), pointSize, bold}; }

// Each design unit is 0.2 of the pen's unit, so designPen(3) gives 0.6.
Pen designPen(int width, Qt::PenStyle style) { return Pen {0.2 * width, style}; }

TempleProfile TempleProfile::read()
{
    Table jiin("JIIN.dbf");
    jiin.first();
    TempleProfile t;
    // With no record the profile keeps its defaults, so print is false.
    if (jiin.eof())
        return t;
    t.print = jiin.field("寺院名印刷").asBoolean();
    t.name = jiin.field("寺院名").asString();
    t.address1 = jiin.field("住所1").asString();
    t.address2 = jiin.field("住所2").asString();
    t.tel = jiin.field("ＴＥＬ").asString();
    t.fax = jiin.field("ＦＡＸ").asString();
    return t;
}

void AddTempleBlock(ReportItems& page, const TempleProfile& temple, const TempleBlockPlace& place)
{
    if (!temple.print)
        return;
    const ReportFont small = verticalMincho(11);
    // The caption column is the gap between the captions and the numbers, and the numbers take the
    // rest of the address width. On A4 that is 105.8 − 91.0 = 14.8 mm for the caption and 59.8 −
    // 14.8 = 45.0 mm for the number.
    const double captionWidth = place.numbersXMm - place.linesXMm;
    const double numberWidth = addressWidthMm - captionWidth;
    page.addText({place.nameMm, QSizeF(111.4, 7.4)}, temple.name, verticalMincho(20, true));
    // line counts the lines printed so far. Without 住所2, ＴＥＬ uses lineTopsMm[1] and ＦＡＸ uses [2];
    // with 住所2 they use [2] and [3].
    int line = 0;
    page.addText({place.linesXMm, place.lineTopsMm[line], addressWidthMm, 4.2}, AddressToKanji(temple.address1), small);
    if (!temple.address2.isEmpty())
        page.addText({place.linesXMm, place.lineTopsMm[++line], addressWidthMm, 4.2},
                     "　　　" + AddressToKanji(temple.address2), small);
    const auto phoneLine = [&](const QString& caption, const QString& number) {
        const double y = place.lineTopsMm[++line];
        page.addText({place.linesXMm, y, captionWidth, 4.2}, caption, small);
        page.addText({place.numbersXMm, y, numberWidth, 4.2}, PhoneToKanji(number), small);
    };
    phoneLine("ＴＥＬ", temple.tel);
    if (!temple.fax.isEmpty())
        phoneLine("ＦＡＸ", temple.fax);
}

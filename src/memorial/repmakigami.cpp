/*
 * Prints the roll reports. A static table holds six layouts, indexed by MakigamiReport, and
 * ChooseMakigamiReport picks one from the roll width and the number of lines per anniversary.
 * PrintMakigami builds a BandReport of roll width by the chosen length. It adds a page header with
 * the heading and an optional title, reserves an empty footer, and adds one detail band per row,
 * with the band's height taken from the layout's spacing entry. A Place with a zero point size is
 * not printed, so the one- and two-line layouts have no lay name, date of death or age.
 */
#include "repmakigami.h"

#include "bandreport.h"
#include "era.h"
#include "kanjitext.h"
#include "memorialtext.h"
#include "recordview.h"

namespace {

// A text's place in its band (left and top, mm) and its size; no size: not in this report.
struct Place {
    double x = 0;
    double y = 0;
    double pointSize = 0;
};

struct MakigamiLayout {
    double widthMm;
    double headerMm;
    double footerMm;
    double headingX;
    double titleX;
    double headerPointSize;
    // The entries are indexed by int(RollSpacing) in the order Standard, Narrow, Wide. For
    // TRepMakigami1Form that gives 22.2, 19.6 and 24.9 mm.
    double bandMm[3];   // by RollSpacing
    Place name, anniversary, date, related;
    // The three-line reports only.
    Place layNameCaption, layName, deathCaption, death, ageCaption, age;
};

const MakigamiLayout& layoutOf(MakigamiReport report)
{
    // The entries must follow the enum's order exactly, since layoutOf indexes this array by
    // int(report). Rows 3 and 6 are the only ones that fill the six three-line places.
    static const MakigamiLayout layouts[] {
        {329, 27.5, 6.6, 36.0, 154.5, 30, {22.2, 19.6, 24.9},
         {10.6, 6.4, 22}, {133.4, 6.4, 22}, {171.5, 6.4, 22}, {241.3, 6.4, 22}, {}, {}, {}, {}, {}, {}},
        {329, 27.5, 6.6, 31.8, 169.3, 35, {42.3, 39.7, 45.0},
         {14.8, 21.2, 32}, {40.2, 6.4, 30}, {114.3, 6.4, 30}, {205.3, 21.2, 32}, {}, {}, {}, {}, {}, {}},
        {329, 31.8, 7.9, 31.8, 169.3, 35, {63.0, 59.0, 66.9},
         {10.6, 21.7, 32}, {40.2, 6.4, 30}, {110.1, 6.4, 30}, {205.3, 21.7, 32},
         {21.2, 39.2, 27}, {44.5, 39.2, 27}, {133.4, 39.2, 27}, {156.6, 39.2, 27}, {213.8, 6.4, 27}, {239.2, 6.4, 27}},
        {280, 27.5, 6.6, 31.8, 150.3, 30, {19.6, 16.9, 22.2},
         {2.1, 5.0, 19}, {110.1, 5.0, 19}, {143.9, 5.0, 19}, {205.3, 5.0, 19}, {}, {}, {}, {}, {}, {}},
        {280, 27.5, 6.6, 27.5, 152.4, 33, {41.0, 38.4, 43.7},
         {6.4, 21.2, 29}, {36.0, 6.4, 28}, {110.1, 6.4, 28}, {173.6, 21.2, 29}, {}, {}, {}, {}, {}, {}},
        {280, 31.8, 7.9, 23.3, 154.5, 33, {61.6, 57.7, 65.6},
         {1.1, 21.7, 30}, {23.3, 6.4, 28}, {86.8, 6.4, 28}, {172.5, 21.7, 30},
         {8.5, 39.2, 25}, {31.8, 39.2, 25}, {106.9, 39.2, 25}, {129.1, 39.2, 25}, {190.5, 7.1, 25}, {215.9, 7.1, 25}}};
    return layouts[int(report)];
}

// Margins top and bottom 30 mm, left 15, right 10.
const QMarginsF rollMarginsMm(15, 30, 10, 30);

} // namespace

MakigamiReport ChooseMakigamiReport(RollWidth width, RollStyle style)
{
    // The 329 mm reports start at index 0 and the 280 mm reports at index 3, and the style adds 0
    // to 2. For example, 280 mm with ThreeLines gives 3 + 2 = 5, which is TRepMakigami6Form. This
    // relies on RollStyle and MakigamiReport keeping their present order.
    return MakigamiReport((width == RollWidth::Mm329 ? 0 : 3) + int(style));
}

double RollWidthMm(MakigamiReport report) { return layoutOf(report).widthMm; }

double DetailBandHeightMm(MakigamiReport report, RollSpacing spacing) { return layoutOf(report).bandMm[int(spacing)]; }

ReportDocument PrintMakigami(RecordView& rows, const MakigamiOptions& o)
{
    const MakigamiLayout& l = layoutOf(o.report);
    BandReport report(QSizeF(l.widthMm, o.lengthMm), rollMarginsMm);
    const ReportFont headerFont {o.face, l.headerPointSize, true};
    report.setPageHeader(l.headerMm, [&](Band& band, const PageContext&) {
        band.addText({l.headingX, 2.1, 0, 0}, o.heading, headerFont);
        // Without a title only the heading is printed in the header.
        if (!o.title.isEmpty())
            band.addText({l.titleX, 2.1, 0, 0}, o.title, headerFont);
    });
    // The footer only reserves its height on each page; it draws nothing.
    report.setPageFooter(l.footerMm, {});

    const double bandMm = l.bandMm[int(o.spacing)];
    for (rows.first(); !rows.eof(); rows.next()) {
        Band band(bandMm);
        const auto put = [&](const Place& at, const QString& text) {
            // A zero point size marks a place this layout does not have, and an empty text adds
            // nothing.
            if (at.pointSize > 0 && !text.isEmpty())
                band.addText({at.x, at.y, 0, 0}, text, {o.face, at.pointSize, o.bold});
        };
        put(l.name, rows.field("戒名").asString());
        put(l.anniversary, rows.field("年回名").asString());
        // Only the month and day of the chosen year's anniversary are printed here.
        put(l.date, DateToKanji(FormatMonthDay(rows.field("指定年命日").asDate())));
        put(l.related, rows.field("関係者").asString());
        put(l.layNameCaption, "俗名");
        const QString layName = rows.field("俗名").asString();
        // A lay name recorded as 不明 is dropped, as it is on the notice page; its caption still
        // prints.
        put(l.layName, layName == "不明" ? QString() : layName);
        put(l.deathCaption, "命日");
        put(l.death, DateToKanji(FormatEraDate(rows.field("命日西暦").asDate())));
        put(l.ageCaption, "享年");
        // The raw 享年 value is passed on, so a null age reaches NoticeAge unchanged.
        put(l.age, NoticeAge(rows.field("享年").value()));
        report.addDetail(band);
    }
    return report.finish("巻紙印刷");
}

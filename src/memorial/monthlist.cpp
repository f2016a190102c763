/*
 * Builds the A4 month list as a band report. The page header holds the print date, the title and a
 * rule, and the footer holds the page number. There is one detail band for each row of the view,
 * from its first row to the end.
 */
#include "monthlist.h"

#include "bandreport.h"
#include "recordview.h"
#include "era.h"
#include "memorialtext.h"

QString MonthListTitle(const AnniversaryPeriod& period)
{
    return PeriodHeading(period.start, period.monthLabel) + "   年回忌表";
}

ReportDocument PrintMonthList(RecordView& rows, const AnniversaryPeriod& period, const Terms& terms, const QDate& printDate)
{
    // A4 with a 15 mm left margin and 10 mm on the other sides; width below is what remains
    // between the margins.
    BandReport report(Paper::A4Mm, QMarginsF(15, 10, 10, 10));
    report.setPrintDate(printDate);
    const ReportFont pGothic {"ＭＳ Ｐゴシック", 10};
    const ReportFont body {"ＭＳ ゴシック", 10};
    const double width = report.bodyWidthMm();
    const QString title = MonthListTitle(period);
    report.setPageHeader(18, [&](Band& band, const PageContext& page) {
        band.addText({width - 40, 0, 40, 5}, page.printDateText(), pGothic, Align::Right);
        band.addText({0, 7, width, 8}, title, {"ＭＳ Ｐゴシック", 16, true}, Align::Center);
        band.addLine({0, 17}, {width, 17}, Pen {0.3});
    });
    report.setPageFooter(8, [&](Band& band, const PageContext& page) {
        band.addText({0, 2, width, 5}, QString::number(page.pageNumber), body, Align::Center);
    });

    // Captions at 25 and 110 mm, their fields 15 mm further right; one line every 5 mm.
    for (rows.first(); !rows.eof(); rows.next()) {
        // The rule at 16.5 sits just under the third line, which runs from y 11 to 15.5, inside
        // the band's height of 17.
        Band band(17);
        const auto pair = [&](double x, int line, const QString& caption, const QString& value) {
            band.addText({x, 1 + 5.0 * line, 14, 4.5}, caption, body);
            if (!value.isEmpty())
                band.addText({x + 15, 1 + 5.0 * line, 70, 4.5}, value, body);
        };
        band.addText({0, 1, 24, 5}, FormatMonthDay(rows.field("指定年命日").asDate()), {"ＭＳ Ｐゴシック", 11, true});
        const QString layName = rows.field("俗名").asString();
        const QVariant age = rows.field("享年").value();
        pair(25, 0, terms.S戒名, rows.field("戒名").asString());
        pair(110, 0, "年回忌", rows.field("年回名").asString());
        // A lay name of 不明 is printed like no name: the caption alone.
        pair(25, 1, "俗名", layName == "不明" ? QString() : layName);
        pair(110, 1, "命  日", rows.field("命日和暦").asString());
        // A null or 999 age leaves only the caption; 85 prints 85歳.
        pair(25, 2, terms.S享年, age.isNull() || age.toInt() == 999 ? QString() : QString::number(age.toLongLong()) + "歳");
        pair(110, 2, "戸　主", rows.field("関係者").asString());
        band.addLine({0, 16.5}, {width, 16.5}, Pen {0.1});
        report.addDetail(band);
    }
    return report.finish("年回忌表");
}

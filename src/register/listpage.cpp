/*
 * Placement helpers that put text and rules on Bands in millimetres, plus builders for BandReports
 * that share one page frame. a4Report wraps the caller's heading, so each page header first writes
 * the print date at the right and each footer shows the page number. telephoneBook builds on
 * a4Report and adds one detail band per row of a RecordView.
 */
#include "listpage.h"

#include "recordview.h"

namespace ListPage {

void addRule(Band& band, double y, const Pen& pen, double from, double to) { band.addLine({from, y}, {to, y}, pen); }

void addText(Band& band, double x, double y, const QString& text, const ReportFont& font)
{
    // Empty text adds nothing to the band, so blank fields leave no empty item behind.
    if (!text.isEmpty())
        band.addText({x, y, 0, linePitch}, text, font);
}

void addTitle(Band& band, double y, const QString& title, double right)
{
    // The title box is 8 mm high and spans from ruleLeft to right; with the defaults it is 168 mm
    // wide.
    band.addText({ruleLeft, y, right - ruleLeft, 8}, title, titleFont, Align::Center);
}

void addColumn(Band& band, double top, double labelX, double valueX, const QList<Pair>& pairs,
               const ReportFont& labelFont)
{
    double y = top;
    // y moves down one linePitch per pair even when both texts are empty, so the pairs in
    // addCard's two columns stay level.
    for (const Pair& pair : pairs) {
        addText(band, labelX, y, pair.label, labelFont);
        addText(band, valueX, y, pair.value);
        y += linePitch;
    }
}

void addCard(Band& band, double top, const CardColumns& at, const QList<Pair>& left, const QList<Pair>& right)
{
    addColumn(band, top, at.leftLabel, at.leftValue, left);
    addColumn(band, top, at.rightLabel, at.rightValue, right);
}

double cardHeight(const QList<Pair>& left, const QList<Pair>& right)
{
    // For example, 3 left pairs and 5 right pairs give 5 × 4.5 = 22.5 mm.
    return linePitch * qMax(left.size(), right.size());
}

BandReport a4Report(const QDate& printDate, double headerHeightMm, const std::function<void(Band&)>& header,
                    QSizeF paperMm)
{
    // Turns a heading that is the same on every page into a PageBand that ignores the PageContext.
    return a4Report(printDate, headerHeightMm, BandReport::PageBand([header](Band& band, const PageContext&) { header(band); }),
                    paperMm);
}

BandReport a4Report(const QDate& printDate, double headerHeightMm, const BandReport::PageBand& header, QSizeF paperMm)
{
    // Margins are 15 mm on the left and 10 mm on the other sides.
    BandReport report(paperMm, QMarginsF(15, 10, 10, 10));
    report.setPrintDate(printDate);
    const double width = report.bodyWidthMm();
    report.setPageHeader(headerHeightMm, [header, width](Band& band, const PageContext& page) {
        // The date box starts 26.2 mm left of the body's right edge, and the report's own heading
        // is added after it in the same band.
        band.addText({width - 26.2, 0, 0, 5}, page.printDateText(), body);
        header(band, page);
    });
    report.setPageFooter(8, [width](Band& band, const PageContext& page) {
        // The page number sits 3.6 mm left of centre, 3 mm down in the 8 mm footer.
        band.addText({width / 2 - 3.6, 3, 0, 5}, QString::number(page.pageNumber), body);
    });
    return report;
}

std::function<void(Band&)> titleHeader(const QString& title, const QList<Pen>& rules)
{
    return [title, rules](Band& band) {
        addTitle(band, 5, title);
        // Rules start 15 mm down, 1.2 mm apart; for example, two pens draw lines at 15 and 16.2
        // mm.
        double y = 15;
        for (const Pen& pen : rules) {
            addRule(band, y, pen);
            y += 1.2;
        }
    };
}

ReportDocument telephoneBook(const QString& title, RecordView& rows, const QList<PhoneCell>& cells,
                             const QDate& printDate)
{
    BandReport report = a4Report(printDate, 23, [&title](Band& band) {
        addTitle(band, 5, title);
        const std::pair<double, const char*> heads[] {{phoneName, "氏　名"},
                                                      {phonePostalCode, "〒"},
                                                      {phoneAddress, "住　所"},
                                                      {phonePhone, "ＴＥＬ／携帯"},
                                                      {phoneFax, "ＦＡＸ"}};
        for (const auto& [x, head] : heads)
            addText(band, x, 15.5, head);
        addRule(band, 21);
    });
    constexpr double pitch = 4.3;
    // Walks the rows from first to eof, which leaves the RecordView's cursor at its end.
    for (rows.first(); !rows.eof(); rows.next()) {
        Band band(3 * pitch + 2);
        for (const PhoneCell& cell : cells)
            addText(band, cell.x, 0.8 + cell.line * pitch, rows.field(cell.field).asString());
        addRule(band, 3 * pitch + 1.2);
        report.addDetail(band);
    }
    return report.finish(title);
}

} // namespace ListPage

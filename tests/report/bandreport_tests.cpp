/*
 * Checks how BandReport places bands on pages: page breaks by body height, headers and footers on
 * every page, column layout, and bands too tall for a page. Each band here carries one text 5 mm
 * right and 1 mm down inside it, so the checks subtract that offset or add it to the band origin.
 */
#include "bandreport.h"
#include "reporttest.h"

#include <gtest/gtest.h>

namespace {

const ReportFont body {QStringLiteral("ＭＳ ゴシック"), 10};

Band textBand(double heightMm, const QString& text)
{
    Band band(heightMm);
    band.addText({5, 1, 60, 4}, text, body);
    return band;
}

// 100 x 100 mm sheet, margins 10 mm, header and footer 10 mm: 60 mm of body a page.
BandReport smallReport()
{
    BandReport report({100, 100}, QMarginsF(10, 10, 10, 10));
    report.setPrintDate(QDate(2024, 3, 9));
    // The header repeats the print date on each page.
    report.setPageHeader(10, [](Band& band, const PageContext& page) {
        band.addText({0, 0, 80, 5}, QStringLiteral("名簿 ") + page.printDateText(), body);
    });
    report.setPageFooter(10, [](Band& band, const PageContext& page) {
        // The footer shows the page number over the total, for example 1 / 3 on the first of three
        // pages.
        band.addText({40, 2, 0, 5}, QStringLiteral("%1 / %2").arg(page.pageNumber).arg(page.pageCount), body);
    });
    return report;
}

TEST(BandReport, PagesGroupsHeadersAndFooters)
{
    BandReport report = smallReport();
    report.addTitle(textBand(5, "title"));
    const int groupSizes[] {3, 8};
    // Page 1 takes the title (5 mm), group header (5), three details (30) and footer (5): 45 of
    // the 60 mm.
    for (int g = 0; g < 2; ++g) {
        report.addGroupHeader(textBand(5, QStringLiteral("group %1").arg(g + 1)), true);
        for (int i = 1; i <= groupSizes[g]; ++i)
            report.addDetail(textBand(10, QStringLiteral("g%1 d%2").arg(g + 1).arg(i)));
        report.addGroupFooter(textBand(5, QStringLiteral("end %1").arg(g + 1)));
    }
    report.addSummary(textBand(5, "summary"));
    const ReportDocument document = report.finish(QStringLiteral("名簿"));

    // Page 3 holds details 6 to 8 (30 mm), the group footer and the summary, 40 mm in all.
    ASSERT_EQ(document.pages.size(), 3);
    const QStringList expected[] {
        {"名簿 2024/03/09", "title", "group 1", "g1 d1", "g1 d2", "g1 d3", "end 1", "1 / 3"},
        // The second group starts a page and fills it: header and five details are 55 mm.
        {"名簿 2024/03/09", "group 2", "g2 d1", "g2 d2", "g2 d3", "g2 d4", "g2 d5", "2 / 3"},
        {"名簿 2024/03/09", "g2 d6", "g2 d7", "g2 d8", "end 2", "summary", "3 / 3"},
    };
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(Texts(document.pages[p]), expected[p]) << "page " << p + 1;
        EXPECT_EQ(document.pages[p].sizeMm(), QSizeF(100, 100));
    }
    // Header at the top margin, body below it, footer at the foot of the body.
    const ReportPage& last = document.pages[2];
    // The last page's body starts at 20 mm, margin plus header. g2 d6 sits at 20 + 1, end 2 at 51
    // after three details, summary at 56, and the footer at 10 + 10 + 60 + 2 = 82.
    EXPECT_EQ(FindText(last, "名簿 2024/03/09")->boxMm, QRectF(10, 10, 80, 5));
    EXPECT_EQ(FindText(last, "g2 d6")->boxMm.topLeft(), QPointF(15, 21));
    EXPECT_EQ(FindText(last, "end 2")->boxMm.topLeft(), QPointF(15, 51));
    EXPECT_EQ(FindText(last, "summary")->boxMm.topLeft(), QPointF(15, 56));
    EXPECT_EQ(FindText(last, "3 / 3")->boxMm.topLeft(), QPointF(50, 82));
}

TEST(BandReport, WithoutBandsStillPrintsHeaderAndFooter)
{
    const ReportDocument document = smallReport().finish(QStringLiteral("空"));
    ASSERT_EQ(document.pages.size(), 1);
    // With nothing added there is still one page, numbered 1 of 1.
    EXPECT_EQ(Texts(document.pages[0]), (QStringList {"名簿 2024/03/09", "1 / 1"}));
}

TEST(BandReport, BandTallerThanThePageDoesNotLoop)
{
    BandReport report = smallReport();
    report.addDetail(textBand(10, "a"));
    // 75 mm exceeds the 60 mm body, so the band gets a page of its own and b moves to a third.
    report.addDetail(textBand(75, "tall"));
    report.addDetail(textBand(10, "b"));
    const ReportDocument document = report.finish({});
    ASSERT_EQ(document.pages.size(), 3);
    EXPECT_TRUE(FindText(document.pages[1], "tall"));
    EXPECT_TRUE(FindText(document.pages[2], "b"));
}

TEST(BandReport, LabelsFillTwoColumnsTopToBottom)
{
    // An A4 sheet of twelve address labels, 87.6 x 42.3 mm, two columns without a gap.
    BandReport report(Paper::A4Mm, QMarginsF(25, 25, 10, 18));
    report.setColumns(2, 87.6);
    // The body height of 297 − 25 − 18 = 254 mm holds six 42.3 mm labels (253.8 mm). Labels 0 to 5
    // fill the left column, 6 to 11 the right one 87.6 mm over, and 12 starts page two.
    for (int i = 0; i < 13; ++i)
        report.addDetail(textBand(42.3, QString::number(i)));
    const ReportDocument document = report.finish({});
    ASSERT_EQ(document.pages.size(), 2);
    const struct { int label; int page; double x; double y; } cases[] {
        {0, 0, 25, 25}, {5, 0, 25, 25 + 5 * 42.3}, {6, 0, 25 + 87.6, 25}, {11, 0, 25 + 87.6, 25 + 5 * 42.3},
        {12, 1, 25, 25},
    };
    for (const auto& c : cases) {
        const TextItem* label = FindText(document.pages[c.page], QString::number(c.label));
        ASSERT_TRUE(label) << c.label;
        // Backs out the band's 5 mm and 1 mm text offset to get the band origin.
        EXPECT_NEAR(label->boxMm.left() - 5, c.x, 1e-9) << c.label;
        EXPECT_NEAR(label->boxMm.top() - 1, c.y, 1e-9) << c.label;
    }
}

TEST(BandReport, FullWidthBandFollowsTheColumns)
{
    BandReport report({100, 100}, QMarginsF(10, 10, 10, 10));
    report.setColumns(2, 40);
    for (int i = 0; i < 9; ++i)
        report.addDetail(textBand(10, QString::number(i)));   // eight to a column
    report.addSummary(textBand(5, "summary"));
    const ReportDocument document = report.finish({});
    ASSERT_EQ(document.pages.size(), 2);
    // With no header or footer the body is 80 mm, so detail 8 heads the second column at x = 10 +
    // 40 + 5.
    EXPECT_EQ(FindText(document.pages[0], "8")->boxMm.topLeft(), QPointF(55, 11));
    // The summary spans the full width and does not follow into the second column; it goes to a
    // new page at the left margin.
    EXPECT_EQ(FindText(document.pages[1], "summary")->boxMm.topLeft(), QPointF(15, 11));
}

TEST(BandReport, RollPaperPage)
{
    // 329 mm roll, 3 m long: a page header 27.5 mm and bands of 22.2 mm between 30 mm margins.
    BandReport report({329, 3000}, QMarginsF(15, 30, 10, 30));
    report.setPageHeader(27.5, [](Band& band, const PageContext&) {
        band.addText({154.5, 2.1, 0, 0}, QStringLiteral("年回忌表"), {QStringLiteral("@HG正楷書体-PRO"), 30, true});
    });
    // The empty footer callback still takes its 6.6 mm, as perPage below counts it.
    report.setPageFooter(6.6, {});
    // (3000 − 60 − 27.5 − 6.6) / 22.2 is about 130.9, so 130 details fit and the 131st starts page
    // two.
    const int perPage = int((3000 - 60 - 27.5 - 6.6) / 22.2);
    for (int i = 0; i < perPage + 1; ++i)
        report.addDetail(textBand(22.2, QString::number(i)));
    const ReportDocument document = report.finish({});
    ASSERT_EQ(document.pages.size(), 2);
    EXPECT_EQ(document.pages[0].sizeMm(), QSizeF(329, 3000));
    EXPECT_TRUE(FindText(document.pages[0], QString::number(perPage - 1)));
    EXPECT_EQ(Texts(document.pages[1]), (QStringList {"年回忌表", QString::number(perPage)}));
}

} // namespace

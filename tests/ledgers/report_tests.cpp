/*
 * Checks the printed ledgers by building report documents directly instead of through a screen.
 * Each test fills OMAIRI.dbf or FUTANKIN.dbf and opens a Query with one of the ledger screen's
 * order statements. It applies the filter the screen would use, then passes the rows, a range
 * description, the terms and a fixed day to PrintVisitLedger or PrintContributionLedger. The pages
 * are reduced to their texts in layout order, so the assertions can check the header, the
 * condition block, the column captions, the data and the page numbers by position and count.
 */
#include "futankinzentoform.h"
#include "ledgerreport.h"
#include "ledgertest.h"
#include "omairizentoform.h"
#include "query.h"
#include "terms.h"

namespace {

class LedgerReports : public LedgerTest {
protected:
    // The texts of each page, in the order they were laid out.
    static QList<QStringList> pageTexts(const ReportDocument& document)
    {
        QList<QStringList> pages;
        for (const ReportPage& page : document.pages) {
            QStringList texts;
            // Only TextItem entries are kept and any other item kind is skipped, so positions in
            // the returned lists count texts alone.
            for (const ReportItem& item : page.items())
                if (const auto* text = std::get_if<TextItem>(&item))
                    texts << text->text;
            pages << texts;
        }
        return pages;
    }

    // Joins every page into one list in page order, for checks that do not care where a page
    // breaks.
    static QStringList allTexts(const ReportDocument& document)
    {
        QStringList all;
        for (const QStringList& page : pageTexts(document))
            all << page;
        return all;
    }

    // A fixed print day, so the first text of every page is always 2023/04/01.
    const QDate printDate {2023, 4, 1};
};

TEST_F(LedgerReports, VisitLedgerPrintsTheRowsShownUnderItsCondition)
{
    addVisit(1, 7, "05月", "01日", "月参り", "住職");
    addVisit(2, 8, "毎  月", "10日", "祥月参り", "副住職");
    addVisit(3, 9, "04月", "20日", "春彼岸参り", "住職");
    // With the 04月 month filter, the every-month visit of household 8 is listed too, while the 05月
    // visit of household 7 is not, as the checks below expect.
    Query rows(TOmairiZentoForm::orders()[1].sql);
    rows.open();
    rows.setFilter(visitMonthFilter("04月"));
    const ReportDocument document =
        PrintVisitLedger(rows, {"参 り 月", "04月", visitMonthFilter("04月"), 1}, Terms::read(), printDate);

    ASSERT_EQ(document.pages.size(), 1);
    const QStringList texts = allTexts(document);
    EXPECT_EQ(texts.mid(0, 6), QStringList({"2023/04/01", "お　参　り　台　帳", "検索条件", "参 り 月", "04月", "檀家番号"}));
    EXPECT_EQ(texts.count("お参り名"), 2);
    EXPECT_EQ(texts.count("担 当 者"), 2);
    for (const char* text : {"フリガナ", "備　　考", "参　　月", "参　　日", "佐藤一郎", "ｻﾄｳｲﾁﾛｳ", "井上花子", "毎  月", "副住職"})
        EXPECT_TRUE(texts.contains(text)) << text;
    // The 04月 visit is laid out before the every-month one, so 佐藤一郎 precedes 井上花子.
    EXPECT_LT(texts.indexOf("佐藤一郎"), texts.indexOf("井上花子"));
    EXPECT_FALSE(texts.contains("山田太郎"));
    // The last text laid out on a page is its page number.
    EXPECT_EQ(texts.last(), "1");
}

TEST_F(LedgerReports, LongLedgerRunsOverPagesEachWithHeaderAndNumber)
{
    // Forty visits of one household, with the day cycling through i % 28 + 1. For example, i = 27
    // gives 28日 and i = 28 gives 01日, zero-padded to two digits.
    for (int i = 1; i <= 40; ++i)
        addVisit(i, 7, "01月", QString("%1日").arg(i % 28 + 1, 2, 10, QChar('0')), "月参り", "住職");
    Query rows(TOmairiZentoForm::orders()[0].sql);
    rows.open();
    const ReportDocument document = PrintVisitLedger(rows, LedgerRange::all(), Terms::read(), printDate);
    ASSERT_GT(document.pages.size(), 1);
    int blocks = 0;
    const QList<QStringList> pages = pageTexts(document);
    for (int p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(pages[p].mid(0, 2), QStringList({"2023/04/01", "お　参　り　台　帳"}));
        EXPECT_EQ(pages[p].last(), QString::number(p + 1));
        // Only the first page carries the 検索条件 block; later pages repeat just the date, the title
        // and the number.
        EXPECT_EQ(pages[p].count("検索条件"), p == 0 ? 1 : 0);
        blocks += int(pages[p].count("お参り名"));
    }
    // Each visit prints one お参り名 caption, so the sum over all pages equals the row count and no
    // row is lost or doubled at a page break.
    EXPECT_EQ(blocks, 40);
}

TEST_F(LedgerReports, ContributionLedgerPrintsAmountsInYenAndTheDayRange)
{
    addPayment(1, 7, "年会費", 12000, 12000, {2023, 4, 1}, "令和 05年04月01日");
    // A zero amount and a seven-digit payment show that amounts print as ￥0 and with thousands
    // separators.
    addPayment(2, 8, "寄付金", 0, 1234567, {2023, 3, 31}, "令和 05年03月31日");
    addPayment(3, 9, "年会費", 12000, 6000, {2023, 4, 2}, "令和 05年04月02日");
    // An open start with an end of 2023-04-01 keeps payments on or before that day: the 04/01 row
    // stays and the 04/02 row of 佐藤一郎 is left out.
    const QString filter = paymentDayFilter({}, {2023, 4, 1});
    Query rows(TFutankinZentoForm::orders()[3].sql);
    rows.open();
    rows.setFilter(filter);
    const ReportDocument document = PrintContributionLedger(
        rows, {"入 金 日", " ～ 令和 05年04月01日", filter, 3}, Terms::read(), printDate);

    const QStringList texts = allTexts(document);
    EXPECT_EQ(texts.mid(0, 5), QStringList({"2023/04/01", "負　担　金　台　帳", "検索条件", "入 金 日", " ～ 令和 05年04月01日"}));
    for (const char* text : {"会 費 名", "会費金額", "入 金 額", "￥0", "￥1,234,567", "￥12,000", "令和 05年03月31日"})
        EXPECT_TRUE(texts.contains(text)) << text;
    EXPECT_LT(texts.indexOf("井上花子"), texts.indexOf("山田太郎"));
    EXPECT_FALSE(texts.contains("佐藤一郎"));
}

} // namespace

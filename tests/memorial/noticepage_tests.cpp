/*
 * Fills notice sheets with FillNoticePage and checks which text lies at each exact position, in
 * millimetres, on A4 and B5 sheets. textAt matches a text by the top-left corner of its box, so
 * each expectation pins down both a value and its place. The tests cover the era-year title, ages
 * in kanji, the seven row slots, omitted lay names and relations, wording conversion, and the
 * temple block, whose absence or missing lines move other texts. Inputs come from SampleNotice and
 * are changed one field at a time.
 */
#include "memorialfixture.h"
#include "memorialtext.h"
#include "noticepage.h"

namespace {

// Defaults to a single notice row.
NoticeInputs sample(int rows = 1) { return SampleNotice(rows); }

// The text whose box starts at (x, y) on the sheet; a null text when there is none.
QString textAt(const ReportPage& page, double x, double y)
{
    // Returns the first text item, in page order, whose box's top-left corner lies within 0.05 mm
    // of (x, y) on both axes. This lets expected positions such as 88.6 + 21.17 * k match without
    // exact decimals.
    for (const ReportItem& item : page.items())
        if (const auto* t = std::get_if<TextItem>(&item))
            if (std::abs(t->boxMm.left() - x) < 0.05 && std::abs(t->boxMm.top() - y) < 0.05)
                return t->text;
    return {};
}

} // namespace

// 1989 opens in 昭和, so it heads as 昭和 六十四年. 2019, whose first day still falls in 平成, heads as 令和
// 一年.
TEST(NoticePage, TitleIsTheEraYearOfItsFirstDayOrOfMayIn2019)
{
    const std::pair<int, QString> cases[] {{2019, "令和 　　一年"}, {2020, "令和 　　二年"}, {1989, "昭和 六十四年"}};
    for (const auto& [year, title] : cases) {
        NoticeInputs in = sample();
        in.year = year;
        EXPECT_EQ(textAt(FillNoticePage(PaperSize::A4, in), 39.6, 52.3), title) << year;
    }
}

// The page draws 0 as 零歳 although KanjiAge(0) gives only 歳, and it stops at 998 although
// KanjiAge(250) still converts. So the zero word and the upper limit both come from the page. Each
// age is read at the first row's age place.
TEST(NoticePage, AgesInKanjiWithTheUnknownAndTheImpossibleLeftOut)
{
    const std::pair<QVariant, QString> cases[] {{0, "零歳"},     {15, "十五歳"},   {100, "百歳"},   {105, "百五歳"},
                                                {998, "九百九十八歳"}, {999, QString()}, {1000, QString()}, {-1, QString()},
                                                {QVariant(), QString()}};
    for (const auto& [age, text] : cases) {
        NoticeInputs in = sample();
        in.rows[0].age = age;
        EXPECT_EQ(textAt(FillNoticePage(PaperSize::A4, in), 147.6, 95.5), text) << age.toString().toStdString();
    }
    EXPECT_EQ(KanjiAge(0), "歳");
    EXPECT_EQ(KanjiAge(250), "二百五十歳");
}

TEST(NoticePage, SevenOfNineRowsEachInItsSlot)
{
    // Nine rows fill only seven slots. The seventh row's 二十五回忌 is drawn, the eighth and ninth
    // rows' anniversaries are not, and the dharma name appears exactly seven times.
    const ReportPage page = FillNoticePage(PaperSize::A4, sample(9));
    const QStringList texts = Texts(page);
    EXPECT_TRUE(texts.contains("二十五回忌"));
    EXPECT_FALSE(texts.contains("二十七回忌"));
    EXPECT_FALSE(texts.contains("三十三回忌"));
    EXPECT_EQ(texts.count("釋浄髙居士"), 7);
    for (int k = 0; k < 7; ++k) {
        // Each slot sits 21.17 mm below the one before. For k = 3 the anniversary's top is 88.6 +
        // 63.51 = 152.11 mm.
        const double dy = 21.17 * k;
        EXPECT_EQ(textAt(page, 37.5, 88.6 + dy), sample(9).rows[k].anniversary);
        EXPECT_EQ(textAt(page, 65.0, 83.3 + dy), "法名");
        EXPECT_EQ(textAt(page, 75.6, 83.3 + dy), "釋浄髙居士");
        EXPECT_EQ(textAt(page, 75.6, 89.4 + dy), "山田　太郎");
        EXPECT_EQ(textAt(page, 109.5, 89.4 + dy), "山田一郎さんの長男");
        EXPECT_EQ(textAt(page, 75.6, 95.5 + dy), "令和 　　三年　　三月　　七日");
        EXPECT_EQ(textAt(page, 137.0, 95.5 + dy), "行年");
        EXPECT_EQ(textAt(page, 147.6, 95.5 + dy), "八十歳");
    }
}

TEST(NoticePage, UnknownLayNameAndNoRelatedPersonLeaveTheirPlacesEmpty)
{
    NoticeInputs in = sample(2);
    in.rows[0].layName = "不明";
    in.rows[0].related.clear();
    // Both places stay empty while the 俗名 label at x 65.0 remains. The second row, 21.17 mm lower,
    // keeps its lay name.
    const ReportPage page = FillNoticePage(PaperSize::A4, in);
    EXPECT_EQ(textAt(page, 75.6, 89.4), QString());
    EXPECT_EQ(textAt(page, 109.5, 89.4), QString());
    EXPECT_EQ(textAt(page, 65.0, 89.4), "俗名");
    EXPECT_EQ(textAt(page, 75.6, 89.4 + 21.17), "山田　太郎");
}

TEST(NoticePage, WordingGoesThroughTheAddressConversionAndEmptyWordingIsASpace)
{
    NoticeInputs in = sample();
    // The first wording entry takes the title's place at (60.8, 33.3). An empty entry is drawn as
    // a single space, and "第1回" comes out with a kanji numeral.
    in.wording = {{}, "第1回", {}};
    const ReportPage page = FillNoticePage(PaperSize::A4, in);
    EXPECT_EQ(textAt(page, 60.8, 33.3), " ");
    EXPECT_EQ(textAt(page, 52.3, 59.7), "第一回");
    EXPECT_EQ(textAt(page, 52.3, 66.1), " ");
}

TEST(NoticePage, TempleBlockOrTenMillimetresLower)
{
    NoticeInputs in = sample();
    ReportPage page = FillNoticePage(PaperSize::A4, in);
    EXPECT_AT(page, "御年回忌のお知らせ", 60.8, 33.3);
    EXPECT_AT(page, "浄土山　かすみ寺", 60.8, 237.5);
    EXPECT_AT(page, "東京都港区芝公園四の二の八", 101.0, 249.2);
    EXPECT_AT(page, "　　　かすみビル一〇三", 101.0, 253.4);
    EXPECT_AT(page, "ＴＥＬ", 101.0, 257.7);
    EXPECT_AT(page, "〇三-一二三四-五六七八", 115.8, 257.7);
    EXPECT_AT(page, "ＦＡＸ", 101.0, 261.9);
    EXPECT_AT(page, "〇三-一二三四-五六七九", 115.8, 261.9);

    // Without the temple block, the title moves from 33.3 to 43.3 and the first anniversary from
    // 88.6 to 98.6, both 10 mm lower, and the temple's name, TEL and FAX are gone.
    in.temple.print = false;
    page = FillNoticePage(PaperSize::A4, in);
    EXPECT_AT(page, "御年回忌のお知らせ", 60.8, 43.3);
    EXPECT_AT(page, "一周忌", 37.5, 98.6);
    for (const char* gone : {"浄土山　かすみ寺", "ＴＥＬ", "ＦＡＸ"})
        EXPECT_FALSE(FindText(page, QString::fromUtf8(gone))) << gone;
}

TEST(NoticePage, TelephoneMovesUpWithoutTheSecondAddressLineAndFaxOnlyWhenThere)
{
    NoticeInputs in = sample();
    // With the second address line cleared, TEL takes its place at 253.4 and FAX moves up to
    // 257.7. Clearing the fax as well removes FAX and leaves TEL at 253.4.
    in.temple.address2.clear();
    ReportPage page = FillNoticePage(PaperSize::A4, in);
    EXPECT_AT(page, "ＴＥＬ", 101.0, 253.4);
    EXPECT_AT(page, "ＦＡＸ", 101.0, 257.7);
    in.temple.fax.clear();
    page = FillNoticePage(PaperSize::A4, in);
    EXPECT_FALSE(FindText(page, "ＦＡＸ"));
    EXPECT_AT(page, "ＴＥＬ", 101.0, 253.4);
}

TEST(NoticePage, B5IsTheA4DesignMovedLeftAndUp)
{
    NoticeInputs in = sample();
    // B5 moves every checked text 12.7 mm left (60.8 to 48.1, 101.0 to 88.3). The upward shift
    // differs by block: 14.8 mm for the title, 19.0 for the first row, 21.1 for the temple name
    // and 23.3 for its address lines.
    ReportPage page = FillNoticePage(PaperSize::B5, in);
    EXPECT_EQ(page.sizeMm(), QSizeF(182, 257));
    EXPECT_AT(page, "御年回忌のお知らせ", 48.1, 18.5);
    EXPECT_AT(page, "令和 　　五年", 26.9, 33.3);
    EXPECT_AT(page, "一周忌", 24.8, 69.6);
    EXPECT_AT(page, "浄土山　かすみ寺", 48.1, 216.4);
    EXPECT_AT(page, "東京都港区芝公園四の二の八", 88.3, 225.9);
    EXPECT_AT(page, "　　　かすみビル一〇三", 88.3, 230.1);
    EXPECT_AT(page, "ＴＥＬ", 88.3, 234.4);
    EXPECT_AT(page, "〇三-一二三四-五六七八", 103.1, 234.4);
    EXPECT_AT(page, "ＦＡＸ", 88.3, 238.6);
    in.temple.print = false;
    // Dropping the temple block still moves the first row 10 mm down on B5, from 69.6 to 79.6.
    EXPECT_AT(FillNoticePage(PaperSize::B5, in), "一周忌", 24.8, 79.6);
}

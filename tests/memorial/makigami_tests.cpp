// The roll reports: which of the six a choice makes, the header on every page of the roll, the
// bands at their heights and the texts of an anniversary at their places.
#include "anniversaries.h"
#include "memorialfixture.h"
#include "memorialtext.h"
#include "repmakigami.h"
#include "scratchfiles.h"

namespace {

struct ScrollRow {
    QString layName = "山田　太郎";
    QVariant age = 87;
};

// Rows go straight into NenkaiTemp, bypassing collection from the register, so each case decides
// exactly which bands the roll draws.
class Scroll : public MemorialData {
protected:
    void SetUp() override
    {
        MemorialData::SetUp();
        // The cases count bands, so the table must start with only the rows that each case adds.
        ResetTempTable("NenkaiTemp.DBF");
    }

    // Anniversaries on consecutive days from 1 March 2023.
    void addRows(int count, const ScrollRow& row = {})
    {
        Table t("NenkaiTemp.DBF");
        for (int i = 0; i < count; ++i) {
            t.append();
            // Every row has the same name, so topsOf on it finds one top per band.
            t.field("戒名").setAsString("釋浄髙居士");
            t.field("俗名").setAsString(row.layName);
            t.field("享年").setValue(row.age);
            t.field("命日西暦").setValue(QDate(2021, 3, 7));
            t.field("命日和暦").setAsString("令和 03年03月07日");
            t.field("関係者").setAsString("山田　一郎");
            t.field("年回名").setAsString("三回忌");
            // One day apart from 1 March 2023, so the date index keeps the rows in the order they
            // were added.
            t.field("指定年命日").setValue(QDate(2023, 3, 1).addDays(i));
            t.post();
        }
    }

    static ReportDocument scroll(const MakigamiOptions& options)
    {
        Table rows("NenkaiTemp.DBF");
        rows.setIndex("指定年命日");
        return PrintMakigami(rows, options);
    }

    static MakigamiOptions options(MakigamiReport report, RollSpacing spacing = RollSpacing::Standard)
    {
        MakigamiOptions o;
        o.report = report;
        o.spacing = spacing;
        o.heading = "令和 　　五年  三月";
        o.title = "年回忌表";
        return o;
    }

    // The tops of the items with this text, page by page.
    static QList<double> topsOf(const ReportDocument& document, const QString& text)
    {
        // Tops are in each page's own coordinates, with one entry per matching text, page after
        // page.
        QList<double> tops;
        for (const ReportPage& page : document.pages)
            for (const ReportItem& item : page.items())
                if (const auto* t = std::get_if<TextItem>(&item); t && t->text == text)
                    tops << t->boxMm.top();
        return tops;
    }
};

} // namespace

TEST(MakigamiChoice, WidthAndStyleChooseTheReport)
{
    const struct {
        RollWidth width;
        RollStyle style;
        MakigamiReport report;
        double widthMm;
    } cases[] {{RollWidth::Mm329, RollStyle::OneLine, MakigamiReport::TRepMakigami1Form, 329},
               {RollWidth::Mm329, RollStyle::TwoLines, MakigamiReport::TRepMakigami2Form, 329},
               {RollWidth::Mm329, RollStyle::ThreeLines, MakigamiReport::TRepMakigami3Form, 329},
               {RollWidth::Mm280, RollStyle::OneLine, MakigamiReport::TRepMakigami4Form, 280},
               {RollWidth::Mm280, RollStyle::TwoLines, MakigamiReport::TRepMakigami5Form, 280},
               {RollWidth::Mm280, RollStyle::ThreeLines, MakigamiReport::TRepMakigami6Form, 280}};
    for (const auto& c : cases) {
        // int(report) + 1 is the number in the report's name, so a failure message names the form
        // it concerns.
        EXPECT_EQ(ChooseMakigamiReport(c.width, c.style), c.report) << int(c.report) + 1;
        EXPECT_EQ(RollWidthMm(c.report), c.widthMm) << int(c.report) + 1;
    }
}

TEST(MakigamiHeading, EveryMonthAndTheWholeYear)
{
    const QStringList months {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"};
    for (int m = 1; m <= 12; ++m) {
        const AnniversaryPeriod period = PeriodOf(2023, m);
        // Month m of 2023 gives the era year padded to a fixed width, then two spaces, then the
        // month name.
        EXPECT_EQ(PeriodHeading(period.start, period.monthLabel), "令和 　　五年  " + months[m - 1]) << m;
    }
    const AnniversaryPeriod year = PeriodOf(2023, 0);
    // Month 0 is the whole year: the heading ends after the two spaces, with no month.
    EXPECT_EQ(PeriodHeading(year.start, year.monthLabel), "令和 　　五年  ");
    // April 2019 still falls in 平成, so its year reads 三十一年.
    const AnniversaryPeriod april2019 = PeriodOf(2019, 4);
    EXPECT_EQ(PeriodHeading(april2019.start, april2019.monthLabel), "平成 三十一年  四月");
}

TEST_F(Scroll, BandsFollowEachOtherAtTheHeightOfTheSpacing)
{
    addRows(2);
    // Worked through for Form 6 at standard spacing: 30 + 31.8 + 21.7 puts the first name at 83.5
    // mm, and the second name sits 61.6 mm lower, at 145.1. Forms 3 and 6, the three-line forms,
    // have a 31.8 mm header; the rest have 27.5.
    const struct {
        MakigamiReport report;
        RollSpacing spacing;
        double bandMm;
        double firstNameTopMm;   // the top margin, the page header and the name's place in its band
    } cases[] {{MakigamiReport::TRepMakigami6Form, RollSpacing::Standard, 61.6, 30 + 31.8 + 21.7},
               {MakigamiReport::TRepMakigami1Form, RollSpacing::Narrow, 19.6, 30 + 27.5 + 6.4},
               {MakigamiReport::TRepMakigami2Form, RollSpacing::Wide, 45.0, 30 + 27.5 + 21.2},
               {MakigamiReport::TRepMakigami3Form, RollSpacing::Standard, 63.0, 30 + 31.8 + 21.7},
               {MakigamiReport::TRepMakigami4Form, RollSpacing::Wide, 22.2, 30 + 27.5 + 5.0},
               {MakigamiReport::TRepMakigami5Form, RollSpacing::Narrow, 38.4, 30 + 27.5 + 21.2}};
    for (const auto& c : cases) {
        const QList<double> tops = topsOf(scroll(options(c.report, c.spacing)), "釋浄髙居士");
        // Two rows on one page give exactly two tops; more would mean a name printed twice or a
        // page added.
        ASSERT_EQ(tops.size(), 2);
        EXPECT_NEAR(tops[0], c.firstNameTopMm, 1e-9) << int(c.report) + 1;
        EXPECT_NEAR(tops[1] - tops[0], c.bandMm, 1e-9) << int(c.report) + 1;
    }
}

TEST_F(Scroll, ALongListGoesOnTheNextPageOfTheRollWithTheHeaderAgain)
{
    // 1,000 mm less the margins (60), the header (27.5) and the footer (6.6) hold 40 bands of 22.2 mm.
    addRows(41);
    MakigamiOptions o = options(MakigamiReport::TRepMakigami1Form);
    o.lengthMm = 1000;
    const ReportDocument roll = scroll(o);
    // Worked: 1,000 − 60 − 27.5 − 6.6 = 905.9 mm. Forty bands take 888 mm and 41 would take 910.2,
    // so the last row starts a second page.
    ASSERT_EQ(roll.pages.size(), 2);
    for (const ReportPage& page : roll.pages) {
        EXPECT_EQ(page.sizeMm(), QSizeF(329, 1000));
        // The header repeats on every page, offset from the left margin of 15 and the top margin
        // of 30.
        EXPECT_AT(page, "令和 　　五年  三月", 15 + 36.0, 30 + 2.1);
        EXPECT_AT(page, "年回忌表", 15 + 154.5, 30 + 2.1);
        const TextItem* heading = FindText(page, "年回忌表");
        ASSERT_TRUE(heading);
        EXPECT_TRUE(heading->font.bold);
        EXPECT_EQ(heading->font.pointSize, 30);
    }
    EXPECT_EQ(Texts(roll.pages[0]).count("釋浄髙居士"), 40);
    EXPECT_EQ(Texts(roll.pages[1]).count("釋浄髙居士"), 1);
    // The band on the second page starts again right under the header, at 30 + 27.5 + 6.4 = 63.9
    // mm.
    EXPECT_EQ(topsOf(roll, "釋浄髙居士").last(), 30 + 27.5 + 6.4);

    o.lengthMm = 3000;
    EXPECT_EQ(scroll(o).pages.size(), 1);
}

TEST_F(Scroll, ThreeLinesOnTheNarrowRollAtTheirPlaces)
{
    // The first band has an unknown lay name and an age of 999; the second has a real name and an
    // age of 0.
    addRows(1, {"不明", 999});
    addRows(1, {"山田　ハナ", 0});
    MakigamiOptions o = options(MakigamiReport::TRepMakigami6Form);
    o.bold = false;
    o.face = "@ＭＳ 明朝";
    const ReportPage page = scroll(o).pages.at(0);
    // The first band's origin: the left margin of 15, the top margin of 30 and the 31.8 mm header
    // of a three-line form; each place below is an offset from it.
    const QPointF band(15, 30 + 31.8);
    const struct {
        QString text;
        double x, y, points;
    } places[] {{"釋浄髙居士", 1.1, 21.7, 30},    {"三回忌", 23.3, 6.4, 28},
                {"　　三月　　一日", 86.8, 6.4, 28}, {"山田　一郎", 172.5, 21.7, 30},
                {"俗名", 8.5, 39.2, 25},          {"命日", 106.9, 39.2, 25},
                {"令和 　　三年　　三月　　七日", 129.1, 39.2, 25}, {"享年", 190.5, 7.1, 25}};
    for (const auto& p : places) {
        EXPECT_AT(page, p.text, band.x() + p.x, band.y() + p.y);
        const TextItem* item = FindText(page, p.text);
        ASSERT_TRUE(item) << p.text.toStdString();
        // Every listed text takes the chosen face and its own size, and none is bold once bold is
        // switched off.
        EXPECT_EQ(item->font, ReportFont({"@ＭＳ 明朝", p.points, false})) << p.text.toStdString();
    }
    // The unknown lay name and age are left out; the next band has both, age 0 as 零歳.
    const QStringList texts = Texts(page);
    EXPECT_FALSE(texts.contains("不明"));
    EXPECT_FALSE(texts.contains("九百九十九歳"));
    // The second band lies 61.6 mm lower, the standard band of Form 6.
    EXPECT_AT(page, "山田　ハナ", band.x() + 31.8, band.y() + 61.6 + 39.2);
    EXPECT_AT(page, "零歳", band.x() + 215.9, band.y() + 61.6 + 7.1);
    // The 俗名 label prints in both bands, even though the first band's value is left out.
    EXPECT_EQ(texts.count("俗名"), 2);
    // The heading stays bold even though bold is off for the bands.
    EXPECT_TRUE(FindText(page, "令和 　　五年  三月")->font.bold);
}

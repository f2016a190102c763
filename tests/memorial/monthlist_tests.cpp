/*
 * Checks the month list title for a month and for the whole year. It then collects the 2023
 * anniversaries of one household's three members into NenkaiTemp, filters them to December and
 * checks the printed page: its order, its labels, the hidden unknown values and the page number.
 */
#include "anniversaries.h"
#include "scratchfiles.h"
#include "memorialfixture.h"
#include "monthlist.h"
#include "query.h"

TEST(MonthList, TitleOfAMonthAndOfTheWholeYear)
{
    EXPECT_EQ(MonthListTitle(PeriodOf(2023, 4)), "令和 　　五年  四月   年回忌表");
    EXPECT_EQ(MonthListTitle(PeriodOf(2023, 0)), "令和 　　五年     年回忌表");
    EXPECT_EQ(MonthListTitle(PeriodOf(2023, 12)), "令和 　　五年  十二月   年回忌表");
}

using MonthListOfTheRegister = MemorialData;

TEST_F(MonthListOfTheRegister, OneBandPerRowWithTheUnknownHidden)
{
    const qint64 yamada = addHousehold("山田　一郎", "ﾔﾏﾀﾞ");
    addMember(yamada, {QDate(2022, 12, 31), "山田　太郎", "釋浄髙居士", 87});
    // The unknown lay name and the age of 999 must not print.
    addMember(yamada, {QDate(2021, 12, 1), "不明", "釋教信", 999});
    // This member's day falls in November, so the December filter drops it.
    addMember(yamada, {QDate(2017, 11, 30)});
    ResetTempTable("NenkaiTemp.DBF");
    Query sources(AnniversarySourceSql());
    sources.open();
    sources.setFilter(DeceasedMembersFilter());
    Table rows("NenkaiTemp.DBF");
    // All fifteen anniversary ticks are on.
    CollectAnniversaries(sources, 2023, Relation::Household, QVector<bool>(15, true), rows);
    const AnniversaryPeriod december = PeriodOf(2023, 12);
    rows.setFilter(december.filter);
    rows.setIndex("指定年命日");
    Terms terms;
    terms.S戒名 = "法名";
    terms.S享年 = "行年";
    // The print date is passed in, so the first text is known.
    const ReportDocument list = PrintMonthList(rows, december, terms, QDate(2023, 11, 20));
    ASSERT_EQ(list.pages.size(), 1);
    const QStringList texts = Texts(list.pages[0]);
    EXPECT_EQ(texts.mid(0, 2), QStringList({"2023/11/20", "令和 　　五年  十二月   年回忌表"}));
    // 12-01 first, then 12-31; nothing of November.
    EXPECT_EQ(texts.indexOf("12月01日") < texts.indexOf("12月31日"), true);
    EXPECT_FALSE(texts.contains("11月30日"));
    // Two bands print, each with its own labels.
    EXPECT_EQ(texts.count("俗名"), 2);
    EXPECT_EQ(texts.count("行年"), 2);
    EXPECT_EQ(texts.count("法名"), 2);
    EXPECT_TRUE(texts.contains("87歳"));
    EXPECT_FALSE(texts.contains("999歳"));
    EXPECT_FALSE(texts.contains("不明"));
    EXPECT_EQ(texts.count("山田　一郎"), 2);   // the household's head under 戸　主
    EXPECT_TRUE(texts.contains("令和 04年12月31日"));
    // The page number ends the texts.
    EXPECT_EQ(texts.last(), "1");
}

/*
 * Checks the Japanese era date texts: the full era date, the era year, the month and day, and the
 * text a date picker shows. It covers each era boundary, the Western form used before 明治, invalid
 * dates, the era name and year, and the conversion of an era year to a Western year.
 */
#include "era.h"

#include <gtest/gtest.h>

namespace {

struct EraCase {
    QDate date;
    const char* eraDate;
    const char* eraYear;
    const char* picked;
};

class EraText : public testing::TestWithParam<EraCase> {};

// The era changes on the new era's first day. For example, 2019-04-30 is 平成 31 and 2019-05-01 is
// 令和 01. Years are padded to two digits, and the month-day text is the last six characters of the
// era date, such as "04月01日".
TEST_P(EraText, FormsOfTheDate)
{
    const EraCase& c = GetParam();
    EXPECT_EQ(FormatEraDate(c.date), QString::fromUtf8(c.eraDate));
    EXPECT_EQ(FormatEraYear(c.date), QString::fromUtf8(c.eraYear));
    EXPECT_EQ(FormatMonthDay(c.date), FormatEraDate(c.date).right(6));
    EXPECT_EQ(PickedDateText(c.date), QString::fromUtf8(c.picked));
}

// Era boundaries, the first year written 01, and the Western text before 明治 began.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, EraText,
    testing::Values(EraCase {QDate(2023, 4, 1), "令和 05年04月01日", "令和 05年", "令和 05年04月01日"},
                    EraCase {QDate(2019, 4, 30), "平成 31年04月30日", "平成 31年", "平成 31年04月30日"},
                    EraCase {QDate(2019, 5, 1), "令和 01年05月01日", "令和 01年", "令和 01年05月01日"},
                    EraCase {QDate(1989, 1, 7), "昭和 64年01月07日", "昭和 64年", "昭和 64年01月07日"},
                    EraCase {QDate(1989, 1, 8), "平成 01年01月08日", "平成 01年", "平成 01年01月08日"},
                    EraCase {QDate(1926, 12, 24), "大正 15年12月24日", "大正 15年", "大正 15年12月24日"},
                    EraCase {QDate(1926, 12, 25), "昭和 01年12月25日", "昭和 01年", "昭和 01年12月25日"},
                    EraCase {QDate(1912, 7, 29), "明治 45年07月29日", "明治 45年", "明治 45年07月29日"},
                    EraCase {QDate(1912, 7, 30), "大正 01年07月30日", "大正 01年", "大正 01年07月30日"},
                    EraCase {QDate(1868, 9, 8), "明治 01年09月08日", "明治 01年", "明治 01年09月08日"},
                    EraCase {QDate(1868, 10, 5), "明治 01年10月05日", "明治 01年", "明治 01年10月05日"},
                    EraCase {QDate(1869, 1, 1), "明治 02年01月01日", "明治 02年", "明治 02年01月01日"}),
    [](const testing::TestParamInfo<EraCase>& info) { return info.param.date.toString("yyyyMMdd").toStdString(); });

// Dates before 1868-09-08, the earliest 明治 date in the boundary table, fall back to yyyy/MM/dd.
TEST(PickedDateText, WesternTextBeforeMeiji)
{
    EXPECT_EQ(PickedDateText(QDate(1868, 9, 7)), "1868/09/07");
    EXPECT_EQ(PickedDateText(QDate(1868, 8, 30)), "1868/08/30");
    EXPECT_EQ(PickedDateText(QDate(1867, 12, 31)), "1867/12/31");
    EXPECT_EQ(PickedDateText(QDate(1850, 3, 15)), "1850/03/15");
}

TEST(EraText, EmptyDateGivesEmptyText)
{
    // An invalid QDate gives empty text from every formatter and from EraName.
    EXPECT_TRUE(FormatEraDate(QDate()).isEmpty());
    EXPECT_TRUE(FormatEraYear(QDate()).isEmpty());
    EXPECT_TRUE(PickedDateText(QDate()).isEmpty());
    EXPECT_TRUE(EraName(QDate()).isEmpty());
}

TEST(EraPresets, NameAndYearWithoutLeadingZero)
{
    EXPECT_EQ(EraName(QDate(2023, 4, 1)), "令和");
    EXPECT_EQ(EraYear(QDate(2023, 4, 1)), 5);
    // EraYear is a plain number, so the first year is 1 rather than "01".
    EXPECT_EQ(EraYear(QDate(2019, 5, 1)), 1);
    EXPECT_EQ(EraName(QDate(1989, 1, 7)), "昭和");
}

TEST(EraToWesternYear, FirstYearPlusEraYearMinusOne)
{
    const struct {
        int first, eraYear, western;
    } cases[] {{2019, 1, 2019}, {2019, 5, 2023}, {1989, 31, 2019}, {2019, 0, 2018}, {1868, 1, 1868}};
    // The result is first + eraYear - 1. For example, 2019 + 5 - 1 = 2023, and an era year of 0
    // gives the year before the first, 2018.
    for (const auto& c : cases)
        EXPECT_EQ(EraToWesternYear(c.first, c.eraYear), c.western) << c.first << " " << c.eraYear;
    // 平成 31 year, 5 May: the text follows the date, not the era it was chosen in.
    EXPECT_EQ(FormatEraDate(QDate(EraToWesternYear(1989, 31), 5, 1)), "令和 01年05月01日");
}

} // namespace

/*
 * Checks the filter text SearchFilter builds from search conditions. Each condition gives one
 * fragment, in a fixed order. A single condition sits in one pair of parentheses, and several are
 * joined by and inside an outer pair.
 */
#include "householdsearch.h"

#include <gtest/gtest.h>

namespace {

using Pay = SearchConditions::Contributions;

SearchConditions conditions(const QString& category, const QString& district, const QString& office, const QString& from,
                            const QString& until, Pay pay)
{
    // Empty date strings are passed as EmptyDateBox, so the cases can write "" for no date.
    return {category, district, office, from.isEmpty() ? EmptyDateBox : from, until.isEmpty() ? EmptyDateBox : until, pay};
}

} // namespace

TEST(SearchFilter, FragmentsInTheirOrderAndParentheses)
{
    const struct {
        SearchConditions given;
        const char* filter;
    } cases[] {
        {conditions("檀家", "", "", "", "", Pay::Any), "(檀信徒区分名='檀家')"},
        {conditions("", "本町", "", "", "", Pay::Any), "(地域名='本町')"},
        {conditions("", "", "総代", "", "", Pay::Any), "(役名='総代')"},
        {conditions("", "", "", "", "2000/12/31", Pay::Any), "(入檀年月日西暦<='2000/12/31')"},
        {conditions("", "", "", "", "", Pay::Yes), "(負担金有無=true)"},
        {conditions("", "", "", "", "", Pay::No), "(負担金有無=False)"},
        // A start date alone runs to the end of time; with any other condition it stands alone.
        {conditions("", "", "", "2000/01/01", "", Pay::Any),
         "((入檀年月日西暦>='2000/01/01') and (入檀年月日西暦<='9999/12/31'))"},
        {conditions("", "本町", "", "2000/01/01", "", Pay::Any), "((地域名='本町') and (入檀年月日西暦>='2000/01/01'))"},
        {conditions("檀家", "本町", "総代", "", "", Pay::Any), "((檀信徒区分名='檀家') and (地域名='本町') and (役名='総代'))"},
        {conditions("信徒", "東地区", "世話人", "1990/04/01", "2010/03/31", Pay::No),
         "((檀信徒区分名='信徒') and (地域名='東地区') and (役名='世話人') and (入檀年月日西暦>='1990/04/01') and "
         "(入檀年月日西暦<='2010/03/31') and (負担金有無=False))"},
        // A value cannot end the quotes early.
        {conditions("", "O'Hara') or (地域名<>'", "", "", "", Pay::Any), "(地域名='O''Hara'') or (地域名<>''')"},
    };
    for (const auto& c : cases) {
        // Every listed case counts as given; the all-empty Pay::Any conditions below do not.
        EXPECT_TRUE(c.given.given()) << c.filter;
        // In the quoting case each ' in the value is doubled, so the whole value stays inside one
        // string literal.
        EXPECT_EQ(SearchFilter(c.given), QString::fromUtf8(c.filter));
    }
    EXPECT_FALSE(conditions("", "", "", "", "", Pay::Any).given());
}

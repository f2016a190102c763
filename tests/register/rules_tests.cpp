/*
 * Checks how a typed office is normalised before it is stored, and where the household window's
 * top edge goes for several screen sizes.
 */
#include "dansetairules.h"

#include <gtest/gtest.h>

TEST(OfficeNormalisation, BlanksOnlyMeanNoOffice)
{
    const QString ideographic(QChar(0x3000));
    struct Case {
        QString typed;
        QString stored;
    };
    // A blank run of one kind, ASCII or ideographic spaces, clears to empty; a mix of the two is
    // kept as typed, as is any text.
    const Case cases[] = {
        {"", ""},
        {QString(12, ' '), ""},
        {QString(16, ' '), ""},
        {ideographic + ideographic, ""},
        {QString(8, QChar(0x3000)), ""},
        {ideographic + "総代", ideographic + "総代"},
        {ideographic + " ", ideographic + " "},
        {"総代", "総代"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(normalisedOffice(c.typed), c.stored) << c.typed.size();
}

TEST(WindowPlacement, TopEdgeByScreenSize)
{
    // Screen heights of 720 and 768 give 8 and 52; 800 and 1080 both give 57.
    EXPECT_EQ(householdWindowTop({1280, 720}), 8);
    EXPECT_EQ(householdWindowTop({1280, 768}), 52);
    EXPECT_EQ(householdWindowTop({1920, 1080}), 57);
    EXPECT_EQ(householdWindowTop({1280, 800}), 57);
}

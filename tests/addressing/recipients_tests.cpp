// Which households the lists of address printing hold.
#include "addressingfixture.h"
#include "query.h"
#include "recipients.h"

namespace {

// Recipients only names the suite; its households come from the inherited add().
class Recipients : public AddressingTest {};

QStringList heads(RecordView& list)
{
    QStringList out;
    // Walks from the first record to eof in whatever order the table's current index and filter
    // give, collecting the head names.
    for (list.first(); !list.eof(); list.next())
        out << list.field("戸主氏名").asString();
    return out;
}

} // namespace

// The filter text has a fixed shape. The flag condition comes first, then the officer condition
// (役名<>Null or 役名=Null), then region, then category, all joined with " and " inside one outer pair
// of parentheses. With no further condition, as for All with both boxes empty, only the flag
// condition stays, in single parentheses. A quote in a value is doubled, so O'Hara becomes
// 'O''Hara'.
TEST(RecipientFilter, BuildsTheTextOfEachOfficeChoiceAndBox)
{
    const QString R = "東地区", C = "檀家";
    const struct {
        OfficeChoice office;
        QString region, category, text;
    } cases[] {
        {OfficeChoice::OfficersOnly, {}, {}, "((印刷区分=True) and (役名<>Null))"},
        {OfficeChoice::OfficersOnly, R, {}, "((印刷区分=True) and (役名<>Null) and (地域名='東地区'))"},
        {OfficeChoice::OfficersOnly, {}, C, "((印刷区分=True) and (役名<>Null) and (檀信徒区分名='檀家'))"},
        {OfficeChoice::OfficersOnly, R, C, "((印刷区分=True) and (役名<>Null) and (地域名='東地区') and (檀信徒区分名='檀家'))"},
        {OfficeChoice::NonOfficers, {}, {}, "((印刷区分=True) and (役名=Null))"},
        {OfficeChoice::NonOfficers, R, {}, "((印刷区分=True) and (役名=Null) and (地域名='東地区'))"},
        {OfficeChoice::NonOfficers, {}, C, "((印刷区分=True) and (役名=Null) and (檀信徒区分名='檀家'))"},
        {OfficeChoice::NonOfficers, R, C, "((印刷区分=True) and (役名=Null) and (地域名='東地区') and (檀信徒区分名='檀家'))"},
        {OfficeChoice::All, {}, {}, "(印刷区分=True)"},
        {OfficeChoice::All, R, {}, "((印刷区分=True) and (地域名='東地区'))"},
        {OfficeChoice::All, {}, C, "((印刷区分=True) and (檀信徒区分名='檀家'))"},
        {OfficeChoice::All, R, C, "((印刷区分=True) and (地域名='東地区') and (檀信徒区分名='檀家'))"},
        {OfficeChoice::All, "O'Hara", {}, "((印刷区分=True) and (地域名='O''Hara'))"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RecipientFilter(true, c.office, c.region, c.category), c.text);
        // Passing false changes only the flag condition. None of the regions or categories here
        // contain "True", so replacing it in the text touches nothing else.
        EXPECT_EQ(RecipientFilter(false, c.office, c.region, c.category), QString(c.text).replace("True", "False"));
    }
    // In the notice filter, the category number becomes part of the field name, so category 3
    // tests 案内区分番号3.
    EXPECT_EQ(NoticeCategoryFilter(true, 3), "((印刷区分=True) and (案内区分番号3=True))");
    EXPECT_EQ(NoticeCategoryFilter(false, 7), "((印刷区分=False) and (案内区分番号7=True))");
}

TEST_F(Recipients, TheFiltersSelectExactlyTheirHouseholds)
{
    add({.head = "役員東", .reading = "ｱ", .region = "東地区", .office = "総代"});
    add({.head = "役員西", .reading = "ｲ", .region = "西地区", .office = "総代"});
    add({.head = "東", .reading = "ｳ", .region = "東地区"});
    // This unflagged officer is the only household found when the flag is false.
    add({.head = "役員東外", .reading = "ｴ", .region = "東地区", .office = "総代", .flagged = false});
    // The quoted region must match only "O'Hara" and not "OHara". This shows the doubled quote
    // keeps the apostrophe.
    add({.head = "引用", .reading = "ｵ", .region = "O'Hara"});
    add({.head = "引用でない", .reading = "ｶ", .region = "OHara"});
    // "東*" is matched as literal text, so the 東地区 households are not caught by it.
    add({.head = "星", .reading = "ｷ", .region = "東*"});
    Table list("DANSETAI.dbf");
    // Indexing by ﾌﾘｶﾞﾅ orders the results by reading, which makes the expected lists
    // deterministic.
    list.setIndex("ﾌﾘｶﾞﾅ");
    const struct {
        bool flagged;
        OfficeChoice office;
        QString region;
        QStringList heads;
    } cases[] {
        {true, OfficeChoice::OfficersOnly, "東地区", {"役員東"}},
        {false, OfficeChoice::OfficersOnly, "東地区", {"役員東外"}},
        {true, OfficeChoice::NonOfficers, "東地区", {"東"}},
        {true, OfficeChoice::All, "O'Hara", {"引用"}},
        {true, OfficeChoice::All, "東*", {"星"}},
    };
    for (const auto& c : cases) {
        list.setFilter(RecipientFilter(c.flagged, c.office, c.region, {}));
        EXPECT_EQ(heads(list), c.heads) << c.region.toStdString();
    }
}

TEST_F(Recipients, HagakiTempTakesTheDigitsOfTheCodeOrOneBlank)
{
    // PostalDigits keeps only the digits. A blank masked code, "   -    ", gives the same empty
    // text as an empty one.
    EXPECT_EQ(PostalDigits("123-4567"), "1234567");
    EXPECT_EQ(PostalDigits("1234567"), "1234567");
    EXPECT_EQ(PostalDigits("   -    "), "");
    EXPECT_EQ(PostalDigits(""), "");
    add({.head = "甲", .reading = "ｱ", .postal = "123-4567", .address1 = "一", .address2 = "二", .address3 = "三"});
    add({.head = "乙", .reading = "ｲ", .postal = ""});
    Table source("DANSETAI.dbf");
    source.setIndex("ﾌﾘｶﾞﾅ");
    // The source is left on its last record, 乙, before filling.
    source.last();
    Table cards("HagakiTemp.dbf");
    FillHagakiTemp(source, cards);
    // After the fill the source still reads 乙, and both records were copied even though it started
    // on the last one.
    EXPECT_EQ(source.field("戸主氏名").asString(), "乙");
    ASSERT_EQ(cards.recordCount(), 2);
    cards.first();
    EXPECT_EQ(cards.field("郵便番号").asString(), "1234567");
    EXPECT_EQ(cards.field("住所3").asString(), "三");
    cards.next();
    // An empty postal code is stored as null in HagakiTemp, not as an empty string.
    EXPECT_TRUE(cards.field("郵便番号").isNull());
}

// Label sheets: twelve labels an A4 sheet, the first column top to bottom, then the second.
#include "addressingfixture.h"
#include "atenalabels.h"
#include "longest.h"
#include "recipients.h"
#include "reporttest.h"

namespace {

// LabelSheets only names the suite; every household a test prints is inserted through the
// inherited add().
class LabelSheets : public AddressingTest {};

// The places of the "〒" marks of a page, in the order the labels were placed.
QList<QPointF> marks(const ReportPage& page)
{
    // Items are read in page order, so index i of the result is the i-th label placed. Only a
    // TextItem whose whole text is "〒" counts, giving one point per label.
    QList<QPointF> out;
    for (const ReportItem& item : page.items())
        if (const auto* text = std::get_if<TextItem>(&item); text && text->text == "〒")
            out << text->boxMm.topLeft();
    return out;
}

} // namespace

TEST_F(LabelSheets, ThirteenHouseholdsFillOneSheetColumnByColumnAndStartASecond)
{
    // Thirteen households is one more than a sheet holds, so the thirteenth must open a second
    // page. Each reading ends in a different character, so no two households share a reading.
    for (int i = 1; i <= 13; ++i)
        add({.head = QString("世帯　%1").arg(i), .reading = QString("ｱ%1").arg(QChar(0xFF71 + i))});
    const ReportDocument sheets = TRepAtena1Form(RecipientFilter(true, OfficeChoice::All, {}, {})).document();
    ASSERT_EQ(sheets.pages.size(), 2);
    EXPECT_EQ(sheets.pages[0].sizeMm(), QSizeF(210, 297));
    const QList<QPointF> first = marks(sheets.pages[0]);
    ASSERT_EQ(first.size(), 12);
    for (int i = 0; i < 12; ++i) {
        // Label i sits in column i / 6 and row i % 6. For i = 7 that is column 1, row 1, so the
        // label starts at (25 + 87.6, 25 + 42.3) = (112.6, 67.3), and its mark is expected 6.4 mm
        // right and 3.2 mm down, at (119.0, 70.5).
        const QPointF label(25.0 + 87.6 * (i / 6), 25.0 + 42.3 * (i % 6));
        EXPECT_NEAR(first[i].x(), label.x() + 6.4, 1e-9) << i;
        EXPECT_NEAR(first[i].y(), label.y() + 3.2, 1e-9) << i;
    }
    // The thirteenth label goes back to the first slot of the new sheet, not to where the first
    // sheet stopped.
    EXPECT_EQ(marks(sheets.pages[1]), QList<QPointF>({{25.0 + 6.4, 25.0 + 3.2}}));
}

TEST_F(LabelSheets, ALabelPrintsTheStoredAddressAndTheNameWithItsHonorific)
{
    // The first household fills all three address lines. The second has a postal code and one
    // address line but no head, so it gets a label with no name line.
    add({.head = "山田　太郎", .reading = "ﾔﾏﾀﾞ", .postal = "123-4567", .address1 = "東京都港区芝1-2-3", .address2 = "かすみビル", .address3 = "１０３号室"});
    add({.reading = "ﾔﾏﾓﾄ", .postal = "765-4321", .address1 = "大阪府大阪市北区"});
    const ReportDocument sheets = TRepAtena1Form(RecipientFilter(true, OfficeChoice::All, {}, {})).document();
    ASSERT_EQ(sheets.pages.size(), 1);
    const ReportPage& page = sheets.pages[0];
    const struct {
        QString text;
        QPointF at;
        double points;
    } expected[] {{"123-4567", {25.0 + 12.7, 25.0 + 3.2}, 11},
                  {"東京都港区芝1-2-3", {25.0 + 6.4, 25.0 + 8.5}, 11},
                  {"かすみビル", {25.0 + 6.4, 25.0 + 13.8}, 11},
                  {"１０３号室", {25.0 + 6.4, 25.0 + 19.1}, 11},
                  {"山田　太郎　様", {25.0 + 16.9, 25.0 + 26.5}, 14}};
    for (const auto& e : expected) {
        const TextItem* item = FindText(page, e.text);
        ASSERT_TRUE(item) << e.text.toStdString();
        EXPECT_NEAR(item->boxMm.left(), e.at.x(), 1e-9) << e.text.toStdString();
        EXPECT_NEAR(item->boxMm.top(), e.at.y(), 1e-9) << e.text.toStdString();
        // The face is the same for every line; only the point size changes between the address
        // lines and the name.
        EXPECT_EQ(item->font, (ReportFont {"ＭＳ 明朝", e.points}));
    }
    // The second label has no name, so no name line at all.
    for (const QString& text : Texts(page))
        EXPECT_FALSE(text.endsWith("様") && text != "山田　太郎　様") << text.toStdString();
}

TEST_F(LabelSheets, NoticeModeLabelsTakeTheFlaggedHouseholdsOfTheCategory)
{
    const qint64 a = add({.head = "青木", .reading = "ｱｵｷ"});
    const qint64 b = add({.head = "加藤", .reading = "ｶﾄｳ"});
    const qint64 c = add({.head = "佐藤", .reading = "ｻﾄｳ", .flagged = false});
    // a is ticked only for category 2, b for 1 and 2, and c for 1 but is not flagged. A category-1
    // filter that also requires the flag therefore leaves b alone.
    tickNotices(a, {2});
    tickNotices(b, {1, 2});
    tickNotices(c, {1});
    const ReportDocument sheets = TRepAtena2Form(NoticeCategoryFilter(true, 1)).document();
    ASSERT_EQ(sheets.pages.size(), 1);
    // One "〒" mark means exactly one label was printed.
    EXPECT_EQ(marks(sheets.pages[0]).size(), 1);
    EXPECT_TRUE(FindText(sheets.pages[0], "加藤　様"));
}

TEST_F(LabelSheets, LongestFieldsStayOnTheirLabels)
{
    for (int i = 0; i < 12; ++i)
        add({.head = "x", .reading = "ｱ"});
    // MakeLongest is applied to the household table under "ﾌﾘｶﾞﾅ" before printing. The sheet must
    // still hold all twelve labels on one page with nothing lost or overlapping.
    Table households("DANSETAI.dbf");
    MakeLongest(households, {"ﾌﾘｶﾞﾅ"});
    const ReportDocument sheets = TRepAtena1Form(RecipientFilter(true, OfficeChoice::All, {}, {})).document();
    ASSERT_EQ(sheets.pages.size(), 1);
    ExpectNothingLostOrOverlapping(sheets.pages[0], "labels");
}

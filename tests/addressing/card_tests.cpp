// The postcard and envelope pictures: where the postal digits, addresses, name and sender go.
#include "addresscard.h"
#include "cp932.h"
#include "longest.h"
#include "reporttest.h"
#include "scratchfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QPointF anchorOf(const TextItem& item)
{
    // Vertical column text is placed by the top-right corner of its box, while other text uses the
    // top-left; all coordinates are in millimetres.
    return item.flow == TextFlow::Column ? QPointF(item.boxMm.right(), item.boxMm.top()) : item.boxMm.topLeft();
}

// The upright (horizontal) texts of a page with their places: the postal digits.
QList<std::pair<QString, QPointF>> digits(const ReportPage& page)
{
    QList<std::pair<QString, QPointF>> out;
    for (const ReportItem& item : page.items())
        if (const auto* text = std::get_if<TextItem>(&item); text && !text->font.isVertical())
            out.append({text->text, anchorOf(*text)});
    return out;
}

struct Offsets {
    double recipientX = 0, recipientY = 0, senderX = 0, senderY = 0;
};

// The sender is always the same temple; only withSender decides whether it is drawn.
AddressCardOptions options(const Offsets& offsets = {}, bool withSender = false, QStringList* read = nullptr)
{
    AddressCardOptions o;
    o.withSender = withSender;
    o.sender = {"浄土山　かすみ寺", "105-0011", "東京都港区芝公園4-2-8", "かすみビル１０３"};
    // offset logs every field it is asked for into read, when given, and QHash::value returns 0.0
    // for any unknown field.
    o.offset = [offsets, read](const QString& field) {
        if (read)
            *read << field;
        const QHash<QString, double> values {{"相手先郵便番号X", offsets.recipientX}, {"相手先郵便番号Y", offsets.recipientY},
                                             {"差出人郵便番号X", offsets.senderX}, {"差出人郵便番号Y", offsets.senderY}};
        return values.value(field);
    };
    return o;
}

// The row is name, postal code, then three address lines; the third is empty.
const QStringList row {"山田　太郎", "1234567", "東京都港区芝1-2-3", "2-15-3　ABCﾋﾞﾙ", ""};

void expectNear(QPointF actual, QPointF expected, const std::string& what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
}

} // namespace

TEST(AddressCard, OffsetsMoveTheRecipientCodeByWholeMillimetresHalvesToEven)
{
    const struct {
        double x, y;
        QPointF first;
    } cases[] {
        {1.5, -2.0, {44.0, 13.5}}, {0.5, 0.0, {42.0, 11.5}}, {2.5, 0.5, {44.0, 11.5}},
        {-1.5, 3.5, {40.0, 7.5}},  {-0.4, 1.6, {42.0, 9.5}}, {30.0, -30.0, {72.0, 41.5}}};
    for (const auto& c : cases) {
        const auto placed = digits(AddressCard(LayoutOf(AddressStock::Postcard), row, options({c.x, c.y})));
        ASSERT_EQ(placed.size(), 7);
        const std::string what = "X " + std::to_string(c.x) + ", Y " + std::to_string(c.y);
        expectNear(placed[0].second, c.first, what);
        // The seventh digit lies six 7 mm pitches, 42 mm, to the right of the first.
        expectNear(placed[6].second, c.first + QPointF(42.0, 0), what);
    }
}

TEST(AddressCard, EveryCharacterOfTheCodeIsOneDigitAtTheLayoutsPitch)
{
    // Codes of six and eight characters each give exactly that many digits, so the count is not
    // fixed at seven.
    for (const QString& code : {QString("123456"), QString("12345678")}) {
        for (AddressStock stock : {AddressStock::Postcard, AddressStock::Naga3, AddressStock::Naga4}) {
            QStringList r = row;
            r[1] = code;
            const auto placed = digits(AddressCard(LayoutOf(stock), r, options()));
            ASSERT_EQ(placed.size(), code.size());
            // recipientCode divided by 10 is where the first digit is expected.
            const QPointF first = QPointF(LayoutOf(stock).recipientCode) / 10;
            for (int k = 0; k < code.size(); ++k) {
                EXPECT_EQ(placed[k].first, code.mid(k, 1));
                expectNear(placed[k].second, first + QPointF(7.0 * k, 0), code.toStdString());
            }
        }
    }
    QStringList noCode = row;
    noCode[1].clear();
    // An empty code draws no digits at all.
    EXPECT_TRUE(digits(AddressCard(LayoutOf(AddressStock::Postcard), noCode, options())).isEmpty());
}

TEST(AddressCard, EachLayoutPlacesAddressesAndNameWithItsHonorific)
{
    const struct {
        AddressStock stock;
        QString name;
        QPointF address1, address2, nameAt;
    } cases[] {
        {AddressStock::Postcard, "山田　太郎 様", {85.0, 30.0}, {76.0, 40.0}, {52.0, 40.0}},
        {AddressStock::Naga3, "山田　太郎  様", {105.0, 60.0}, {96.0, 75.0}, {66.0, 70.0}},
        {AddressStock::Naga4, "山田　太郎  様", {77.0, 50.0}, {69.0, 65.0}, {44.0, 60.0}}};
    for (const auto& c : cases) {
        const ReportPage page = AddressCard(LayoutOf(c.stock), row, options());
        const TextItem* name = FindText(page, c.name);
        const TextItem* first = FindText(page, "東京都港区芝一の二の三");
        const TextItem* second = FindText(page, "二の一五の三　ＡＢＣﾋﾞﾙ");
        ASSERT_TRUE(name && first && second) << Texts(page).join('|').toStdString();
        expectNear(anchorOf(*name), c.nameAt, c.name.toStdString());
        expectNear(anchorOf(*first), c.address1, "住所1");
        expectNear(anchorOf(*second), c.address2, "住所2");
        EXPECT_EQ(name->font.face, "@ＭＳ 明朝");
        // An empty 住所3 is skipped.
        EXPECT_EQ(Texts(page).size(), 7 + 3);
    }
}

TEST(AddressCard, AnAddressCellIsReadWithIdeographicSpacesAndDrawnInKanji)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath("Hagakisakusei.csv");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The second row has a quoted cell holding a comma and doubled quotes, followed by four empty
    // cells.
    file.write(Cp932::encode("山田　太郎,1234567,東京都,\"2-15-3 ABCﾋﾞﾙ\",\r\n\"A, \"\"B\"\"\",,,,\r\n").bytes);
    file.close();
    const QVector<QStringList> rows = ReadHandOverFile(csv);
    ASSERT_EQ(rows.size(), 2);
    // An ASCII space inside a cell comes back as an ideographic space.
    EXPECT_EQ(rows[0][3], "2-15-3　ABCﾋﾞﾙ");
    // Unquoting keeps the comma and single quotes, the space again becomes ideographic, and the
    // trailing empty cell still counts, giving five cells.
    EXPECT_EQ(rows[1], QStringList({"A,　\"B\"", "", "", "", ""}));
    const ReportPage page = AddressCard(LayoutOf(AddressStock::Postcard), rows[0], options());
    const TextItem* second = FindText(page, "二の一五の三　ＡＢＣﾋﾞﾙ");
    ASSERT_TRUE(second) << Texts(page).join('|').toStdString();
    expectNear(anchorOf(*second), {76.0, 40.0}, "住所2");
}

TEST(AddressCard, TheSenderIsDrawnOnlyWhenAskedForAndOnlyThenAreItsOffsetsRead)
{
    QStringList read;
    const ReportPage without = AddressCard(LayoutOf(AddressStock::Postcard), row, options({0, 0, 5, 5}, false, &read));
    // Without the sender only the recipient offsets are read, and no temple text is drawn.
    EXPECT_EQ(read, QStringList({"相手先郵便番号X", "相手先郵便番号Y"}));
    for (const QString& text : Texts(without))
        EXPECT_FALSE(text.contains("かすみ") || text.contains("芝公園")) << text.toStdString();
    EXPECT_EQ(digits(without).size(), 7);

    read.clear();
    const ReportPage with = AddressCard(LayoutOf(AddressStock::Naga3), row, options({0, 0, 1.5, -0.5}, true, &read));
    EXPECT_TRUE(read.contains("差出人郵便番号X") && read.contains("差出人郵便番号Y"));
    const struct {
        QString text;
        QPointF at;
    } temple[] {{"東京都港区芝公園四の二の八", {30.0, 160.0}},
                {"かすみビル一〇三", {25.0, 172.0}},
                {"浄土山　かすみ寺", {18.0, 165.0}}};
    for (const auto& t : temple) {
        const TextItem* item = FindText(with, t.text);
        ASSERT_TRUE(item) << t.text.toStdString();
        expectNear(anchorOf(*item), t.at, t.text.toStdString());
    }
    // The sender's digits come after the seven recipient digits.
    const auto sender = digits(with).mid(7);
    ASSERT_EQ(sender.size(), 7);
    EXPECT_EQ(sender[0].first, "1");
    // X offset 1.5 rounds to 2 and Y offset -0.5 rounds to 0; the seventh digit lies six 4 mm
    // pitches, 24 mm, further on.
    expectNear(sender[0].second, {4.7 + 2.0, 152.5 - 0.0}, "sender code");
    expectNear(sender[6].second, {4.7 + 2.0 + 24.0, 152.5}, "sender code");
}

TEST(AddressCard, OnlyThePreviewShowsTheOutline)
{
    const struct {
        AddressStock stock;
        int rects;
        int lines;
    } cases[] {{AddressStock::Postcard, 2, 0}, {AddressStock::Naga3, 1, 3}, {AddressStock::Naga4, 1, 3}};
    for (const auto& c : cases) {
        for (CardTarget target : {CardTarget::Preview, CardTarget::Printer}) {
            AddressCardOptions o = options();
            o.target = target;
            int rects = 0, lines = 0;
            const ReportPage card = AddressCard(LayoutOf(c.stock), row, o);
            for (const ReportItem& item : card.items()) {
                rects += std::holds_alternative<RectItem>(item);
                lines += std::holds_alternative<LineItem>(item);
            }
            const bool preview = target == CardTarget::Preview;
            EXPECT_EQ(rects, preview ? c.rects : 0);
            EXPECT_EQ(lines, preview ? c.lines : 0);
        }
    }
}

TEST(AddressCard, LongestFieldsStayOnTheCardAndOffEachOther)
{
    // Address digits become as many full-width kanji; the temple's address is digits too. (The
    // offsets move the codes as far as the user asks, off the card too, so they stay at 0 here.)
    const QStringList longest {LongestText(16), "1234567", LongestText(30, true), LongestText(30, true),
                               LongestText(30, true)};
    AddressCardOptions o = options({}, true);
    o.sender = {LongestText(30), "105-0011", LongestText(30, true), LongestText(30, true)};
    for (AddressStock stock : {AddressStock::Postcard, AddressStock::Naga3, AddressStock::Naga4})
        ExpectNothingLostOrOverlapping(AddressCard(LayoutOf(stock), longest, o), QString::number(int(stock)));
}

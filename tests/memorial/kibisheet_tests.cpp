/*
 * Checks FillKibiSheet's page: which texts it places and where, in millimetres, for a fixed temple
 * and set of terms. With the temple shown, the A4 layout hangs from a top of 18 mm and the B5 one
 * from 9 mm, so expected places are written as that top plus an offset. The column helper reads
 * one vertical column of texts by its left edge.
 */
#include "dberror.h"
#include "kibisheet.h"
#include "memorialfixture.h"

namespace {

// The print flag is on; the temple name, the address and the phone number are the values the
// temple block tests look for.
const TempleProfile temple {true, "浄土山　かすみ寺", "東京都港区芝公園4-2-8", "", "03-1234-5678", ""};

// Defaults are the usual terms; a test passes others to see captions and the death suffix follow
// them.
Terms terms(const QString& name = "戒名", const QString& age = "享年", const QString& died = "歿")
{
    Terms t;
    t.S戒名 = name;
    t.S享年 = age;
    t.S歿日 = died;
    return t;
}

KibiSheetInputs person(const QDate& died, KibiMethod method = KibiMethod::Day)
{
    // Age "87", a lay name, a name, and a reading in half-width kana, with no title; only the
    // method varies.
    return {died, "87", "山田　太郎", "釋浄髙居士", "ｼｬｸｼﾞｮｳｺｳ", KibiTitle::None, method};
}

// The texts at a left edge, top to bottom.
QStringList column(const ReportPage& page, double leftMm)
{
    // A tolerance of 0.05 mm absorbs floating error in the placed edges; stable_sort keeps page
    // order for texts at the same top.
    QList<const TextItem*> found;
    for (const ReportItem& item : page.items())
        if (const auto* t = std::get_if<TextItem>(&item); t && std::abs(t->boxMm.left() - leftMm) < 0.05)
            found << t;
    std::stable_sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->boxMm.top() < b->boxMm.top(); });
    QStringList texts;
    for (const TextItem* t : found)
        texts << t->text;
    return texts;
}

} // namespace

TEST(KibiSheet, EightDaysOrTheirEvesInEraText)
{
    const ReportPage day = FillKibiSheet(PaperSize::A4, person(QDate(2023, 4, 1)), temple, terms());
    // Day labels sit at 46 mm. The dates are the centred texts, in era form with full-width spaces
    // padding the year, month and day to fixed widths.
    EXPECT_EQ(column(day, 46.0), QStringList({"初七日", "二七日", "三七日", "四七日", "五七日", "六七日", "四十九日", "百ヶ日"}));
    QStringList dates;
    for (const char* md : {"　　四月　　七日", "　　四月　十四日", "　　四月二十一日", "　　四月二十八日", "　　五月　　五日",
                           "　　五月　十二日", "　　五月　十九日", "　　七月　　九日"})
        dates << "令和 　　五年" + QString::fromUtf8(md);
    QStringList shown;
    for (const ReportItem& item : day.items())
        if (const auto* t = std::get_if<TextItem>(&item); t && t->align == Align::Center)
            shown << t->text;
    EXPECT_EQ(shown, dates);
    EXPECT_AT(day, dates[0], 107.4, 18 + 63.5);
    // Rows step 21.17 mm, so the eighth date sits at 18 + 63.5 + 148.19 ≈ 229.69 mm.
    EXPECT_AT(day, dates[7], 107.4, 18 + 63.5 + 7 * 21.17);
    EXPECT_AT(day, "令和 　　五年　　四月　　一日 歿", 43.9, 42.3);

    // The eve method moves each date one day earlier, to 04-06, in the same place.
    const ReportPage eve = FillKibiSheet(PaperSize::A4, person(QDate(2023, 4, 1), KibiMethod::Eve), temple, terms());
    EXPECT_AT(eve, "令和 　　五年　　四月　　六日", 107.4, 18 + 63.5);

    const ReportPage both = FillKibiSheet(PaperSize::A4, person(QDate(2023, 4, 1), KibiMethod::Both), temple, terms());
    // With both, the day date moves up to 59.3 and the eve date, as month and day only, goes at x
    // 139.6 and 67.7, below it.
    EXPECT_AT(both, dates[0], 107.4, 18 + 59.3);
    EXPECT_AT(both, "　　四月　　六日", 139.6, 18 + 67.7);
    EXPECT_AT(both, "　　七月　　八日", 139.6, 18 + 67.7 + 7 * 21.17);
}

TEST(KibiSheet, EraChangeAndLeapDay)
{
    // 2019-04-28 still prints as 平成 三十一年, while 初七日 on 05-04 is 令和 一年, not 元年. The death suffix
    // follows the S歿日 term, here 寂.
    ReportPage page = FillKibiSheet(PaperSize::A4, person(QDate(2019, 4, 28)), temple, terms("戒名", "享年", "寂"));
    EXPECT_TRUE(FindText(page, "平成 三十一年　　四月二十八日 寂"));
    EXPECT_AT(page, "令和 　　一年　　五月　　四日", 107.4, 18 + 63.5);
    page = FillKibiSheet(PaperSize::A4, person(QDate(2024, 2, 25)), temple, terms());
    EXPECT_AT(page, "令和 　　六年　　三月　　二日", 107.4, 18 + 63.5);
}

TEST(KibiSheet, AgesAsTypedOrBlank)
{
    const std::pair<QString, QString> cases[] {
        {"", "　　歳"}, {"0", "歳"}, {"5", "五歳"}, {"99", "九十九歳"}, {"100", "百歳"}, {"105", "百五歳"}, {"999", "九百九十九歳"}, {"1000", ""}};
    for (const auto& [typed, printed] : cases) {
        KibiSheetInputs in = person(QDate(2023, 4, 1));
        in.age = typed;
        const ReportPage page = FillKibiSheet(PaperSize::A4, in, temple, terms("戒名", "行年"));
        EXPECT_EQ(column(page, 139.1), printed.isEmpty() ? QStringList() : QStringList {printed}) << qPrintable(typed);
        EXPECT_AT(page, "行年", 126.4, 42.3);
    }
    KibiSheetInputs in = person(QDate(2023, 4, 1));
    // An age that is not an integer throws a DbError quoting it.
    in.age = "8a";
    try {
        FillKibiSheet(PaperSize::A4, in, temple, terms());
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), "'8a' は整数ではありません");
    }
}

TEST(KibiSheet, TitlesNamesAndTheLayNameAloneInTheNamesPlace)
{
    KibiSheetInputs in = person(QDate(2023, 4, 1));
    const std::pair<KibiTitle, QString> titles[] {
        {KibiTitle::Kibi, "忌　日　表"}, {KibiTitle::Houyoubi, "法 要 日 表"}, {KibiTitle::Chuuin, "中 陰 逮 夜 表"}};
    for (const auto& [title, text] : titles) {
        in.title = title;
        // Each title is centred at 73.5 mm, 20.1 mm down.
        EXPECT_AT(FillKibiSheet(PaperSize::A4, in, temple, terms()), text, 73.5, 20.1);
    }
    in.title = KibiTitle::None;
    ReportPage page = FillKibiSheet(PaperSize::A4, in, temple, terms("法名"));
    for (const auto& [title, text] : titles)
        EXPECT_FALSE(FindText(page, text));
    // The caption is the term spaced out with a full-width space. The half-width katakana reading
    // prints in hiragana, 4 mm above the name.
    EXPECT_AT(page, "法　名", 52.3, 18 + 37.3);
    EXPECT_AT(page, "釋浄髙居士", 73.2, 18 + 36.0);
    EXPECT_AT(page, "しゃくじょうこう", 74.0, 18 + 32.0);
    EXPECT_AT(page, "俗　名", 52.3, 18 + 46.8);
    EXPECT_EQ(FindText(page, "山田　太郎")->font.pointSize, 17);

    // With no name or reading the caption goes, the lay name rises to 38.6 and grows from 17 to 21
    // points.
    in.name.clear();
    in.reading.clear();
    page = FillKibiSheet(PaperSize::A4, in, temple, terms());
    EXPECT_FALSE(FindText(page, "戒　名"));
    EXPECT_AT(page, "俗　名", 52.3, 18 + 40.2);
    EXPECT_AT(page, "山田　太郎", 73.5, 18 + 38.6);
    EXPECT_EQ(FindText(page, "山田　太郎")->font.pointSize, 21);
}

TEST(KibiSheet, WithoutTheTempleTheSheetSitsLower)
{
    const KibiSheetInputs in = person(QDate(2023, 4, 1));
    const std::tuple<PaperSize, double, double> cases[] {{PaperSize::A4, 18, 30}, {PaperSize::B5, 9, 18}};
    // Hiding the temple lowers the sheet from 18 to 30 mm on A4 and from 9 to 18 mm on B5, a 12 or
    // 9 mm drop.
    for (const auto& [size, withTemple, without] : cases) {
        const ReportPage on = FillKibiSheet(size, in, temple, terms());
        TempleProfile off = temple;
        off.print = false;
        const ReportPage offPage = FillKibiSheet(size, in, off, terms());
        EXPECT_NEAR(PlaceOf(offPage, "初七日").y() - PlaceOf(on, "初七日").y(), without - withTemple, 1e-9);
        EXPECT_TRUE(FindText(on, "浄土山　かすみ寺"));
        EXPECT_FALSE(FindText(offPage, "浄土山　かすみ寺"));
    }
}

TEST(KibiSheet, TempleBlockAndB5Anchors)
{
    ReportPage page = FillKibiSheet(PaperSize::A4, person(QDate(2023, 4, 1)), temple, terms());
    EXPECT_AT(page, "浄土山　かすみ寺", 75.6, 18 + 233.9);
    // The address digits become kanji, with each hyphen turned into の. The phone digits become
    // kanji but keep their hyphens.
    EXPECT_AT(page, "東京都港区芝公園四の二の八", 115.8, 18 + 243.4);
    EXPECT_AT(page, "ＴＥＬ", 115.8, 18 + 247.7);
    EXPECT_AT(page, "〇三-一二三四-五六七八", 130.7, 18 + 247.7);

    page = FillKibiSheet(PaperSize::B5, person(QDate(2023, 4, 1)), temple, terms());
    // B5 is 182 by 257 mm; rows step 20.6 mm there, and the lay name prints at 16 points.
    EXPECT_EQ(page.sizeMm(), QSizeF(182, 257));
    EXPECT_AT(page, "初七日", 31.2, 9 + 48.4);
    EXPECT_AT(page, "百ヶ日", 31.2, 9 + 48.4 + 7 * 20.6);
    EXPECT_AT(page, "令和 　　五年　　四月　　七日", 86.2, 9 + 50.8);
    EXPECT_AT(page, "山田　太郎", 58.5, 9 + 35.2);
    EXPECT_EQ(FindText(page, "山田　太郎")->font.pointSize, 16);
    EXPECT_AT(page, "浄土山　かすみ寺", 48.1, 9 + 212.7);
    EXPECT_AT(page, "東京都港区芝公園四の二の八", 88.3, 9 + 222.2);
    EXPECT_AT(page, "ＴＥＬ", 88.3, 9 + 226.4);
    EXPECT_AT(page, "〇三-一二三四-五六七八", 103.2, 9 + 226.4);
    // The first RectItem is taken as the sheet frame.
    const auto frame = std::find_if(page.items().begin(), page.items().end(),
                                    [](const ReportItem& i) { return std::holds_alternative<RectItem>(i); });
    ASSERT_NE(frame, page.items().end());
    EXPECT_EQ(std::get<RectItem>(*frame).rectMm.topLeft(), QPointF(20.6, 9 + 12.7));
}

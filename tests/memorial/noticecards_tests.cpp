// The notice postcards' pictures: every drawing row at its place, face and size, and the rows
// a card leaves out.
#include "facetable.h"
#include "noticecards.h"
#include "reporttest.h"

#include <gtest/gtest.h>

namespace {

// The expected placement of one drawn text. expectDrawn finds the item by this text, then compares
// its column's right and top edges and its font's cell height with these values.
struct Drawn {
    QString text;
    double x, y;     // the column's top-right corner, mm
    double cellMm;   // V(h)
};

// When the text is missing, ASSERT_TRUE leaves only this helper, so a caller's loop goes on
// checking the remaining rows. Every text must flow as a vertical column in the one face checked
// below.
void expectDrawn(const ReportPage& card, const Drawn& d)
{
    const TextItem* item = FindText(card, d.text);
    ASSERT_TRUE(item) << "not drawn: " << d.text.toStdString();
    EXPECT_EQ(item->flow, TextFlow::Column) << d.text.toStdString();
    EXPECT_NEAR(item->boxMm.right(), d.x, 1e-9) << d.text.toStdString();
    EXPECT_NEAR(item->boxMm.top(), d.y, 1e-9) << d.text.toStdString();
    // The cell height is worked out from the font, not from the layout box, and gets a looser
    // tolerance (1e-6) than the box edges (1e-9).
    EXPECT_NEAR(CellHeightMm(item->font), d.cellMm, 1e-6) << d.text.toStdString();
    EXPECT_EQ(item->font.face, "@HG正楷書体-PRO") << d.text.toStdString();
}

// The tests replace four cells: 2 is the lay name, 5 the age, 6 the relation and 8 the date of
// death. "2021/06/10" in cell 8 is drawn as 令和 三年 六月 十日, and "80" in cell 5 as 八十歳.
const QStringList anniversaryRow {"山田　一郎", "釋浄髙居士", "山田　太郎", "三回忌", "令和　03年06月10日", "80",
                                  "山田一郎さんの長男", "2023/06/10", "2021/06/10"};

// With year 2023 the heading reads 令和 五年, and the digit in "第2回" is drawn in kanji as 第二回.
// nameTerm and ageTerm are drawn as the two labels 法名 and 行年.
AnniversaryCardOptions anniversaryOptions()
{
    AnniversaryCardOptions o;
    o.faceChoice = 2;
    o.year = 2023;
    o.nameTerm = "法名";
    o.ageTerm = "行年";
    o.wording = {"第2回 法要のご案内", "前一", "前二", "前三", "後一", "後二"};
    return o;
}

// Builds the head's name followed by six pairs of dharma name and lay name, thirteen cells in all.
// Both cells of a pair are left empty past the member count, and the third lay name is 不明.
QStringList perpetualRow(int members)
{
    const QStringList names {"釋浄髙居士", "釋尼妙蓮", "釋教信", "釋尼慈光", "釋善導", "釋法然"};
    const QStringList layNames {"山田　太郎", "山田　ハナ", "不明", "山田　キヨ", "山田　源蔵", "山田　権兵衛"};
    QStringList row {"山田　一郎"};
    for (int k = 0; k < 6; ++k)
        row << (k < members ? names[k] : QString()) << (k < members ? layNames[k] : QString());
    return row;
}

PerpetualCardOptions perpetualOptions()
{
    PerpetualCardOptions o;
    o.faceChoice = 2;
    o.wording = {"永代経法要のご案内", "一行", "二行", "三行", "四行", "五行", "六行", "七行"};
    return o;
}

} // namespace

TEST(AnniversaryCard, EveryRowOfTheDrawingAtItsPlaceInTheChosenFace)
{
    const ReportPage card = AnniversaryCard(anniversaryRow, anniversaryOptions());
    EXPECT_EQ(card.sizeMm(), QSizeF(100, 148));
    // Labels are 3.5 mm cells and values 4.0 or 6.5. The three front wording lines step left by
    // 5.5 mm from 80.0, and the two closing lines sit at 18.5 and 13.0.
    const Drawn rows[] {
        {"法名", 47.9, 17.0, 3.5},
        {"俗名", 38.4, 17.0, 3.5},
        {"続柄", 38.4, 67.0, 3.5},
        {"ご命日", 29.4, 17.0, 3.5},
        {"行年", 29.4, 96.0, 3.5},
        {"令和 　　五年", 92.0, 17.0, 6.5},
        {"第二回 法要のご案内", 92.0, 65.0, 6.5},
        {"前一", 80.0, 12.0, 4.0},
        {"前二", 74.5, 12.0, 4.0},
        {"前三", 69.0, 12.0, 4.0},
        {"後一", 18.5, 12.0, 3.5},
        {"後二", 13.0, 12.0, 3.5},
        {"三回忌", 59.5, 17.0, 6.5},
        {"釋浄髙居士", 49.5, 27.0, 6.5},
        {"山田　太郎  様", 38.5, 27.0, 4.0},
        {"山田一郎さんの長男", 38.5, 77.0, 4.0},
        {"令和 　　三年　　六月　十　日", 29.5, 31.0, 4.0},
        {"八十歳", 29.5, 106.0, 4.0}};
    for (const Drawn& d : rows)
        expectDrawn(card, d);
    // Equal counts prove the card draws nothing beyond these eighteen texts.
    EXPECT_EQ(Texts(card).size(), std::size(rows));
}

TEST(AnniversaryCard, RowsLeftOutByTheChoicesAndTheCells)
{
    const struct {
        const char* what;
        int cell;             // -1: the choice of " 続柄の表示 "
        QString value;
        QStringList absent;   // texts of the full card not drawn
    } cases[] {
        {"続柄 off", -1, {}, {"続柄", "山田一郎さんの長男"}},
        {"no relation", 6, "", {"続柄"}},
        {"unknown lay name", 2, "不明", {"山田　太郎  様", "不明  様"}},
        {"no lay name", 2, "", {"山田　太郎  様", "  様"}},
        {"no date of death", 8, "", {"令和 　　三年　　六月　十　日"}},
        {"malformed date", 8, "2021/13/40", {"令和 　　三年　　六月　十　日"}},
    };
    // Each case starts from the full row and options, so only its one change can remove texts.
    for (const auto& c : cases) {
        QStringList row = anniversaryRow;
        AnniversaryCardOptions o = anniversaryOptions();
        if (c.cell < 0)
            o.withRelation = false;
        else
            row[c.cell] = c.value;
        const QStringList texts = Texts(AnniversaryCard(row, o));
        for (const QString& gone : c.absent)
            EXPECT_FALSE(texts.contains(gone)) << c.what << ": " << gone.toStdString();
        // The date label stays even when the date under it is missing or unreadable.
        EXPECT_TRUE(texts.contains("ご命日")) << c.what;
    }
}

// CardAge spells the ages listed here from 0 to 105 in kanji and returns empty for 999, 1000, -1,
// an empty cell and kanji input. An empty age drops exactly one text from the card, 18 to 17.
TEST(AnniversaryCard, AgesAndTheYearHeading)
{
    const std::pair<QString, QString> ages[] {{"0", "零歳"},    {"15", "十五歳"}, {"100", "百歳"}, {"105", "百五歳"},
                                              {"999", ""},      {"1000", ""},     {"-1", ""},     {"", ""},
                                              {"八十", ""}};
    for (const auto& [cell, age] : ages) {
        EXPECT_EQ(CardAge(cell), age) << cell.toStdString();
        QStringList row = anniversaryRow;
        row[5] = cell;
        const ReportPage card = AnniversaryCard(row, anniversaryOptions());
        // For an empty age this checks that no empty text is drawn at all.
        EXPECT_EQ(FindText(card, age) != nullptr, !age.isEmpty()) << cell.toStdString();
        EXPECT_EQ(Texts(card).size(), age.isEmpty() ? 17 : 18) << cell.toStdString();
    }
    // 2019 already heads as 令和 一年 and 2018 as 平成 三十年. A one-kanji number is preceded by two
    // ideographic spaces and a two-kanji number followed by one, so both headings keep the same
    // width.
    const std::pair<int, QString> years[] {{2019, "令和 　　一年"}, {2018, "平成 三十　年"}};
    for (const auto& [year, heading] : years) {
        AnniversaryCardOptions o = anniversaryOptions();
        o.year = year;
        expectDrawn(AnniversaryCard(anniversaryRow, o), {heading, 92.0, 17.0, 6.5});
    }
}

TEST(PerpetualCard, TheNoticeAndSixMembersInColumns)
{
    const ReportPage card = PerpetualCard(perpetualRow(6), perpetualOptions());
    // The title and the seven wording lines step left by 5.5 mm from 80.0. The six members step
    // left by 5.5 mm from 36.0, each with its dharma name at top 16 and its lay name, framed by 俗名
    // and 様, at top 83.
    QList<Drawn> rows {{"記", 41.5, 60.0, 4.0}, {"永代経法要のご案内", 92.0, 33.0, 6.5}};
    const double lineX[] {80.0, 74.5, 69.0, 63.5, 58.0, 52.5, 47.0};
    const QStringList lines {"一行", "二行", "三行", "四行", "五行", "六行", "七行"};
    for (int i = 0; i < 7; ++i)
        rows.append({lines[i], lineX[i], 12.0, 4.0});
    const QStringList names {"釋浄髙居士", "釋尼妙蓮", "釋教信", "釋尼慈光", "釋善導", "釋法然"};
    const QStringList layNames {"俗名   山田　太郎  様", "俗名   山田　ハナ  様", "", "俗名   山田　キヨ  様",
                                "俗名   山田　源蔵  様", "俗名   山田　権兵衛  様"};
    const double memberX[] {36.0, 30.5, 25.0, 19.5, 14.0, 8.5};
    for (int k = 0; k < 6; ++k) {
        rows.append({names[k], memberX[k], 16.0, 4.0});
        // The third member's lay name is 不明, so it has no expected text, matching the card.
        if (!layNames[k].isEmpty())
            rows.append({layNames[k], memberX[k], 83.0, 4.0});
    }
    for (const Drawn& d : rows)
        expectDrawn(card, d);
    EXPECT_EQ(Texts(card).size(), rows.size());   // the 不明 member's lay name is not drawn
}

TEST(PerpetualCard, WithoutHonorificAndWithoutEmptySlots)
{
    // Turning withHonorific off drops the trailing 様 from each lay name. perpetualRow(2) leaves
    // four member slots empty.
    PerpetualCardOptions o = perpetualOptions();
    o.withHonorific = false;
    const QStringList texts = Texts(PerpetualCard(perpetualRow(2), o));
    EXPECT_TRUE(texts.contains("俗名   山田　太郎"));
    EXPECT_TRUE(texts.contains("俗名   山田　ハナ"));
    // Two members, nine texts of the notice: nothing for the four empty places.
    EXPECT_EQ(texts.size(), 9 + 4);
    // An empty slot draws not even the bare 俗名 prefix.
    EXPECT_FALSE(texts.contains("俗名   "));
}

/*
 * Builds three sample documents from fixed coordinates. The notice page is laid out in millimetres
 * through ReportItems; the postcard is drawn through CardCanvas in its own units; the list is
 * produced by BandReport from header, detail and footer bands. The notice page reuses one slot
 * layout by moving the page origin for each entry, then restores the base origin for the closing
 * block. Each postcard text is set in a vertical face chosen by faceChoice. The list registers
 * page header and footer callbacks, then adds one group per region with its detail rows and a
 * count footer before finish builds the document.
 */
#include "samplepages.h"

#include "bandreport.h"
#include "cardcanvas.h"
#include "facetable.h"
#include "kanjitext.h"

namespace {

// Face names beginning with "@" select the sideways vertical forms described for TextFlow::Line.
const QString mincho = QStringLiteral("@ＭＳ 明朝");
const QString gothic = QStringLiteral("@ＭＳ ゴシック");
const QString brush = QStringLiteral("@HG正楷書体-PRO");

} // namespace

ReportPage SampleNoticePage()
{
    ReportPage page(Paper::A4Mm);
    // This 10 mm offset applies to every coordinate below until the origin moves again.
    page.setOriginMm({10, 10});
    page.addText({50.8, 23.3, 86.0, 10.1}, QStringLiteral("御年回忌のお知らせ"), {mincho, 26, true});
    page.addText({29.6, 42.3, 27.3, 4.8}, DateToKanji(QStringLiteral("令和 05年")), {mincho, 13});
    page.addText({42.3, 49.7, 103.7, 4.8}, QStringLiteral("合掌　左記の通り、御家族様の年回忌が参ります。"), {mincho, 13});
    page.addText({42.3, 56.1, 103.7, 4.8}, QStringLiteral("「ご法事」等をお考えの方は、お早めにご相談ください。"),
                 {mincho, 13});
    // The frame is 148.4 mm tall, and the lines below divide it into seven rows 21.17 mm apart,
    // about 148.4 / 7.
    page.addRect({23.3, 69.8, 142.1, 148.4}, Pen {0.6, Qt::DashDotDotLine});
    const double slot = 21.17;
    // k runs from 1 to 6, giving the six inner dividers; the frame supplies the outer edges.
    for (int k = 1; k < 7; ++k)
        page.addLine({23.3, 69.8 + slot * k}, {23.3 + 142.1, 69.8 + slot * k}, Pen {0.6});
    struct Slot { const char* anniversary; const char* name; const char* layName; const char* died; const char* age; };
    const Slot entries[] {
        {"三回忌", "釋浄髙居士", "山田　太郎", "令和 03年03月07日", "八十七歳"},
        {"七回忌", "釋尼妙蓮", "山田　ハナ", "平成 31年04月28日", "百五歳"},
        {"十三回忌", "釋教信", "山田　ジョー", "平成 23年12月31日", "九十九歳"},
    };
    // Only the first three of the seven rows are filled.
    for (int k = 0; k < 3; ++k) {
        const Slot& s = entries[k];
        // Every entry uses the same coordinates, with the origin one slot lower per entry, so
        // entry 2 sits 42.34 mm below entry 0.
        page.setOriginMm({10, 10 + slot * k});
        page.addText({27.5, 78.6, 21.4, 4.5}, QString::fromUtf8(s.anniversary), {gothic, 12, true});
        page.addText({55.0, 73.3, 10, 4.2}, QStringLiteral("法名"), {mincho, 11});
        page.addText({65.6, 73.3, 59.8, 4.2}, QString::fromUtf8(s.name), {mincho, 11});
        page.addText({55.0, 79.4, 10, 4.2}, QStringLiteral("俗名"), {mincho, 11});
        page.addText({65.6, 79.4, 32.0, 4.2}, QString::fromUtf8(s.layName), {mincho, 11});
        page.addText({55.0, 85.5, 10, 4.2}, QStringLiteral("命日"), {mincho, 11});
        page.addText({65.6, 85.5, 51.9, 4.2}, DateToKanji(QString::fromUtf8(s.died)), {mincho, 11});
        page.addText({127.0, 85.5, 10, 4.2}, QStringLiteral("行年"), {mincho, 11});
        page.addText({137.6, 85.5, 12.2, 4.2}, QString::fromUtf8(s.age), {mincho, 11});
    }
    // Restores the base origin; without it the closing block would sit two slots lower.
    page.setOriginMm({10, 10});
    page.addText({50.8, 227.5, 111.4, 7.4}, QStringLiteral("浄土山　かすみ寺"), {mincho, 20, true});
    page.addText({91.0, 239.2, 59.8, 4.2}, AddressToKanji(QStringLiteral("東京都港区芝公園4-2-8")), {mincho, 11});
    page.addText({91.0, 243.4, 59.8, 4.2}, QStringLiteral("　　　") + AddressToKanji(QStringLiteral("かすみビル１０３")),
                 {mincho, 11});
    page.addText({91.0, 247.7, 14, 4.2}, QStringLiteral("ＴＥＬ"), {mincho, 11});
    page.addText({105.8, 247.7, 40, 4.2}, PhoneToKanji(QStringLiteral("(03)1234-5678")), {mincho, 11});
    return page;
}

ReportPage SamplePostcard(int faceChoice)
{
    CardCanvas card(Paper::PostcardMm);
    // The white rectangle spans 0 to 1000 by 0 to 1480 canvas units, the card's 100 by 148 mm
    // proportions.
    card.rectangle(0, 0, 1000, 1480, Qt::white);
    // Applies AlnumToZenkaku and then AddressToKanji to a UTF-8 literal.
    const auto converted = [](const char* t) { return AddressToKanji(AlnumToZenkaku(QString::fromUtf8(t))); };
    // Each height goes to SetVerticalFont, and each x and y go to textOut.
    const struct { int height; int x; int y; QString text; } texts[] {
        {35, 479, 170, QStringLiteral("法名")},
        {35, 384, 170, QStringLiteral("俗名")},
        {35, 384, 670, QStringLiteral("続柄")},
        {35, 294, 170, QStringLiteral("ご命日")},
        {35, 294, 960, QStringLiteral("行年")},
        {65, 920, 170, DateToKanji(QStringLiteral("令和 05年"))},
        {65, 920, 650, QStringLiteral("年回忌のご案内")},
        {40, 800, 120, QStringLiteral("拝啓　時下ますますご清祥のこととお慶び申し上げます。")},
        {40, 745, 120, QStringLiteral("さて、梅の蕾も綻ぶ頃、下記の通り年回忌を迎えられます。")},
        {40, 690, 120, QStringLiteral("「ご法事」のご予定をお早めにお知らせください。")},
        {35, 185, 120, QStringLiteral("ホームページ・メールでもご相談を承ります。")},
        {35, 130, 120, QStringLiteral("合掌　ちょっと一言、キャッシュレス可")},
        {65, 595, 170, converted("三回忌")},
        {65, 495, 270, converted("釋浄髙居士（俗名）")},
        {40, 385, 270, converted("山田　太郎") + QStringLiteral("  様")},
        {40, 385, 770, converted("長男")},
        {40, 295, 310, DateToKanji(QStringLiteral("令和 03年03月07日"))},
        {40, 295, 1060, AgeToKanji(QStringLiteral("87歳"))},
    };
    for (const auto& t : texts) {
        // The font is set again for every text because the heights differ from entry to entry.
        SetVerticalFont(card, t.height, faceChoice);
        card.textOut(t.x, t.y, t.text);
    }
    return card.page();
}

ReportDocument SampleList()
{
    // QMarginsF takes left, top, right, bottom, so the left margin is 15 mm and the others are 10
    // mm.
    BandReport report(Paper::A4Mm, QMarginsF(15, 10, 10, 10));
    const ReportFont body {QStringLiteral("ＭＳ ゴシック"), 10};
    const ReportFont heading {QStringLiteral("ＭＳ Ｐゴシック"), 16, true};
    // The callbacks capture body and heading by reference, so those fonts must outlive any use of
    // the callbacks by report.
    report.setPageHeader(20, [&](Band& band, const PageContext& page) {
        band.addText({158.8, 0, 30, 5}, page.printDateText(), body);
        band.addText({0, 6, 185, 8}, QStringLiteral("檀  信  徒  名  簿"), heading, Align::Center);
        band.addLine({9.3, 17}, {9.3 + 168, 17}, Pen {0.3});
    });
    report.setPageFooter(8, [&](Band& band, const PageContext& page) {
        // A zero-width box leaves the page number unaligned, running from x = 88.9.
        band.addText({88.9, 2, 0, 5}, QStringLiteral("%1 / %2").arg(page.pageNumber).arg(page.pageCount), body);
    });
    const char* const regions[] {"東地区", "西地区", "南地区"};
    for (int g = 0; g < 3; ++g) {
        Band header(10);
        header.addText({10.6, 2, 100, 6}, QStringLiteral("地 域 名　") + QString::fromUtf8(regions[g]),
                       {QStringLiteral("ＭＳ ゴシック"), 12, true});
        report.addGroupHeader(header, true);
        // Group g has 12 + 8 * g rows: 12, 20 and 28.
        for (int i = 1; i <= 12 + 8 * g; ++i) {
            Band detail(13);
            // Numbers stay distinct across groups: group 1's rows run from 101 to 120.
            const int no = g * 100 + i;
            detail.addText({10.6, 1, 18, 4.5}, QStringLiteral("檀家番号"), body);
            detail.addText({29.6, 1, 20, 4.5}, QString::number(no), body, Align::Right);
            detail.addText({10.6, 5.5, 18, 4.5}, QStringLiteral("戸主氏名"), body);
            detail.addText({29.6, 5.5, 60, 4.5}, QStringLiteral("山田　太郎%1").arg(AlnumToZenkaku(QString::number(i))),
                           body);
            detail.addText({97.4, 1, 20, 4.5}, QStringLiteral("ＴＥＬ"), body);
            // The number is padded with zeros to four digits, so 5 becomes 0005 and 205 becomes
            // 0205.
            detail.addText({118.5, 1, 50, 4.5}, QStringLiteral("03-1234-%1").arg(no, 4, 10, QChar(u'0')), body);
            detail.addLine({9.3, 12.5}, {9.3 + 168, 12.5}, Pen {0.1});
            report.addDetail(detail);
        }
        Band footer(8);
        // The count repeats the row loop's bound, so the two must change together.
        footer.addText({97.4, 1, 70, 5}, QStringLiteral("%1 件").arg(12 + 8 * g), body, Align::Right);
        report.addGroupFooter(footer);
    }
    return report.finish(QStringLiteral("檀信徒名簿"));
}

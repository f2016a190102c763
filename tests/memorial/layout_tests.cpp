// Every text of the memorial sheets stays on its sheet and off the others, with the longest
// values the register's fields hold.
#include "kibisheet.h"
#include "memorialfixture.h"
#include "noticepage.h"
#include "renderer.h"

namespace {

struct Sheet {
    QString name;
    ReportPage page;
};

std::vector<Sheet> sheets()
{
    NoticeInputs notice = SampleNotice(
        7, {{}, "釋真行院釋浄雲大居士居士居", "山田　権兵衛門", "山田権兵衛門さんの曾孫の長女", QDate(2020, 12, 28), 105});
    // Half-width letters lie sideways in the vertical lines and take their own width.
    notice.temple.address1 = "1-2-3 Kasumi Heights Bldg 12F";
    KibiSheetInputs kibi {QDate(2023, 12, 28), "105", "山田　権兵衛門", "釋真行院釋浄雲大居士", "ｼｬｸｼﾝｷﾞｮｳｲﾝｼｬｸｼﾞｮｳｳﾝ",
                          KibiTitle::Chuuin, KibiMethod::Both};
    Terms terms;
    terms.S戒名 = "戒名";
    terms.S享年 = "享年";
    terms.S歿日 = "歿";
    std::vector<Sheet> out;
    for (PaperSize size : {PaperSize::A4, PaperSize::B5}) {
        const QString paper = size == PaperSize::A4 ? "A4" : "B5";
        out.push_back({"notice " + paper, FillNoticePage(size, notice)});
        for (KibiMethod method : {KibiMethod::Day, KibiMethod::Both}) {
            kibi.method = method;
            out.push_back({"kibi " + paper, FillKibiSheet(size, kibi, notice.temple, terms)});
        }
        KibiSheetInputs alone = kibi;
        alone.name.clear();
        out.push_back({"kibi without a name " + paper, FillKibiSheet(size, alone, notice.temple, terms)});
    }
    return out;
}

} // namespace

TEST(SheetLayout, TextsStayOnTheSheetAndOffEachOther)
{
    for (const Sheet& sheet : sheets()) {
        const QRectF paper(QPointF(), sheet.page.sizeMm());
        QList<TextPlacement> placed;
        QStringList texts;
        for (const ReportItem& item : sheet.page.items())
            if (const auto* text = std::get_if<TextItem>(&item); text && !text->text.trimmed().isEmpty()) {
                placed << PlaceText(*text);
                texts << text->text;
            }
        for (int i = 0; i < placed.size(); ++i) {
            EXPECT_TRUE(paper.contains(placed[i].boundsMm)) << qPrintable(sheet.name + ": " + texts[i]);
            for (int j = i + 1; j < placed.size(); ++j) {
                const QRectF both = placed[i].boundsMm.intersected(placed[j].boundsMm);
                EXPECT_LT(both.width() * both.height(), 0.5)
                    << qPrintable(sheet.name + ": " + texts[i] + " / " + texts[j]);
            }
        }
    }
}

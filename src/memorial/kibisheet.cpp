/*
 * Composes the seven-day memorial sheet on one ReportPage. The header holds the title, the death
 * line with the age, the reading, and the name and lay name (or the lay name alone when there is
 * no name). Below it a dashed frame is ruled into one row per memorial day, each with its name and
 * date. The temple block comes last. All positions come from the geometry of the paper size,
 * offset from an origin that depends on whether the temple is printed.
 */
#include "kibisheet.h"

#include "anniversaries.h"
#include "era.h"
#include "kanjitext.h"
#include "memorialtext.h"

namespace {

// Positions in millimetres from the printable area's top left, for a row the first row's.
struct KibiGeometry {
    double topWithTemple;
    double topWithout;
    QPointF title;
    QPointF deathLine;
    double ageCaptionX;
    double ageX;
    QPointF reading;
    double nameCaptionX;
    double nameCaptionY;
    QPointF name;
    double layCaptionY;
    QPointF layName;
    double layPt;
    double layCaptionYAlone;   // without a name the lay name takes its place
    double layYAlone;
    double layPtAlone;
    QRectF frame;
    double headerRuleY;
    double firstRowRuleY;
    double rowPitch;
    double columnRuleX;
    QPointF rowName;
    double dateX;
    double dateY;
    double bothDateY;
    QPointF eve;
    TempleBlockPlace temple;
};

// B5 has the A4 composition from the anchors it gives: header lines 15 mm left and 9 mm up,
// the frame as high as its eight rows.
const KibiGeometry& geometryOf(PaperSize size)
{
    // Aggregate initialisation follows the field order of KibiGeometry, so adding or moving a
    // field shifts every later value.
    static const KibiGeometry a4 {18, 30, {63.5, 2.1}, {33.9, 24.3}, 116.4, 129.1, {64.0, 32.0}, 42.3, 37.3,
                                  {63.2, 36.0}, 46.8, {63.5, 46.0}, 17, 40.2, 38.6, 21, {19.1, 19.1, 156.9, 206.1},
                                  55.0, 76.2, 21.17, 86.8, {36.0, 61.4}, 97.4, 63.5, 59.3, {129.6, 67.7},
                                  {{65.6, 233.9}, 105.8, 120.7, {243.4, 247.7, 251.9, 256.1}}};
    static const KibiGeometry b5 {9, 18, {48.5, 1.0}, {18.9, 15.3}, 101.4, 114.1, {49.0, 23.0}, 27.3, 28.3,
                                  {48.2, 27.0}, 35.7, {48.5, 35.2}, 16, 30.4, 29.4, 19, {10.6, 12.7, 144.2, 194.4},
                                  42.3, 63.0, 20.6, 65.6, {21.2, 48.4}, 76.2, 50.8, 46.6, {109.0, 55.0},
                                  {{38.1, 212.7}, 78.3, 93.2, {222.2, 226.4, 230.7, 234.9}}};
    // Any size other than A4 gets the B5 geometry.
    return size == PaperSize::A4 ? a4 : b5;
}

// Each text box is exactly one em of its font high.
QRectF box(QPointF at, double width, const ReportFont& font) { return {at, QSizeF(width, font.emMm())}; }

} // namespace

QString KibiTitleText(KibiTitle title)
{
    switch (title) {
    case KibiTitle::Kibi: return "忌　日　表";
    case KibiTitle::Houyoubi: return "法 要 日 表";
    case KibiTitle::Chuuin: return "中 陰 逮 夜 表";
    case KibiTitle::None: break;
    }
    return {};
}

QString KibiAgeText(const QString& typed)
{
    // An empty age still prints the 歳 with blanks before it.
    if (typed.isEmpty())
        return "　　歳";
    return KanjiAge(IntegerOf(typed));
}

ReportPage FillKibiSheet(PaperSize size, const KibiSheetInputs& in, const TempleProfile& temple, const Terms& terms)
{
    const KibiGeometry& g = geometryOf(size);
    const QString age = KibiAgeText(in.age);
    ReportPage page = sheetOf(size);
    // The origin is 10 mm from the left; its top depends on whether the temple block is printed.
    page.setOriginMm({10, temple.print ? g.topWithTemple : g.topWithout});
    const auto text = [&](QPointF at, double width, const QString& t, const ReportFont& font,
                          Align align = Align::Left) {
        // Empty texts add nothing, so the None title and an empty reading leave no box.
        if (!t.isEmpty())
            page.addText(box(at, width, font), t, font, align);
    };

    text(g.title, 54.2, KibiTitleText(in.title), verticalMincho(25, true));
    const ReportFont header = verticalMincho(13);
    // The date goes to era text and then to kanji, followed by the term for the day of death.
    text(g.deathLine, 65.6, DateToKanji(FormatEraDate(in.died)) + " " + terms.S歿日, header);
    text({g.ageCaptionX, g.deathLine.y()}, g.ageX - g.ageCaptionX, terms.S享年, header);
    text({g.ageX, g.deathLine.y()}, 13.8, age, header);
    const QString layCaption = "俗　名";
    text(g.reading, 32.0, HalfKanaToHiragana(in.reading), verticalMincho(9));
    // With a name, the name and the lay name each get their own caption. Without one, the lay name
    // moves to the name's place at its own point size.
    if (!in.name.isEmpty()) {
        text({g.nameCaptionX, g.nameCaptionY}, g.name.x() - g.nameCaptionX,
             Terms::choose(terms.S戒名, "戒名", "戒　名", "法　名"), header);
        text(g.name, 49.7, in.name, verticalBrush(20, true));
        text({g.nameCaptionX, g.layCaptionY}, g.layName.x() - g.nameCaptionX, layCaption, header);
        text(g.layName, 42.6, in.layName, verticalBrush(g.layPt, true));
    } else {
        text({g.nameCaptionX, g.layCaptionYAlone}, g.layName.x() - g.nameCaptionX, layCaption, header);
        text({g.layName.x(), g.layYAlone}, 42.6, in.layName, verticalBrush(g.layPtAlone, true));
    }

    page.addRect(g.frame, designPen(3, Qt::DashDotDotLine));
    page.addLine({g.frame.left(), g.headerRuleY}, {g.frame.right() - 0.3, g.headerRuleY}, designPen(3));
    page.addLine({g.columnRuleX, g.headerRuleY + 0.6}, {g.columnRuleX, g.frame.bottom()}, designPen(2));
    // The rules fall between rows, one fewer than the memorial days: eight days give seven lines
    // at firstRowRuleY plus rowPitch times 0 to 6.
    for (int i = 0; i + 1 < memorialDays().size(); ++i) {
        const double y = g.firstRowRuleY + g.rowPitch * i;
        page.addLine({g.frame.left(), y}, {g.frame.right() - 0.3, y}, designPen(3));
    }
    const ReportFont dateFont = verticalMincho(14);
    for (int r = 0; r < memorialDays().size(); ++r) {
        const MemorialDay& day = memorialDays()[r];
        const double dy = g.rowPitch * r;
        text(g.rowName + QPointF(0, dy), 0, day.name, verticalGothic(28, true));
        // With the Eve method this is already the eve. With Both it is the day itself, and the eve
        // follows below as month and day only.
        const QString date = DateToKanji(FormatEraDate(MemorialDate(in.died, day, in.method == KibiMethod::Eve)));
        if (in.method == KibiMethod::Both) {
            text({g.dateX, g.bothDateY + dy}, 65.6, date, dateFont);
            text(g.eve + QPointF(0, dy), 35.5, DateToKanji(FormatMonthDay(MemorialDate(in.died, day, true))), dateFont);
        } else {
            // A single date is centred in its box; with Both the dates are left-aligned.
            text({g.dateX, g.dateY + dy}, 65.6, date, dateFont, Align::Center);
        }
    }

    AddTempleBlock(page, temple, g.temple);
    return page;
}

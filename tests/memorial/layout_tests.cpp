// Every text of the memorial documents stays on its sheet and off the others, with the longest
// values the register's fields hold: the notice and seven-day sheets, the month list, the notice
// postcards and the scroll.
#include "anniversaries.h"
#include "facetable.h"
#include "kanjitext.h"
#include "kibisheet.h"
#include "longest.h"
#include "memorialtext.h"
#include "memorialfixture.h"
#include "monthlist.h"
#include "noticecards.h"
#include "noticepage.h"
#include "renderer.h"
#include "repmakigami.h"
#include "scratchfiles.h"

namespace {

const QString address = "1-2-3 Kasumi Heights Bldg 12F";   // half-width letters lie sideways, narrow
const QString longestDate = "令和 10年12月28日";
// Written into every notice row and register row; the second test expects it to fit, so it is
// never set closer.
const QString longestAnniversary = "百五十回忌";

// The temple with every field full, both address lines and fax; digits, which the sheets
// print as kanji.
TempleProfile longestTemple()
{
    // In the order SampleNotice gives the temple: the print flag, the name, the two address lines,
    // telephone and fax.
    return {true, LongestText(30), LongestText(30, true), LongestText(30, true), LongestText(12, true), LongestText(12, true)};
}

// The name and age terms at four characters and S歿日 at two, shared by the sheets, the month list
// and the scroll.
Terms longestTerms()
{
    Terms terms;
    terms.S戒名 = LongestText(4);
    terms.S享年 = LongestText(4);
    terms.S歿日 = LongestText(2);
    return terms;
}

struct Sheet {
    QString name;
    ReportPage page;
};

// For each of A4 and B5 it builds one notice page, kibi sheets for the Day and Both methods, and
// one kibi sheet with the name cleared, so eight sheets in all.
std::vector<Sheet> sheets(const TempleProfile& temple)
{
    // Every row gets the longest name, lay name and relation and a three-digit age; SampleNotice
    // gives each row its own anniversary, which the loop below overwrites with the longest one.
    NoticeInputs notice = SampleNotice(
        noticeSlots, {{}, LongestText(30), LongestText(16), LongestText(40), QDate(2028, 12, 28), 998});
    notice.wording = {LongestText(40, true), LongestText(104, true), LongestText(104, true)};
    notice.temple = temple;
    notice.terms = longestTerms();
    for (NoticeRow& row : notice.rows)
        row.anniversary = longestAnniversary;
    // The same date and age as the notice; the fifth field is thirty copies of one character.
    KibiSheetInputs kibi {QDate(2028, 12, 28), "998", LongestText(16), LongestText(30), QString(30, QChar(0xFF76)),
                          KibiTitle::Chuuin, KibiMethod::Both};
    std::vector<Sheet> out;
    for (PaperSize size : {PaperSize::A4, PaperSize::B5}) {
        const QString paper = size == PaperSize::A4 ? "A4" : "B5";
        out.push_back({"notice " + paper, FillNoticePage(size, notice)});
        for (KibiMethod method : {KibiMethod::Day, KibiMethod::Both}) {
            // After this loop kibi keeps Both, so the copy made below for the sheet without a name
            // is drawn with that method.
            kibi.method = method;
            out.push_back({"kibi " + paper, FillKibiSheet(size, kibi, temple, notice.terms)});
        }
        KibiSheetInputs alone = kibi;
        alone.name.clear();
        out.push_back({"kibi without a name " + paper, FillKibiSheet(size, alone, temple, notice.terms)});
    }
    return out;
}

} // namespace

TEST(SheetLayout, LongestTextsStayOnTheSheetAndOffEachOther)
{
    // Each sheet is checked under its own label, so a failure names the sheet and the paper.
    for (const Sheet& sheet : sheets(longestTemple()))
        ExpectNothingLostOrOverlapping(sheet.page, sheet.name);
}

// A text that fits prints as it always did; only what would run over is set closer.
TEST(SheetLayout, OnlyWhatWouldRunOverIsSetCloser)
{
    // With the short address, one temple text fits as it is, which gives the test a case that must
    // stay untouched.
    TempleProfile temple = longestTemple();
    temple.address1 = address;
    for (const Sheet& sheet : sheets(temple)) {
        // The loop pairs placed[next] with each TextItem in turn, so it relies on PlaceTexts
        // giving one placement per text item, in the order of items().
        const QList<TextPlacement> placed = PlaceTexts(sheet.page);
        qsizetype next = 0;
        for (const ReportItem& item : sheet.page.items()) {
            const auto* text = std::get_if<TextItem>(&item);
            if (!text)
                continue;
            const TextPlacement natural = PlaceText(*text);
            const TextPlacement& fitted = placed[next++];
            // A text that fits must keep its natural bounds exactly, not merely close to them.
            if (text->text == AddressToKanji(address) || text->text == longestAnniversary) {
                EXPECT_EQ(fitted.boundsMm, natural.boundsMm) << qPrintable(sheet.name + ": " + text->text);
            } else if (text->text == AddressToKanji(LongestText(104, true))) {
                // 104 characters at 13 pt: below the floor of the pitch, so smaller too.
                EXPECT_LT(fitted.boundsMm.width(), natural.boundsMm.width() * PitchFloor) << qPrintable(sheet.name);
                // The height shrinks with the font, yet the centre checked below stays within 1e-6
                // mm, so the text is shrunk about its middle rather than moved.
                EXPECT_LT(fitted.boundsMm.height(), natural.boundsMm.height()) << qPrintable(sheet.name);
                EXPECT_NEAR(fitted.boundsMm.center().y(), natural.boundsMm.center().y(), 1e-6) << qPrintable(sheet.name);
            }
        }
    }
}

using LongestRows = MemorialData;

namespace {

// NenkaiTemp with count rows of the longest values.
Table& fillLongest(Table& rows, int count)
{
    // Each pass appends and posts one row with every field at its longest; the index set
    // afterwards orders the rows by 指定年命日.
    for (int i = 0; i < count; ++i) {
        rows.append();
        rows.field("戒名").setAsString(LongestText(30));
        rows.field("俗名").setAsString(LongestText(16));
        rows.field("享年").setValue(998);
        rows.field("命日西暦").setValue(QDate(2027, 12, 28));
        rows.field("命日和暦").setAsString(longestDate);
        rows.field("関係者").setAsString(LongestText(40));
        rows.field("年回名").setAsString(longestAnniversary);
        rows.field("指定年命日").setValue(QDate(2028, 12, 28));
        rows.post();
    }
    rows.setIndex("指定年命日");
    return rows;
}

} // namespace

TEST_F(LongestRows, MonthListTextsStayOnTheSheetAndOffEachOther)
{
    ResetTempTable("NenkaiTemp.DBF");
    Table rows("NenkaiTemp.DBF");
    // Twenty rows, and every page the list takes is checked, not just the first.
    const ReportDocument list = PrintMonthList(fillLongest(rows, 20), PeriodOf(2028, 12), longestTerms());
    for (const ReportPage& page : list.pages)
        ExpectNothingLostOrOverlapping(page, "month list");
}

TEST_F(LongestRows, ScrollTextsStayOnTheRollAndOffEachOther)
{
    ResetTempTable("NenkaiTemp.DBF");
    Table rows("NenkaiTemp.DBF");
    fillLongest(rows, 3);
    MakigamiOptions o;
    o.heading = PeriodHeading(QDate(2028, 12, 1), " 十二月");
    o.title = "年回忌表";
    // All six roll reports, each in two vertical faces; the label carries the number used in the
    // report's form name.
    for (int report = 0; report < 6; ++report) {
        o.report = MakigamiReport(report);
        for (const QString& face : {VerticalFaceName(0), VerticalFaceName(2)}) {
            o.face = face;
            const ReportPage page = PrintMakigami(rows, o).pages.at(0);
            ExpectNothingLostOrOverlapping(page, QString("TRepMakigami%1Form %2").arg(report + 1).arg(face));
        }
    }
}

TEST(CardLayout, LongestTextsStayOnTheCardAndOffEachOther)
{
    const QString name = LongestText(30);
    const QString layName = LongestText(16);
    // In the order of a row of the postcard hand-over file: head, name, lay name, anniversary, era
    // date, age, relation and the two dates, each at its longest.
    const QStringList anniversary {LongestText(16), name, layName, longestAnniversary, longestDate, "998",
                                   LongestText(40), "2028/12/28", "2027/12/28"};
    // A head followed by six pairs of name and lay name, thirteen values in all.
    QStringList perpetual {LongestText(16)};
    for (int k = 0; k < 6; ++k)
        perpetual << name << layName;
    // Three face choices, each with six wording lines on the anniversary card and eight on the
    // perpetual card; only the first line of each is made with the second argument true.
    for (int face = 0; face < 3; ++face) {
        AnniversaryCardOptions a;
        a.faceChoice = face;
        a.year = 2028;
        a.nameTerm = LongestText(4);
        a.ageTerm = LongestText(4);
        for (int i = 0; i < 6; ++i)
            a.wording << LongestText(100, i == 0);
        ExpectNothingLostOrOverlapping(AnniversaryCard(anniversary, a), QString("anniversary card %1").arg(face));
        PerpetualCardOptions p;
        p.faceChoice = face;
        for (int i = 0; i < 8; ++i)
            p.wording << LongestText(100, i == 0);
        ExpectNothingLostOrOverlapping(PerpetualCard(perpetual, p), QString("perpetual card %1").arg(face));
    }
}

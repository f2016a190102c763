/*
 * Builds each register report from rows written by the fixture and checks the document it returns:
 * titles under each wording, card order and filtering, members grouped under households, sort
 * orders, and the millimetre positions of texts. printed gathers the text items of a page or of a
 * whole document in their stored order. find returns the first exact match, and at turns its box
 * into rounded coordinates that the checks compare against. Every report is built after the
 * setWording call or row inserts it depends on, and reads its terms through Terms::read at that
 * point.
 */
#include "longest.h"
#include "registerfixture.h"
#include "registerreports.h"
#include "reporttest.h"
#include "sampleregister.h"

#include "table.h"

#include <cmath>
#include <memory>

namespace {

// A fixed print date, so the date text on each page is the known 2024/03/09.
const QDate printDate(2024, 3, 9);

QStringList printed(const ReportPage& page)
{
    QStringList all;
    // Items in the page's variant list that are not text are skipped.
    for (const ReportItem& item : page.items())
        if (const auto* t = std::get_if<TextItem>(&item))
            all << t->text;
    return all;
}

QStringList printed(const ReportDocument& document)
{
    QStringList all;
    for (const ReportPage& page : document.pages)
        all << printed(page);
    return all;
}

const TextItem* find(const ReportPage& page, const QString& text)
{
    for (const ReportItem& item : page.items())
        if (const auto* t = std::get_if<TextItem>(&item); t && t->text == text)
            return t;
    return nullptr;
}

// Where a text starts, in millimetres from the printable area's top-left corner.
QPointF at(const ReportPage& page, const QString& text)
{
    const TextItem* t = find(page, text);
    // A missing text yields (-1, -1), which no expected position matches, so the check fails
    // instead of dereferencing null.
    if (!t)
        return {-1, -1};
    // Rounds to hundredths so positions that come out of sums of millimetre values compare exactly
    // with the decimal literals in the checks.
    const auto mm = [](double v) { return std::round(v * 100) / 100; };
    // Subtracts a 15 mm left and a 10 mm top margin, the origin that every expected position in
    // these tests assumes.
    return {mm(t->boxMm.left() - 15), mm(t->boxMm.top() - 10)};
}

class RegisterReports : public RegisterTest {
protected:
    qint64 household(const QString& head, const QString& reading, const QVariantMap& more = {})
    {
        const qint64 number = addHousehold(head, reading);
        // With no extra values the row is written once; otherwise it is found again by its number
        // and edited.
        if (!more.isEmpty()) {
            Table t("DANSETAI.dbf");
            t.locate("檀家番号", number);
            t.edit();
            for (auto it = more.begin(); it != more.end(); ++it)
                t.field(it.key()).setValue(it.value());
            t.post();
        }
        return number;
    }
};

} // namespace

TEST_F(RegisterReports, TitlesByWordingAndOfficeFilter)
{
    using Make = std::function<std::unique_ptr<RegisterReport>(const Terms&)>;
    // The factories capture the office filter, so one case list can pair each filter with each
    // wording.
    const auto list = [](OfficeFilter office) -> Make {
        return [office](const Terms& t) { return std::make_unique<TRepSetai1Form>(t, office, 2); };
    };
    const auto phones = [](OfficeFilter office) -> Make {
        return [office](const Terms& t) { return std::make_unique<TRepDenwachoForm>(t, office, 2); };
    };
    const Make search = [](const Terms& t) { return std::make_unique<TRepSetai3Form>(t, "(役名=Null)", SearchConditions {}); };
    const Make sheet = [](const Terms& t) { return std::make_unique<TRepSetai2Form>(t, 1); };
    const Make deceased = [](const Terms& t) { return std::make_unique<TRepKako1Form>(t, 1); };
    const Make byHousehold = [](const Terms& t) { return std::make_unique<TRepKako2Form>(t); };
    const Make byDate = [](const Terms& t) { return std::make_unique<TRepKako3Form>(t); };
    const Make services = [](const Terms& t) { return std::make_unique<TRepHouyou1Form>(t, 1); };
    const struct {
        const char* danka;
        const char* kakocho;
        Make make;
        const char* title;
    } cases[] {
        {"檀家", "過去帳", list(OfficeFilter::OfficersOnly), "役 　員　 名 　簿"},
        {"門徒", "過去帳", list(OfficeFilter::OfficersOnly), "役 　員 　名　 簿"},
        {"檀家", "過去帳", list(OfficeFilter::NonOfficers), "檀 信 徒 名 簿 (役員外)"},
        {"門徒", "過去帳", list(OfficeFilter::NonOfficers), "門 信 徒 名 簿 (役員外)"},
        {"檀家", "過去帳", list(OfficeFilter::All), "檀  信  徒  名  簿"},
        {"門徒", "過去帳", list(OfficeFilter::All), "門  信  徒  名  簿"},
        {"檀家", "過去帳", phones(OfficeFilter::OfficersOnly), "役　員　電  話  帳"},
        {"門徒", "過去帳", phones(OfficeFilter::OfficersOnly), "役　員　電  話  帳"},
        {"檀家", "過去帳", phones(OfficeFilter::NonOfficers), "檀信徒電話帳 (役員外)"},
        {"門徒", "過去帳", phones(OfficeFilter::NonOfficers), "門信徒電話帳 (役員外)"},
        {"檀家", "過去帳", phones(OfficeFilter::All), "檀 信 徒 電 話 帳"},
        {"門徒", "過去帳", phones(OfficeFilter::All), "門 信 徒 電 話 帳"},
        {"檀家", "過去帳", search, "檀 信 徒 名 簿 (検 索 分)"},
        {"門徒", "過去帳", search, "門 信 徒 名 簿 (検 索 分)"},
        {"門徒", "法名帳", sheet, "戸  主  別  名  簿"},
        {"檀家", "過去帳", deceased, "戸 主 別 過 去 帳"},
        {"檀家", "法名帳", deceased, "戸 主 別 法 名 帳"},
        {"檀家", "過去帳", byHousehold, "過  去  帳  (檀家別)"},
        {"門徒", "法名帳", byHousehold, "法  名  帳  (門徒別)"},
        {"門徒", "過去帳", byDate, "過  去  帳  (命日順)"},
        {"檀家", "法名帳", byDate, "法  名  帳  (命日順)"},
        {"門徒", "法名帳", services, "戸 主 別 法 要 記 録"},
    };
    household("山田　太郎", "ﾔﾏﾀﾞ ﾀﾛｳ");
    // Each case rewrites the wording before reading the terms, so the report sees that case's
    // terms and not the previous case's.
    for (const auto& c : cases) {
        setWording(c.danka, c.kakocho);
        const ReportDocument document = c.make(Terms::read())->document(printDate);
        const TextItem* title = find(document.pages.first(), QString::fromUtf8(c.title));
        // On failure, the first page's texts are joined with '|' to show what was printed instead.
        ASSERT_NE(title, nullptr) << c.title << " with " << c.danka << ": " << printed(document.pages.first()).join('|').toStdString();
        EXPECT_EQ(title->font, (ReportFont {"ＭＳ Ｐゴシック", 16, true})) << c.title;
        EXPECT_EQ(document.title, QString::fromUtf8(c.title));
    }
}

TEST_F(RegisterReports, RegisterListCardsInTheListOrderWithTheOfficeFilter)
{
    // Entered in number order; the readings run the other way.
    for (int i = 1; i <= 12; ++i)
        household(QString("戸主%1").arg(i), QString("ｱ%1").arg(QChar(u'ﾝ' - i)),
                  {{"役名", i % 4 == 0 ? "総代" : ""}, {"負担金有無", i % 2 == 0}, {"印刷区分", i % 3 != 0},
                   {"住所1", QString("住所%1").arg(i)}});
    // In the households entered above, the reading is ｱ plus the character i places before ﾝ, so
    // household 12 sorts first. 総代 goes to multiples of 4 (4, 8, 12), 負担金 to even numbers, and
    // 印刷区分 is off for multiples of 3 (3, 6, 9, 12).
    const Terms terms = Terms::read();

    const ReportDocument byReading = TRepSetai1Form(terms, OfficeFilter::All, 2).document(printDate);
    // Twelve cards at five a page need three pages, the last holding two.
    ASSERT_EQ(byReading.pages.size(), 3);   // five cards a page
    QStringList heads;
    for (const QString& t : printed(byReading))
        if (t.startsWith("戸主") && t != "戸主氏名")
            heads << t;
    // Reading order reverses number order, so 戸主12 leads and 戸主1 ends the list.
    EXPECT_EQ(heads.first(), "戸主12");
    EXPECT_EQ(heads.last(), "戸主1");
    for (int p = 0; p < 3; ++p) {
        const ReportPage& page = byReading.pages[p];
        EXPECT_EQ(at(page, "2024/03/09"), QPointF(158.8, 0)) << p;
        // The page number sits at y 272 mm, that is 277 − 8 + 3, on every page.
        EXPECT_EQ(at(page, QString::number(p + 1)), QPointF(88.9, 277 - 8 + 3)) << p;
    }

    // The officers by number: households 4, 8 and 12, each card's values per household.
    const ReportDocument officers = TRepSetai1Form(terms, OfficeFilter::OfficersOnly, 1).document(printDate);
    ASSERT_EQ(officers.pages.size(), 1);
    const QStringList all = printed(officers);
    const QStringList expectedHeads {"戸主4", "戸主8", "戸主12"};
    QStringList officerHeads;
    for (const QString& t : all)
        if (t.startsWith("戸主") && t != "戸主氏名")
            officerHeads << t;
    EXPECT_EQ(officerHeads, expectedHeads);
    const ReportPage& page = officers.pages.first();
    const QPointF first = at(page, "戸主4");
    // Values start at 29.6 mm, and the labels at 10.6 mm.
    EXPECT_EQ(first.x(), 29.6);
    EXPECT_EQ(at(page, "戸主氏名").x(), 10.6);
    // Card rows are 4.5 mm apart: 檀家番号 is one row above the head's row, and 住所 three rows below
    // it.
    EXPECT_EQ(at(page, "檀家番号"), QPointF(10.6, first.y() - 4.5));
    EXPECT_EQ(at(page, "住所4"), QPointF(29.6, first.y() + 3 * 4.5));
    // 檀信徒区分, the label under the 檀家 wording, stands on the 檀家番号 row at 97.4 mm.
    EXPECT_EQ(at(page, "檀信徒区分"), QPointF(97.4, first.y() - 4.5));
    // Households 4, 8 and 12 are all even, so each card shows 負担金 as 有り.
    EXPECT_EQ(all.count("有り"), 3);
    EXPECT_EQ(all.count("あて名印刷 有り"), 2);   // 4 and 8; 12 is not printed on
    EXPECT_EQ(all.count("あて名印刷 無し"), 1);
    EXPECT_EQ(all.count("総代"), 3);

    // No household of the filter: the header and footer alone.
    Table households("DANSETAI.dbf");
    // Clears 役名 on every household so that no officer remains.
    for (households.first(); !households.eof(); households.next()) {
        households.edit();
        households.field("役名").setValue("");
        households.post();
    }
    const ReportDocument none = TRepSetai1Form(terms, OfficeFilter::OfficersOnly, 2).document(printDate);
    ASSERT_EQ(none.pages.size(), 1);
    EXPECT_EQ(printed(none.pages.first()), QStringList({"2024/03/09", "役 　員　 名 　簿", "1"}));
}

TEST_F(RegisterReports, DeceasedRegisterByHouseholdListsHouseholdsWithoutDeceased)
{
    // 行年 replaces 享年 so the member column heading can be checked below.
    setWording("門徒", "法名帳", "行年");
    const qint64 a = household("青木　一郎", "ｱｵｷ ｲﾁﾛｳ");
    const qint64 b = household("上田　二郎", "ｳｴﾀﾞ ｼﾞﾛｳ");
    const qint64 c = household("小川　三郎", "ｵｶﾞﾜ ｻﾌﾞﾛｳ");
    addMember(a, "青木　父", "平成 10年01月01日");
    // A living member, with no death text, in the household that has no deceased.
    addMember(b, "上田　存命", {});
    // Added after household b's member, so the printed order must come from grouping by household
    // and not from insertion order.
    addMember(a, "青木　母", "令和 02年02月02日");
    addMember(c, "小川　祖父", "昭和 50年03月03日");

    const ReportDocument document = TRepKako2Form(Terms::read()).document(printDate);
    const QStringList all = printed(document);
    const QStringList order {"青木　一郎", "青木　父", "青木　母", "上田　二郎", "小川　三郎", "小川　祖父"};
    int last = -1;
    for (const QString& t : order) {
        // Each text must appear after the one before it; a missing text gives −1 and fails the
        // check.
        const int i = int(all.indexOf(t));
        EXPECT_GT(i, last) << t.toStdString();
        last = i;
    }
    EXPECT_FALSE(all.contains("上田　存命"));
    // The 法名 and 行年 headings appear three times, as many as there are households.
    EXPECT_EQ(all.count("法　　名"), 3);
    EXPECT_EQ(all.count("行　年"), 3);
    // The members stand indented under their household.
    const ReportPage& page = document.pages.first();
    // Members are indented 12.7 mm past their household's 29.6 mm.
    EXPECT_EQ(at(page, "青木　父").x(), 42.3);
    EXPECT_EQ(at(page, "上田　二郎").x(), 29.6);
    // The 門徒 wording turns the number label into 門徒番号, printed bold.
    EXPECT_EQ(find(page, "門徒番号")->font.bold, true);
}

TEST_F(RegisterReports, MemorialSheetInTheTextOrderOfEraDates)
{
    const qint64 h = household("山田　太郎", "ﾔﾏﾀﾞ ﾀﾛｳ");
    const qint64 other = household("森　花子", "ﾓﾘ ﾊﾅｺ");
    const qint64 father = addMember(h, "山田　父", "昭和 40年01月01日");
    const qint64 stranger = addMember(other, "森　父", "昭和 40年01月01日");
    const QStringList dates {"令和 02年01月10日", "明治 45年07月01日", "平成 30年05月01日", "昭和 60年01月01日"};
    // Each service is named 法要 plus the first two characters of its date, the era name; for
    // example, 令和 02年01月10日 gives 法要令和.
    int record = 0;
    for (const QString& date : dates)
        addRow("HOUYOUKIROKU.DBF", {{"管理番号", ++record}, {"個人番号", father}, {"法要名", "法要" + date.left(2)},
                                    {"法要日和暦", date}});
    // A service for another household's member, on the same date, must not appear.
    addRow("HOUYOUKIROKU.DBF", {{"管理番号", ++record}, {"個人番号", stranger}, {"法要名", "他家の法要"}, {"法要日和暦", dates[0]}});

    const QStringList all = printed(TRepHouyou1Form(Terms::read(), h).document(printDate));
    // Collects the service names, leaving out the 法要日 column label.
    QStringList names;
    for (const QString& t : all)
        if (t.startsWith("法要") && t != "法要日")
            names << t;
    // By the code-page-932 bytes of the era names: 昭 8F, 平 95, 明 96, 令 97.
    EXPECT_EQ(names, QStringList({"法要昭和", "法要平成", "法要明治", "法要令和"}));
    EXPECT_FALSE(all.contains("他家の法要"));
    EXPECT_TRUE(all.contains("山田　太郎"));
}

TEST_F(RegisterReports, DeceasedSheetByDateOfDeathAndSearchListWithItsConditions)
{
    const qint64 h = household("山田　太郎", "ﾔﾏﾀﾞ ﾀﾛｳ", {{"負担金有無", true}, {"地域名", "本町"}});
    household("森　花子", "ﾓﾘ ﾊﾅｺ", {{"地域名", "東"}});
    // Three members of one household: two deceased with 命日西暦 set, entered latest first, and one
    // living.
    for (const auto& [name, died] : {std::pair<QString, QDate> {"後に没", {2001, 1, 1}}, {"先に没", {1990, 1, 1}}, {"存命", {}}}) {
        // Both deceased share the death text 没年, so only 命日西暦 tells them apart.
        const qint64 p = addMember(h, name, died.isValid() ? "没年" : "");
        Table t("KAKOCHO.dbf");
        t.locate("個人番号", p);
        t.edit();
        t.field("命日西暦").setValue(died.isValid() ? QVariant(died) : QVariant());
        t.post();
    }
    const QStringList deceased = printed(TRepKako1Form(Terms::read(), h).document(printDate));
    // The 1990 death prints before the 2001 one, although it was entered second.
    EXPECT_LT(deceased.indexOf("先に没"), deceased.indexOf("後に没"));
    EXPECT_FALSE(deceased.contains("存命"));
    EXPECT_EQ(deceased.count("有り"), 1);   // the short card's 負担金

    // Conditions are district 本町 and contributions paid; category, office and both dates are left
    // empty.
    const SearchConditions c {{}, "本町", {}, EmptyDateBox, EmptyDateBox, SearchConditions::Contributions::Yes};
    // The same conditions build the filter and are printed on the list.
    const ReportDocument search = TRepSetai3Form(Terms::read(), SearchFilter(c), c).document(printDate);
    const QStringList all = printed(search);
    EXPECT_TRUE(all.contains("山田　太郎"));
    EXPECT_FALSE(all.contains("森　花子"));
    EXPECT_EQ(all.count("-----"), 2);   // category and office
    // The empty date range prints as blank date boxes.
    EXPECT_TRUE(all.contains("    /  /  ～    /  /  "));
    EXPECT_TRUE(all.contains("検索条件"));
}

// Every register document, with every text field at the longest it holds, keeps its texts on
// the sheet and off each other.
TEST_F(RegisterReports, LongestTextsStayOnTheSheetAndOffEachOther)
{
    // The sample data is built in a temporary directory, which is removed when the test ends.
    QTemporaryDir dir;
    SampleRegister sample;
    sample.households = 3;
    sample.longest = true;
    BuildSampleRegister(dir.path(), sample);
    const Terms terms = Terms::read();
    // The search conditions are also at full text length, with both dates given.
    const SearchConditions conditions {LongestText(10), LongestText(16), LongestText(16), "1960/01/01", "2023/12/31",
                                       SearchConditions::Contributions::Yes};
    // One of each register report; the search list is given an empty filter.
    const std::pair<const char*, std::shared_ptr<RegisterReport>> reports[] {
        {"setai1", std::make_shared<TRepSetai1Form>(terms, OfficeFilter::All, 1)},
        {"setai2", std::make_shared<TRepSetai2Form>(terms, 1)},
        {"setai3", std::make_shared<TRepSetai3Form>(terms, QString(), conditions)},
        {"denwacho", std::make_shared<TRepDenwachoForm>(terms, OfficeFilter::All, 1)},
        {"kako1", std::make_shared<TRepKako1Form>(terms, 1)},
        {"kako2", std::make_shared<TRepKako2Form>(terms)},
        {"kako3", std::make_shared<TRepKako3Form>(terms)},
        {"houyou1", std::make_shared<TRepHouyou1Form>(terms, 1)},
    };
    // Each page is checked on its own and tagged with the report's name in failure messages.
    for (const auto& [name, report] : reports) {
        const ReportDocument document = report->document(printDate);
        for (const ReportPage& page : document.pages)
            ExpectNothingLostOrOverlapping(page, QString::fromUtf8(name));
    }
}

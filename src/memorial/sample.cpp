// Renders the memorial documents of a sample household to PNG, to look at them:
//   kasumiwa-memorial-sample OUTDIR [DPI] [longest]
// writes notice-a4.png, notice-b5.png, monthlist.png, kibi-a4.png, kibi-b5.png, kibi-both-b5.png,
// the notice postcards (card-anniversary.png, card-perpetual.png and their screens), the scroll
// settings screen and the first page of a 1.0 m scroll for each width and style
// (makigami-329-1.png … makigami-280-3.png); with longest, every field the documents print
// holds the longest text it can.
#include "anniversaries.h"
#include "scratchfiles.h"
#include "datasetbuilder.h"
#include "era.h"
#include "hagakiuraform.h"
#include "kanatabs.h"
#include "makigamisetteiform.h"
#include "messages.h"
#include "nenkairegiform.h"
#include "screens.h"
#include "kibisheet.h"
#include "longest.h"
#include "monthlist.h"
#include "noticepage.h"
#include "query.h"
#include "registerqueries.h"
#include "renderer.h"
#include "table.h"
#include "tablepath.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Builds a single household (number 1) with seven members whose ages, dates and lay names cover a
// wide spread. This includes ages 0, 105 and 999 and a lay name of 不明, which the notice page and
// the roll leave out.
void addSampleRegister()
{
    Table households("DANSETAI.dbf");
    households.append();
    households.field("檀家番号").setValue(1);
    households.field("戸主氏名").setAsString("山田　一郎");
    households.field("ﾌﾘｶﾞﾅ").setAsString("ﾔﾏﾀﾞ ｲﾁﾛｳ");
    households.post();
    struct Member { const char* name; const char* layName; int age; QDate died; const char* tie; };
    const Member members[] {
        {"釋浄髙居士", "山田　太郎", 87, QDate(2022, 3, 7), "長男"},   {"釋尼妙蓮大姉", "山田　ハナ", 105, QDate(2021, 4, 28), "長男"},
        {"釋教信", "不明", 999, QDate(2017, 12, 31), "孫"},          {"釋尼慈光", "山田　キヨ", 0, QDate(2011, 2, 28), "長女"},
        {"釋真行院釋浄雲居士", "山田　ジョー", 99, QDate(1999, 8, 15), "長男"}, {"釋善導", "山田　源蔵", 73, QDate(1974, 11, 3), "曾孫"},
        {"釋法然", "山田　権兵衛", 66, QDate(1924, 6, 1), "玄孫"}};
    Table kakocho("KAKOCHO.dbf");
    int no = 0;
    for (const Member& m : members) {
        kakocho.append();
        // Personal numbers run 1 to 7 in the order of the array.
        kakocho.field("個人番号").setValue(++no);
        kakocho.field("檀家番号").setValue(1);
        kakocho.field("戒名").setAsString(QString::fromUtf8(m.name));
        kakocho.field("俗名").setAsString(QString::fromUtf8(m.layName));
        kakocho.field("享年").setValue(m.age);
        kakocho.field("命日西暦").setValue(m.died);
        // The era date is written from the same date as 命日西暦, so the two date fields agree.
        kakocho.field("命日和暦").setAsString(FormatEraDate(m.died));
        kakocho.field("喪主名").setAsString("山田一郎");
        kakocho.field("続柄").setAsString(QString::fromUtf8(m.tie));
        kakocho.post();
    }
    Table jiin("JIIN.dbf");
    jiin.first();
    // JIIN.dbf's first record is edited in place rather than appended, because TempleProfile::read
    // only ever reads the first record.
    jiin.edit();
    jiin.field("寺院名").setAsString("浄土山　かすみ寺");
    jiin.field("住所1").setAsString("東京都港区芝公園4-2-8");
    jiin.field("住所2").setAsString("かすみビル１０３");
    jiin.field("ＴＥＬ").setAsString("03-1234-5678");
    jiin.field("ＦＡＸ").setAsString("03-1234-5679");
    jiin.post();
}

// Every field the documents print at its longest; digits where they print as kanji.
void makeLongest()
{
    const QStringList eraTexts {"命日和暦", "生年月日和暦", "入檀年月日和暦"};
    // Each of these four tables goes through MakeLongest with the same list of era-text fields.
    for (const char* file : {"DANSETAI.dbf", "KAKOCHO.dbf", "YOUGO.dbf", "YOUGO2.DBF"}) {
        Table t(file);
        MakeLongest(t, eraTexts);
    }
    Table jiin("JIIN.dbf");
    MakeLongest(jiin, {}, {"住所1", "住所2", "ＴＥＬ", "ＦＡＸ"});
    Table wording("NenkaiReibun.dbf");
    MakeLongest(wording, {}, {"年回表題", "年回文1", "年回文2"});
    Table perpetual("EitaikyoReibun.dbf");
    MakeLongest(perpetual, {});
}

// A failed write is reported on the error stream. shootScreens folds the results with && ok so
// every image is still attempted, while main stops at the first page that fails.
bool save(const ReportPage& page, const QString& path, double dpi, QTextStream& err)
{
    if (SavePng(page, path, dpi))
        return true;
    err << "cannot write " << path << "\n";
    return false;
}

// The notice postcards and the scroll as their screens make them: the anniversary screen for
// 2023 with the sample household chosen opens the anniversary postcards and the scroll settings.
bool shootScreens(QApplication& app, const QDir& out, double dpi, QTextStream& err)
{
    bool ok = true;
    // The screen is shown and events are processed before grabbing, so the grab has something
    // drawn to capture.
    const auto shoot = [&](QWidget& screen, const QString& name) {
        screen.show();
        app.processEvents();
        screen.grab().save(out.filePath(name + ".png"));
    };
    // Every message goes to the error stream instead of a dialog, and the handler returns true for
    // each one, so the run does not wait on anyone.
    Messages::setHandler([&](Messages::Kind, const QString& text) {
        err << text << "\n";
        return true;
    });
    // The driver is handed each dialog that Screens opens. Only the anniversary postcard screen
    // and the scroll settings screen are recognised here.
    Screens::setDriver([&](QDialog& screen) {
        if (auto* cards = qobject_cast<THagakiUraAForm*>(&screen)) {
            shoot(*cards, "screen-hagakiuraa");
            // value(0, …) supplies an empty page when the selection yields none, so save always
            // receives a page.
            ok = save(cards->selectedCards().pages.value(0, ReportPage({})), out.filePath("card-anniversary.png"), dpi, err) && ok;
        } else if (auto* settings = qobject_cast<TMakigamiSetteiForm*>(&screen)) {
            shoot(*settings, "screen-makigami");
            // Both widths are chosen by clicking their buttons. Under each width, the three styles
            // are clicked in turn, giving six scroll images.
            for (const QString width : {"３２９ ｍｍ", "２８０ ｍｍ"}) {
                Screens::button(*settings, width)->click();
                for (int style = 1; style <= 3; ++style) {
                    // 0xFF10 + style is the full-width digit, so style 2 gives the caption "２行書き".
                    Screens::button(*settings, QString("%1行書き").arg(QChar(0xFF10 + style)))->click();
                    // A width caption starting with "３" is the 329 mm one. For example, the 280 mm
                    // width with style 3 is written as makigami-280-3.png.
                    const QString name = QString("makigami-%1-%2.png").arg(width.startsWith("３") ? 329 : 280).arg(style);
                    ok = save(settings->scroll().pages.value(0, ReportPage({})), out.filePath(name), dpi, err) && ok;
                }
            }
        }
    });
    {
        // The anniversary screen lives only inside this block, so it is gone before the driver is
        // cleared.
        TNenkaiRegiForm anniversaries;
        for (QLabel* label : anniversaries.findChildren<QLabel*>())
            if (label->text() == "西暦")
                qobject_cast<QLineEdit*>(label->buddy())->setText("2023");
        anniversaries.findChild<KanaTabBar*>()->setCurrentIndex(7);   // ヤ: 山田
        // Each click opens a dialog, which the driver above captures.
        Screens::button(anniversaries, "案内はがき")->click();
        Screens::button(anniversaries, "巻紙印刷の設定")->click();
    }
    // With the driver cleared, the perpetual postcard screen below is shown and grabbed directly.
    Screens::setDriver({});
    THagakiUraBForm perpetual;
    shoot(perpetual, "screen-hagakiurab");
    ok = save(perpetual.selectedCards().pages.value(0, ReportPage({})), out.filePath("card-perpetual.png"), dpi, err) && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        err << "usage: kasumiwa-memorial-sample OUTDIR [DPI] [longest]\n";
        return 2;
    }
    const QDir out(args.at(1));
    // The DPI defaults to 100; a DPI argument that is not a number converts to 0.
    const double dpi = args.size() > 2 ? args.at(2).toDouble() : 100;
    // The fourth argument must be exactly "longest" to switch the longest texts on.
    const bool longest = args.size() > 3 && args.at(3) == "longest";
    // The data folder is temporary and is removed when data goes out of scope at the end of main.
    QTemporaryDir data;
    buildDataFolder(data.path());
    // This is set before addSampleRegister, which opens its tables by bare file name.
    TablePath::setDataFolder(data.path());
    addSampleRegister();
    if (longest)
        makeLongest();

    const int year = 2023;
    // Every anniversary kind is switched on.
    const QVector<bool> all(anniversaryKinds().size(), true);
    // NenkaiTemp is used twice. It is first filled with household 1's own anniversaries for the
    // notice page, then emptied and refilled with every household's anniversaries for the month
    // list.
    ResetTempTable("NenkaiTemp.DBF");
    NoticeInputs in;
    in.year = year;
    in.wording = NoticeWording::read();
    in.temple = TempleProfile::read();
    in.terms = Terms::read();
    {
        Table members("KAKOCHO.dbf");
        members.setIndex("命日西暦");
        // Only household 1's members are collected, ordered by date of death.
        members.setFilter(HouseholdMembersFilter(1));
        Table rows("NenkaiTemp.DBF");
        CollectAnniversaries(members, year, Relation::Person, all, rows);
        rows.setIndex("指定年命日");
        // The notice page takes the first seven rows in order of this year's anniversary date.
        in.rows = ReadNoticeRows(rows);
    }
    ResetTempTable("NenkaiTemp.DBF");
    Query sources(AnniversarySourceSql());
    sources.open();
    sources.setFilter(DeceasedMembersFilter());
    Table rows("NenkaiTemp.DBF");
    // This table stays open and filtered, because the month list below prints from it.
    CollectAnniversaries(sources, year, Relation::Household, all, rows);
    const AnniversaryPeriod period = PeriodOf(year, 0);
    rows.setFilter(period.filter);
    rows.setIndex("指定年命日");

    KibiSheetInputs kibi {QDate(2023, 4, 1), "87", "山田　太郎", "釋浄髙居士", "ｼｬｸｼﾞｮｳｺｳｺｼﾞ", KibiTitle::Kibi, KibiMethod::Day};
    if (longest)
        kibi = {QDate(2028, 12, 28), "998", LongestText(16), LongestText(30), QString(30, QChar(0xFF76)), KibiTitle::Chuuin,
                KibiMethod::Day};
    // The same inputs are reused with both methods and the 中陰 title, to show the combined B5
    // sheet.
    KibiSheetInputs both = kibi;
    both.method = KibiMethod::Both;
    both.title = KibiTitle::Chuuin;
    // All six pages are built before any is saved.
    const std::pair<const char*, ReportPage> pages[] {
        {"notice-a4", FillNoticePage(PaperSize::A4, in)},
        {"notice-b5", FillNoticePage(PaperSize::B5, in)},
        {"monthlist", PrintMonthList(rows, period, in.terms).pages.first()},
        {"kibi-a4", FillKibiSheet(PaperSize::A4, kibi, in.temple, in.terms)},
        {"kibi-b5", FillKibiSheet(PaperSize::B5, kibi, in.temple, in.terms)},
        {"kibi-both-b5", FillKibiSheet(PaperSize::B5, both, in.temple, in.terms)}};
    for (const auto& [name, page] : pages)
        if (!save(page, out.filePath(QString::fromUtf8(name) + ".png"), dpi, err))
            return 1;
    // The exit code is 1 if any screen or image failed to save.
    return shootScreens(app, out, dpi, err) ? 0 : 1;
}

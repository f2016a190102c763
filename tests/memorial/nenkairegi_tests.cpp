/*
 * Drives the anniversary register screen TNenkaiRegiForm through its buttons, over a register of
 * three households. The fixture records every message, with errors kept in a second list, and
 * routes every dialog the screen opens to drive. drive confirms or cancels the printing prompt,
 * accepts print dialogs with output sent to a PDF in the temporary folder, records previews, and
 * passes any other dialog to nested. The cases then check the recorded messages and previews, the
 * PDF page counts, and the files and tables the screen writes.
 */
#include "anniversaries.h"
#include "cp932.h"
#include "datagrid.h"
#include "kanatabs.h"
#include "memorialfixture.h"
#include "messages.h"
#include "hagakiuraform.h"
#include "makigamisetteiform.h"
#include "nenkaibunmenform.h"
#include "nenkaimsgform.h"
#include "nenkairegiform.h"
#include "printing.h"
#include "reportpreview.h"
#include "press.h"
#include "screens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// The register of three households for the year 2023: 青木 has a 三回忌, 加藤 nothing, 佐藤 a
// 一周忌 whose lay name is unknown. Dialogs and boxes are answered here; printing goes to a
// PDF file whose pages are counted.
class AnniversaryScreen : public MemorialData {
protected:
    void SetUp() override
    {
        MemorialData::SetUp();
        // One member each, with only the death date given; the third household's lay name is 不明.
        aoki = addHousehold("青木　一郎", "ｱｵｷ ｲﾁﾛｳ");
        addMember(aoki, {QDate(2021, 6, 10)});
        kato = addHousehold("加藤　二郎", "ｶﾄｳ ｼﾞﾛｳ");
        addMember(kato, {QDate(2020, 1, 5)});
        sato = addHousehold("佐藤　三郎", "ｻﾄｳ ｻﾌﾞﾛｳ");
        addMember(sato, {QDate(2022, 3, 3), "不明"});
        Messages::setHandler([this](Messages::Kind kind, const QString& text) {
            messages << text;
            if (kind == Messages::Kind::Error)
                errors << text;
            return true;
        });
        Screens::setDriver([this](QDialog& dialog) { drive(dialog); });
        Printers::setCurrent({});
    }
    void TearDown() override
    {
        // Both hooks capture this, so they are cleared before the fixture is destroyed.
        Messages::setHandler({});
        Screens::setDriver({});
    }

    void drive(QDialog& dialog)
    {
        if (qobject_cast<TNenkai_MSGForm*>(&dialog)) {
            // confirmPrinting picks which button answers the printing prompt.
            press(dialog, confirmPrinting ? "印刷実行" : "取　　消");
        } else if (auto* print = qobject_cast<QPrintDialog*>(&dialog)) {
            ++printDialogs;
            dialog.accept();
            print->printer()->setOutputFileName(pdf());
        } else if (auto* preview = qobject_cast<ReportPreview*>(&dialog)) {
            previews << preview->windowTitle();
            // Records whether the preview's printer-setup button is hidden, one entry per preview.
            previewSetupHidden << buttonOf(*preview, "プリンタの設定").isHidden();
        } else if (nested) {
            nested(dialog);
        }
    }

    QString pdf() const { return dir.filePath("job.pdf"); }
    int pdfPages() const
    {
        QFile file(pdf());
        // Counts page objects by the exact text with its newline, which a "/Type /Pages" entry
        // does not match; a missing file counts as 0.
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count("/Type /Page\n")) : 0;
    }

    // The screen with the year typed and the household of the row of its tab chosen.
    void choose(TNenkaiRegiForm& screen, const QString& year, int tab = 0, int row = 0)
    {
        // The tab and the grid row choose the household.
        yearBox(screen)->setText(year);
        screen.findChild<KanaTabBar*>()->setCurrentIndex(tab);
        screen.findChild<DataGrid*>()->selectRow(row);
    }
    static QLineEdit* yearBox(QWidget& screen) { return boxCaptioned(screen, "西暦"); }

    qint64 aoki = 0, kato = 0, sato = 0;
    QStringList messages;
    QStringList errors;
    QStringList previews;
    QList<bool> previewSetupHidden;
    int printDialogs = 0;
    bool confirmPrinting = true;
    // Called for dialogs that drive does not recognise; if it is left empty, such dialogs are
    // ignored.
    Screens::Driver nested;
};

const QString notice = "印刷プレビュー - 年回忌案内";

} // namespace

TEST_F(AnniversaryScreen, ContinuousPrintingPrintsOnePagePerHouseholdWithAnniversariesAndNoMessage)
{
    TNenkaiRegiForm screen;
    choose(screen, "2023");
    press(screen, "連続印刷 (A4版)");
    EXPECT_EQ(printDialogs, 1);
    // One page for each household with anniversaries in 2023; the second household has none.
    EXPECT_EQ(pdfPages(), 2);
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join('|'));

    // Cancelling at the prompt opens no print dialog, so the count stays at 1 and no file is
    // written.
    confirmPrinting = false;
    QFile::remove(pdf());
    press(screen, "連続印刷 (B5版)");
    EXPECT_EQ(printDialogs, 1);
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(AnniversaryScreen, ContinuousPrintingWithoutHouseholds)
{
    // With every household deleted, the action stops at a message before any print dialog.
    for (qint64 no : {aoki, kato, sato}) {
        Table households("DANSETAI.dbf");
        households.locate("檀家番号", no);
        households.deleteRecord();
    }
    TNenkaiRegiForm screen;
    press(screen, "連続印刷 (A4版)");
    EXPECT_EQ(messages, QStringList {"   戸主のデータがありません。  "});
    EXPECT_EQ(printDialogs, 0);
}

TEST_F(AnniversaryScreen, HouseholdPrintingShowsThePageOrSaysWhyNot)
{
    struct Case {
        int tab;
        QString year;
        QString message;
    };
    // On tab 0, row 0 is a household with a 三回忌 in 2023; on tab 1 there is nothing for 2023; on
    // tab 9 no household is chosen; and in 2025 the first household has nothing.
    const Case cases[] {{0, "2023", {}},
                        {1, "2023", "   指定年に年回忌はありません。  "},
                        {9, "2023", "   戸主が選択されていません。  "},
                        {0, "2025", "   指定年に年回忌はありません。  "}};
    TNenkaiRegiForm screen;
    // One screen serves every case, so both lists are cleared before each one.
    for (const Case& c : cases) {
        messages.clear();
        previews.clear();
        choose(screen, c.year, c.tab);
        press(screen, "戸別印刷 (B5版)");
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList() : QStringList {c.message}) << c.tab << qPrintable(c.year);
        EXPECT_EQ(previews, c.message.isEmpty() ? QStringList {notice} : QStringList()) << c.tab << qPrintable(c.year);
    }
}

TEST_F(AnniversaryScreen, YearThatIsNotAWholeNumberStopsTheAction)
{
    TNenkaiRegiForm screen;
    choose(screen, "二〇二三");
    press(screen, "戸別印刷 (A4版)");
    press(screen, "月別印刷 (A4版)");
    // A year written in kanji numerals is rejected by both actions with the same error, and
    // nothing is previewed.
    EXPECT_EQ(errors, QStringList({"'二〇二三' は整数ではありません", "'二〇二三' は整数ではありません"}));
    EXPECT_TRUE(previews.isEmpty());
}

TEST_F(AnniversaryScreen, MonthListOfAMonthOrTheWholeYear)
{
    TNenkaiRegiForm screen;
    choose(screen, "2023");
    press(screen, "月別印刷 (A4版)");
    EXPECT_EQ(previews, QStringList {"印刷プレビュー - 年回忌表"});
    press(screen, "１１月");
    press(screen, "月別印刷 (A4版)");
    EXPECT_EQ(messages, QStringList {"   指定月または年に年回忌はありません。  "});
    choose(screen, "2030");
    // A year with no anniversaries at all stops with the year message, and there is still only one
    // preview.
    press(screen, "月別印刷 (A4版)");
    EXPECT_EQ(messages.last(), "   指定年に年回忌はありません。  ");
    EXPECT_EQ(previews.size(), 1);
}

TEST_F(AnniversaryScreen, ScrollSettingsGetTheMonthsAnniversariesAndShowTheRollInThePreview)
{
    addMember(kato, {QDate(2017, 6, 20)});   // 七回忌 in June, after 青木's 三回忌 by date
    addMember(kato, {QDate(2022, 7, 1)});    // 一周忌 in July
    int settingsOpened = 0;
    nested = [&](QDialog& dialog) {
        auto* settings = qobject_cast<TMakigamiSetteiForm*>(&dialog);
        ASSERT_TRUE(settings);
        ++settingsOpened;
        EXPECT_EQ(settings->windowTitle(), "vurivかすみわ - 巻紙印刷の設定");
        const MakigamiOptions initial = settings->options();
        EXPECT_EQ(initial.report, MakigamiReport::TRepMakigami1Form);
        EXPECT_EQ(initial.lengthMm, 1000);
        EXPECT_EQ(initial.spacing, RollSpacing::Standard);
        EXPECT_EQ(initial.title, "年回忌表");
        EXPECT_EQ(initial.face, "@HG正楷書体-PRO");
        EXPECT_TRUE(initial.bold);
        // The heading follows the month pressed on the screen.
        EXPECT_EQ(initial.heading, "令和 　　五年  六月");

        // 280 mm with three lines selects Form 6; the other buttons pick narrow spacing, a 2.0 m
        // roll, the title, and a face choice that leaves bold off.
        for (const char* choice : {"２８０ ｍｍ", "３行書き", "狭 く", "２.０ ｍ", "年回表", "標 準　　　      "})
            press(dialog, QString::fromUtf8(choice));
        const MakigamiOptions chosen = settings->options();
        EXPECT_EQ(chosen.report, MakigamiReport::TRepMakigami6Form);
        EXPECT_EQ(chosen.spacing, RollSpacing::Narrow);
        EXPECT_EQ(chosen.title, "年回表");
        EXPECT_FALSE(chosen.bold);
        const ReportDocument roll = settings->scroll();
        ASSERT_EQ(roll.pages.size(), 1);
        EXPECT_EQ(roll.pages[0].sizeMm(), QSizeF(280, 2000));
        const QStringList texts = Texts(roll.pages[0]);
        // Only June's rows reach the roll: two bands, in date order.
        EXPECT_EQ(texts.count("俗名"), 2);   // June only, 日 付 順
        EXPECT_LT(texts.indexOf("三回忌"), texts.indexOf("七回忌"));
        EXPECT_FALSE(texts.contains("一周忌"));
        press(dialog, "プレビュー／印刷");
    };
    TNenkaiRegiForm screen;
    choose(screen, "2023");
    press(screen, "６月");
    press(screen, "巻紙印刷の設定");
    EXPECT_EQ(settingsOpened, 1);
    // The session keeps the period of the month that was pressed.
    EXPECT_EQ(session().ScrollPeriodStart, QDate(2023, 6, 1));
    EXPECT_EQ(session().ScrollMonthLabel, " 六月");
    EXPECT_EQ(previews, QStringList {"印刷プレビュー - 巻紙印刷"});
    // The roll's preview hides the printer-setup button.
    EXPECT_EQ(previewSetupHidden, QList<bool> {true});
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join('|'));
    press(screen, "９月");
    press(screen, "巻紙印刷の設定");
    // September has no anniversaries, so the settings dialog never opens a second time.
    EXPECT_EQ(messages, QStringList {"   指定月または年に年回忌はありません。  "});
    EXPECT_EQ(settingsOpened, 1);
}

TEST_F(AnniversaryScreen, PostcardsOpenOnTheHandOverFileOfTheChosenHousehold)
{
    nested = [](QDialog& dialog) {
        auto* cards = qobject_cast<THagakiUraAForm*>(&dialog);
        ASSERT_TRUE(cards);
        const ReportDocument all = cards->selectedCards();
        ASSERT_EQ(all.pages.size(), 1);
        const QStringList texts = Texts(all.pages[0]);
        EXPECT_TRUE(texts.contains("令和 　　五年"));
        EXPECT_TRUE(texts.contains("三回忌"));
        EXPECT_TRUE(texts.contains("山田一郎さんの長男"));
    };
    TNenkaiRegiForm screen;
    choose(screen, "2023");
    press(screen, "案内はがき");
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join('|'));
    QFile csv(dir.filePath("NenkaiHagakiTemp.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The hand-over file is in CP932 with a CRLF ending, and only the era date is quoted.
    EXPECT_EQ(Cp932::decode(csv.readAll()), "青木　一郎,釋浄髙居士,山田　太郎,三回忌,\"令和 03年06月10日\",80,"
                                             "山田一郎さんの長男,2023/06/10,2021/06/10\r\n");
    // With nested cleared, a card dialog would go unchecked; the household on tab 1 has nothing in
    // 2023 and gets the message instead.
    nested = {};
    choose(screen, "2023", 1);
    press(screen, "案内はがき");
    EXPECT_EQ(messages.last(), "   指定年に年回忌はありません。  ");
}

TEST_F(AnniversaryScreen, AFailedTemplateCopyStopsNamingTheFileAndShowsNoOldRows)
{
    TNenkaiRegiForm screen;
    choose(screen, "2023");
    // Removing the template makes the copy fail; the error must name the file, and nothing may be
    // previewed.
    QFile::remove(dir.filePath("NenkaitempORG.dbf"));
    press(screen, "戸別印刷 (A4版)");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("NenkaitempORG.dbf")) << qPrintable(errors[0]);
    EXPECT_TRUE(previews.isEmpty());
}

TEST_F(AnniversaryScreen, TicksAreSavedOnLeavingTheirGroupAndCountAtOnce)
{
    {
        TNenkaiRegiForm screen;
        // Focus only moves, and so the tick group is only left, in a shown and active window.
        screen.show();
        QApplication::setActiveWindow(&screen);
        choose(screen, "2023");
        QAbstractButton& third = buttonOf(screen, "三 回 忌");
        third.setFocus();
        third.click();
        EXPECT_FALSE(third.isChecked());
        // The untick counts at once: the first household's only anniversary is 三回忌, so none
        // remain.
        press(screen, "戸別印刷 (A4版)");
        EXPECT_EQ(messages, QStringList {"   指定年に年回忌はありません。  "});
        press(screen, "百五十回忌");
        // Moving focus out of the group saves the ticks to NenkaiSentaku.dbf.
        buttonOf(screen, "戸別印刷 (A4版)").setFocus();
        Table chosen("NenkaiSentaku.dbf");
        EXPECT_FALSE(chosen.field("三回忌").asBoolean());
        EXPECT_TRUE(chosen.field("百五十回忌").asBoolean());
    }
    TNenkaiRegiForm again;
    EXPECT_FALSE(buttonOf(again, "三 回 忌").isChecked());
    EXPECT_TRUE(buttonOf(again, "百五十回忌").isChecked());
}

TEST_F(AnniversaryScreen, WordingEditorSavesAndRereads)
{
    nested = [](QDialog& dialog) {
        auto* editor = qobject_cast<TNenkaiBunmenForm*>(&dialog);
        ASSERT_TRUE(editor);
        QLineEdit* title = boxCaptioned(*editor, "表 題 文");
        ASSERT_TRUE(title);
        EXPECT_EQ(title->text(), "御年回忌のお知らせ");
        EXPECT_EQ(title->maxLength(), 20);
        title->setText("年回忌のご案内");
        // Confirming saves the title; the text typed after it is dropped by cancel, which shows
        // the saved text again.
        press(dialog, "確　　定");
        title->setText("書きかけ");
        press(dialog, "取　　消");
        EXPECT_EQ(title->text(), "年回忌のご案内");
    };
    TNenkaiRegiForm screen;
    press(screen, "↑文面編集");
    Table reibun("NenkaiReibun.dbf");
    // The table holds the confirmed title, not the cancelled one.
    EXPECT_EQ(reibun.field("年回表題").asString(), "年回忌のご案内");
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('|'));
}

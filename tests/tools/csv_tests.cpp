/*
 * Tests CSV export. csvLine quoting is checked on its own. openCsvRows and writeCsv are checked
 * for each CsvExport kind against decoded file lines. The TDataToCsvForm screen is tested with its
 * nested save dialog. The fixture gives every test a fresh data folder, and exportTo always writes
 * the same out.csv, so each call overwrites the last.
 */
#include "cp932.h"
#include "csvexport.h"
#include "csvline.h"
#include "recordview.h"
#include "datafolder.h"
#include "gaiji.h"
#include "messages.h"
#include "press.h"
#include "screens.h"
#include "tdatatocsvform.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The file's lines, decoded from code page 932; every line must end in CR LF.
QStringList csvFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {"<missing>"};
    const QByteArray bytes = f.readAll();
    // Every line, the last included, must end in CR LF.
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList lines = Cp932::decode(bytes).split("\r\n");
    // Splitting "a\r\nb\r\n" gives a, b and an empty tail; the tail is dropped here.
    lines.removeLast();
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains('\n') || line.contains('\r')) << line.toStdString();
    return lines;
}

class CsvExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        // A data folder with no accounting periods; each test appends only the rows it needs.
        makeDataFolder(data.path());
    }
    QString exportTo(CsvExport which)
    {
        const QString path = out.filePath("out.csv");
        std::unique_ptr<RecordView> rows = openCsvRows(which);
        // The column list comes from csvColumns for the same kind as the rows.
        const QString why = writeCsv(*rows, csvColumns(which), path);
        EXPECT_TRUE(why.isEmpty()) << why.toStdString();
        return path;
    }
    QTemporaryDir data, out;
};

} // namespace

TEST(CsvLine, QuotesOnlyForQuotesCommasBlanksAndControls)
{
    struct Case {
        QStringList values;
        QString line;
    };
    // Quoting is triggered only by quotes, commas, half-width blanks and control characters.
    // Full-width spaces, full-width letters and half-width kana stay plain.
    const Case cases[] {
        {{"1", "山田　太郎", "ﾔﾏﾀﾞ"}, "1,山田　太郎,ﾔﾏﾀﾞ"},        // full-width space and half-width kana: plain
        {{"東京都港区 1-2"}, "\"東京都港区 1-2\""},                   // half-width blank
        {{"ab\"c"}, "\"ab\"\"c\""},                                      // quote doubled
        {{"a,b", "c"}, "\"a,b\",c"},
        {{"x\ty", QString(QChar(1)), "~"}, "\"x\ty\",\"\x01\",~"},      // controls down to U+0001
        {{"", "2", ""}, ",2,"},                                          // empty values are nothing
        {{"ＴＥＬ", "０３－１２３４"}, "ＴＥＬ,０３－１２３４"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(csvLine(c.values), c.line) << c.line.toStdString();
}

TEST_F(CsvExportTest, HouseholdsWithEveryFieldInTableOrderAndPlainValueTexts)
{
    appendRecord("DANSETAI.dbf", {{"檀家番号", 12}, {"戸主氏名", "山田　太郎"}, {"ﾌﾘｶﾞﾅ", "ﾔﾏﾀﾞ ﾀﾛｳ"},
                                  {"入檀年月日西暦", QDate(2023, 4, 1)}, {"入檀年月日和暦", "令和 05年04月01日"},
                                  {"住所1", "港区 芝公園"}, {"住所2", "東京都港区芝公園４丁目"}, {"備考", "ab\"c"},
                                  {"負担金有無", true}, {"印刷区分", false}, {"予備金額", 12000}});
    const QStringList lines = csvFile(exportTo(CsvExport::Households));
    ASSERT_EQ(lines.size(), 2);
    // The header lists every field of the table in table order, including fields the record leaves
    // unset.
    EXPECT_EQ(lines[0], "檀家番号,戸主氏名,ﾌﾘｶﾞﾅ,檀信徒区分名,入檀年月日西暦,入檀年月日和暦,郵便番号,住所1,住所2,住所3,地域名,"
                        "ＴＥＬ,ＦＡＸ,墓地名,役名,備考,負担金有無,印刷区分,予備文字,予備金額,予備有無,携帯電話,Email,"
                        "予備文字2,予備文字3");
    // The date is written as yyyy/MM/dd and logicals as True or False. Unset fields are empty
    // between commas.
    EXPECT_EQ(lines[1], "12,山田　太郎,\"ﾔﾏﾀﾞ ﾀﾛｳ\",,2023/04/01,\"令和 05年04月01日\",,\"港区 芝公園\",東京都港区芝公園４丁目,,,,,,,"
                        "\"ab\"\"c\",True,False,,12000,,,,,");
    QFile f(out.filePath("out.csv"));
    f.open(QIODevice::ReadOnly);
    // A code page 932 file carries no UTF-8 byte order mark.
    EXPECT_FALSE(f.readAll().startsWith("\xEF\xBB\xBF"));
}

TEST_F(CsvExportTest, DeceasedAndLivingAreSplitByTheEraTextOfDeath)
{
    appendRecord("KAKOCHO.dbf", {{"個人番号", 1}, {"俗名", "故人"}, {"命日西暦", QDate(2020, 1, 2)}, {"命日和暦", "令和 02年01月02日"}});
    // Only the era text of death counts. Person 2, with a western date and 生没区分 set but no era
    // text, is expected among the living, as is person 3, whose era text is blanks.
    appendRecord("KAKOCHO.dbf", {{"個人番号", 2}, {"俗名", "日付だけ"}, {"命日西暦", QDate(2021, 3, 4)}, {"生没区分", true}});
    appendRecord("KAKOCHO.dbf", {{"個人番号", 3}, {"俗名", "存命"}, {"命日和暦", "   "}});
    auto firstColumn = [](const QStringList& lines) {
        QStringList numbers;
        // The header line is skipped, and each remaining line contributes the text before its
        // first comma.
        for (const QString& line : lines.mid(1))
            numbers << line.section(',', 0, 0);
        return numbers;
    };
    EXPECT_EQ(firstColumn(csvFile(exportTo(CsvExport::Deceased))), QStringList {"1"});
    EXPECT_EQ(firstColumn(csvFile(exportTo(CsvExport::Living))), (QStringList {"2", "3"}));
}

TEST_F(CsvExportTest, QueriesWriteTheirColumnsAndOnlyRowsWithTheirHousehold)
{
    appendRecord("DANSETAI.dbf", {{"檀家番号", 1}, {"戸主氏名", "山田"}});
    appendRecord("KAKOCHO.dbf", {{"個人番号", 5}, {"檀家番号", 1}, {"戒名", "釈浄念"}, {"俗名", "一郎"}});
    appendRecord("HOUYOUKIROKU.DBF", {{"管理番号", 2}, {"個人番号", 5}, {"法要名", "一周忌"}, {"法要日和暦", "令和 06年01月01日"},
                                      {"時刻", "午前"}, {"担当者", "住職"}, {"備考", "本堂"}});
    // Rows whose person or household does not exist (person 99, household 42) must not appear in
    // the query output.
    appendRecord("HOUYOUKIROKU.DBF", {{"管理番号", 3}, {"個人番号", 99}, {"法要名", "孤立"}});
    appendRecord("FUTANKIN.dbf", {{"管理番号", 7}, {"檀家番号", 1}, {"会費名", "護持会費"}, {"会費金額", 12000},
                                  {"入金額", 0}, {"入金日和暦", "令和 06年02月03日"}});
    appendRecord("FUTANKIN.dbf", {{"管理番号", 8}, {"檀家番号", 42}, {"会費名", "孤立"}});
    appendRecord("OMAIRI.dbf", {{"管理番号", 1}, {"檀家番号", 1}, {"参月", "毎  月"}, {"参日", "15日"}, {"お参り名", "月参り"}});

    EXPECT_EQ(csvFile(exportTo(CsvExport::Memorials)),
              (QStringList {"管理番号,檀家番号,戸主氏名,個人番号,戒名,俗名,法要名,法要日和暦,時刻,担当者,備考",
                            "2,1,山田,5,釈浄念,一郎,一周忌,\"令和 06年01月01日\",午前,住職,本堂"}));
    EXPECT_EQ(csvFile(exportTo(CsvExport::Contributions)),
              (QStringList {"管理番号,檀家番号,戸主氏名,会費名,会費金額,入金額,入金日和暦,備考",
                            "7,1,山田,護持会費,12000,0,\"令和 06年02月03日\","}));
    EXPECT_EQ(csvFile(exportTo(CsvExport::Visits)),
              (QStringList {"管理番号,檀家番号,戸主氏名,参月,参日,お参り名,担当者,備考", "1,1,山田,\"毎  月\",15日,月参り,,"}));
}

TEST_F(CsvExportTest, AnEmptyTableGivesTheHeaderLineOnly)
{
    // A table with no records still yields its header line.
    EXPECT_EQ(csvFile(exportTo(CsvExport::Counterparties)),
              QStringList {"相手先番号,相手先,ﾌﾘｶﾞﾅ,郵便番号,住所1,住所2,住所3,ＴＥＬ,ＦＡＸ,備考,携帯電話,Email,予備文字2"});
    EXPECT_EQ(csvFile(exportTo(CsvExport::Visits)), QStringList {"管理番号,檀家番号,戸主氏名,参月,参日,お参り名,担当者,備考"});
}

TEST_F(CsvExportTest, TheScreenAddsTheSuffixAndReportsAFileItCannotWrite)
{
    appendRecord("DANSETAI.dbf", {{"檀家番号", 1}, {"戸主氏名", "山田"}});
    QStringList shown;
    Messages::setHandler([&](Messages::Kind kind, const QString& text) {
        shown << QString("%1:%2").arg(int(kind)).arg(text);
        return true;
    });
    // typed is shared between the two dialogs: each export sets it before pressing, and the save
    // dialog reads it when it opens.
    QString typed; // the name typed into the save dialog, relative to out; empty cancels
    // One driver serves both the export screen and the save dialog it opens from inside its button
    // handler.
    Screens::setDriver([&](QDialog& dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            files->setDirectory(out.path());
            files->selectFile(typed);
            // Left unaccepted, the save dialog counts as cancelled, so an empty name writes
            // nothing and shows nothing.
            if (!typed.isEmpty())
                dialog.accept();
            return;
        }
        EXPECT_EQ(dialog.windowTitle(), "vuriv かすみわ - CSVファイルへ変換");
        auto exportAs = [&](const QString& name) {
            typed = name;
            shown.clear();
            press(dialog, "檀信徒データ      ->  CSV ﾌｧｲﾙ");
        };
        exportAs("");
        EXPECT_TRUE(shown.isEmpty());
        EXPECT_TRUE(QDir(out.path()).isEmpty());

        exportAs("名簿");
        // The typed name 名簿 is saved as 名簿.csv. The message kind is compared as its integer value.
        EXPECT_EQ(shown, QStringList {"2:   データ変換が完了しました。  "});
        EXPECT_EQ(csvFile(out.filePath("名簿.csv")).size(), 2);

        // The screen's only check box switches the output to UTF-8, which starts with a byte order
        // mark.
        dialog.findChild<QCheckBox*>()->setChecked(true);   // UTF-8
        exportAs("名簿8");
        QFile utf8(out.filePath("名簿8.csv"));
        ASSERT_TRUE(utf8.open(QIODevice::ReadOnly));
        EXPECT_TRUE(utf8.readAll().startsWith("\xEF\xBB\xBF檀家番号,"));

        exportAs("no/such/名簿.csv");
        ASSERT_EQ(shown.size(), 1);
        // A path whose folders do not exist gives one message that names the full path.
        EXPECT_TRUE(shown[0].startsWith("3:ファイル「" + out.filePath("no/such/名簿.csv") + "」")) << shown[0].toStdString();

        press(dialog, "戻　        　る");
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(Screens::open<TDataToCsvForm>());
    // This test installed its own handlers, and this fixture has no TearDown to clear them.
    Messages::setHandler({});
    Screens::setDriver({});
}

// A 外字 goes out as its code in code page 932, as the tables and the old program's files hold
// it, and as the character it is in UTF-8; a code with no character keeps its code in both.
TEST_F(CsvExportTest, GaijiKeepTheirCodesInCodePage932AndAreTheirCharactersInUtf8)
{
    Gaiji::registerCharacter("𠮷");
    // U+E001 is a code with no registered character, and it sits beside the registered 𠮷.
    appendRecord("DANSETAI.dbf", {{"檀家番号", 1}, {"戸主氏名", "𠮷田"}, {"住所1", QString(QChar(0xE001))}});
    QFile cp932(exportTo(CsvExport::Households));
    ASSERT_TRUE(cp932.open(QIODevice::ReadOnly));
    const QByteArray bytes = cp932.readAll();
    // The code page 932 line must hold the fixed byte sequences given here for the registered
    // character and for the unregistered code.
    EXPECT_TRUE(bytes.contains("\r\n1,\xF0\x40\x93\x63,,,,,,\xF0\x41,")) << bytes.toStdString();

    const QString path = out.filePath("utf8.csv");
    std::unique_ptr<RecordView> rows = openCsvRows(CsvExport::Households);
    // Even with an empty column list, the file starts with the household header.
    ASSERT_EQ(writeCsv(*rows, {}, path, CsvEncoding::Utf8), QString());
    QFile utf8(path);
    ASSERT_TRUE(utf8.open(QIODevice::ReadOnly));
    const QByteArray written = utf8.readAll();
    EXPECT_TRUE(written.startsWith("\xEF\xBB\xBF檀家番号,"));
    // In UTF-8 the registered 外字 is written as its character, while U+E001 passes through
    // unchanged.
    EXPECT_TRUE(QString::fromUtf8(written).contains("\r\n1,𠮷田,,,,,," + QString(QChar(0xE001)) + ","));
}

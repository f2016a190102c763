/*
 * Tests the data folder that buildDataFolder produces. The fixture builds the folder into a
 * temporary directory and points TablePath at it. The tests then check which files exist, each
 * table's fields against the catalogue, the production indexes, and the first-run records of the
 * settings, picker, category, account and postal tables. The DataSetFolder tests build their own
 * folders. They check that building over existing files is refused and leaves those files alone,
 * and that missing files are reported without regard to case, both by a function and by the
 * dataset command's exit status. They also check that a tab-separated postal file is converted,
 * and that a bad one leaves its target folder empty.
 */
#include "catalogue.h"
#include "command.h"
#include "cp932.h"
#include "datasetbuilder.h"
#include "dberror.h"
#include "filter.h"
#include "mdx.h"
#include "table.h"
#include "tablepath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DataSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Built before TablePath is set, because buildDataFolder takes the folder path directly.
        buildDataFolder(dir.path());
        TablePath::setDataFolder(dir.path());
    }

    // Reads one field from every record, in the order of the index tag. An empty tag gives the
    // table's stored order, which ChartOfAccounts relies on.
    QStringList column(const QString& file, const QString& field, const QString& tag = {})
    {
        Table t(file);
        t.setIndex(tag);
        QStringList values;
        for (t.first(); !t.eof(); t.next())
            values << t.field(field).asString();
        return values;
    }

    QTemporaryDir dir;
};

// The files a data folder must hold besides those the backup copies.
const QStringList otherFiles {"Yuubin_code.dbf", "Ken_code.dbf", "ShiCho_code.DBF", "Choiki_code.DBF",
                              "HagakiXYSettei.dbf", "KAMOKU.DBF", "NenkaiTemp.DBF", "NenkaiHagakiTemp.dbf",
                              "HagakiTemp.dbf", "Eitaikyohagakitemp.dbf", "NenkaitempORG.dbf",
                              "NenkaihagakitempORG.dbf", "hagakitempORG.dbf", "EitaikyohagakitempOrg.dbf",
                              "KAMOKU.MDX", "Nenkaitemp.MDX", "Nenkaihagakitemp.MDX", "NenkaitempORG.MDX",
                              "NenkaihagakitempORG.MDX"};

} // namespace

TEST_F(DataSet, HoldsEveryTableOfTheListsByTheListedName)
{
    for (const QString& name : Catalogue::backupFiles() + otherFiles)
        EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name.toStdString();
    // With every listed file present, the missing-file check must return an empty list.
    EXPECT_TRUE(missingDataFolderFiles(dir.path()).isEmpty());
}

TEST_F(DataSet, EveryTableAndTemplateOpensWithTheCatalogueFields)
{
    for (const TableDef& def : Catalogue::tables()) {
        for (const QString& file : {def.fileName, def.templateFile}) {
            if (file.isEmpty())
                continue;
            Table t(file.toLower()); // the program opens names without regard to case
            // ASSERT ends the test on a count mismatch, so the loop below never indexes past the
            // shorter field list.
            ASSERT_EQ(t.layout().fields.size(), def.fields.size()) << file.toStdString();
            for (int i = 0; i < def.fields.size(); ++i) {
                const FieldDef& got = t.layout().fields[i];
                const FieldDef& want = def.fields[i];
                EXPECT_EQ(got.name, want.name) << file.toStdString();
                EXPECT_EQ(got.type, want.type) << file.toStdString() << " " << want.name.toStdString();
                EXPECT_EQ(got.length, want.length) << file.toStdString() << " " << want.name.toStdString();
                EXPECT_EQ(got.decimals, want.decimals) << file.toStdString() << " " << want.name.toStdString();
            }
        }
    }
}

TEST_F(DataSet, EveryProductionIndexMatchesItsTable)
{
    for (const TableDef& def : Catalogue::tables()) {
        // Checks both the live table and its template. A pair with no index file name is skipped.
        for (const auto& [file, index] : {std::pair(def.fileName, def.indexFile), std::pair(def.templateFile, def.templateIndexFile)}) {
            if (index.isEmpty())
                continue;
            const IndexCheck check = checkProductionIndex(dir.filePath(file));
            EXPECT_TRUE(check.ok()) << file.toStdString() << ": " << check.problems.join("; ").toStdString();
            // The index found must carry the catalogue's file name exactly, case included.
            EXPECT_EQ(QFileInfo(check.indexPath).fileName(), index);
        }
    }
}

TEST_F(DataSet, SettingsTablesHoldTheirRecordsInFirstRunState)
{
    const QVector<QPair<QString, int>> counts {
        {"YOUGO.dbf", 1}, {"YOUGO2.DBF", 1}, {"JIIN.dbf", 1}, {"ANNAIMEISHO.DBF", 7}, {"NenkaiSentaku.dbf", 1},
        {"NenkaiReibun.dbf", 1}, {"EitaikyoReibun.dbf", 1}, {"HagakiXYSettei.dbf", 1},
        {"FuutoNaga3XYSettei.dbf", 1}, {"FuutoNaga4XYSettei.dbf", 1}};
    for (const auto& [file, count] : counts)
        EXPECT_EQ(Table(file).recordCount(), count) << file.toStdString();

    for (const char* file : {"YOUGO.dbf", "JIIN.dbf"}) {
        Table t(file);
        // Stored as text, so the check compares against the string "False".
        EXPECT_EQ(t.field("初期設定済").asString(), "False") << file;
    }
    Table offsets("HagakiXYSettei.dbf");
    // Every offset field of HagakiXYSettei starts at zero and reads back as "0.0".
    for (int i = 0; i < offsets.fieldCount(); ++i)
        EXPECT_EQ(offsets.field(i).asString(), "0.0");
    EXPECT_EQ(column("ANNAIMEISHO.DBF", "案内状区分番号"), QStringList({"1", "2", "3", "4", "5", "6", "7"}));

    // The wording fits the boxes that edit it: 20 and 52 characters.
    Table wording("NenkaiReibun.dbf");
    EXPECT_EQ(wording.field("年回表題").asString(), "御年回忌のお知らせ");
    // The limits are 52 characters, counted as QString length.
    EXPECT_LE(wording.field("年回文1").asString().size(), 52);
    EXPECT_LE(wording.field("年回文2").asString().size(), 52);
}

TEST_F(DataSet, EraTableGivesTheNewestEraFirstAndPickerListsCountFromOne)
{
    // By the 西暦年 tag, the newest era comes first.
    EXPECT_EQ(column("GENGO.dbf", "元号", "西暦年"), QStringList({"令和", "平成", "昭和", "大正", "明治"}));
    // By the よみ tag, しょうわ comes first, ahead of たいしょう, へいせい, めいじ and れいわ in kana order.
    EXPECT_EQ(column("GENGO.dbf", "よみ", "よみ").first(), "しょうわ");
    const QVector<QPair<QString, int>> pickers {{"N_YEAR.dbf", 64}, {"N_MONTH.dbf", 12}, {"N_DATE.dbf", 31}};
    for (const auto& [file, last] : pickers) {
        // The picker tables are read by their first field, whatever its name, and each must run
        // from 1 to its count: 64 years, 12 months, 31 days.
        const QStringList values = column(file, Table(file).layout().fields[0].name);
        ASSERT_EQ(values.size(), last) << file.toStdString();
        EXPECT_EQ(values.first(), "1");
        EXPECT_EQ(values.last(), QString::number(last));
    }
}

TEST_F(DataSet, VisitMonthsAndDaysSortAsTextInTheirListedOrder)
{
    for (const char* file : {"SANGETSU.dbf", "SANBI.dbf"}) {
        QList<QByteArray> bytes;
        // Comparing the CP932 bytes checks that the stored order is also the table's text order.
        for (const QString& v : column(file, Table(file).layout().fields[0].name))
            bytes << Cp932::encode(v).bytes;
        EXPECT_TRUE(std::is_sorted(bytes.begin(), bytes.end())) << file;
    }
    const QStringList months = column("SANGETSU.dbf", "参月");
    EXPECT_EQ(months.first(), "01月");
    // The last month entry holds two spaces inside it and follows the numbered months.
    EXPECT_EQ(months.last(), "毎  月");
    EXPECT_EQ(column("SANBI.dbf", "参日").size(), 31);
}

TEST_F(DataSet, CategoryListsGiveAStart)
{
    for (const char* file : {"SEIKUBUN.dbf", "TSUZUKI.dbf", "HOUYOUKUBUN.DBF", "JIKANTAI.dbf", "TANTOSHA.dbf",
                             "MAIRIKUBUN.dbf", "FUTANKUBUN.DBF", "YAKU.dbf", "BOCHI.dbf"})
        EXPECT_GT(Table(file).recordCount(), 1) << file;
    const QStringList categories = column("DANSHINTO.DBF", "檀信徒区分名");
    EXPECT_TRUE(categories.contains("檀家") && categories.contains("門徒"));
    // YAKU includes an empty 役名, so no role can be chosen.
    EXPECT_TRUE(column("YAKU.dbf", "役名").contains(""));
    Table fees("FUTANKUBUN.DBF");
    ASSERT_TRUE(fees.locate("会費名", "年会費"));
    EXPECT_EQ(fees.field("会費金額").asInteger(), 12000);
}

TEST_F(DataSet, ChartOfAccountsHasCashAccountsAndBothBudgetLinesWithNumberAndName)
{
    Table t("KAMOKU.DBF");
    t.setIndex("科目番号");
    QList<qint64> numbers;
    for (t.first(); !t.eof(); t.next()) {
        const qint64 no = t.field("科目番号").asInteger();
        numbers << no;
        // 番号－名 is the number, one space, then the name; account 1 named X reads "1 X".
        EXPECT_EQ(t.field("番号－名").asString(), QString::number(no) + " " + t.field("科目名").asString());
        // Accounts numbered below 100 are cash accounts, and all others are not.
        EXPECT_EQ(t.field("現預金科目").asBoolean(), no < 100) << no;
        for (const char* amount : {"期首残高", "入金合計", "出金合計", "残高", "予算額"})
            EXPECT_EQ(t.field(amount).asString(), "0") << no << " " << amount;
    }
    EXPECT_EQ(numbers.mid(0, 2), QList<qint64>({1, 2}));
    // The numbers sort as 1 and 2 first and 1001 and 1002 last. The loop below requires at least
    // one account strictly between 100 and 200, between 200 and 300, and between 300 and 400.
    EXPECT_EQ(numbers.mid(numbers.size() - 2), QList<qint64>({1001, 1002}));
    for (qint64 kind : {100, 200, 300})
        EXPECT_TRUE(std::any_of(numbers.begin(), numbers.end(), [&](qint64 n) { return n > kind && n < kind + 100; }));
    // With no index, the first record is account 1, the order the reports use.
    t.setIndex({});
    t.first();
    EXPECT_EQ(t.field("科目番号").asInteger(), 1) << "reports list accounts in stored order";
}

TEST_F(DataSet, SamplePostalDataFindsKnownCodesAndTheRestOfTheCity)
{
    struct Case {
        QString code, prefecture, city, town;
    };
    const QVector<Case> cases {{"1000001", "東京都", "千代田区", "千代田"},
                               {"1000000", "東京都", "千代田区", "以下に掲載がない場合"},
                               {"1000301", "東京都", "利島村", "以下に掲載がない場合"},
                               {"7260000", "広島県", "府中市", "以下に掲載がない場合"}};
    Table codes("Yuubin_code.dbf");
    for (const Case& c : cases) {
        // A filter on the code alone must match exactly one record.
        codes.setFilter("((郵便番号=" + c.code + "))");
        ASSERT_EQ(codes.recordCount(), 1) << c.code.toStdString();
        EXPECT_EQ(codes.field("都道府県名").asString(), c.prefecture);
        EXPECT_EQ(codes.field("住所1").asString(), c.city);
        EXPECT_EQ(codes.field("住所2").asString(), c.town);
        EXPECT_EQ(codes.field("ﾌﾘｶﾞﾅ").asString().isEmpty(), false);
    }
    // The picker's choice of prefecture, city and town finds the city's general code.
    codes.setFilter("((都道府県名=" + quotedStr("東京都") + ") and (住所1=" + quotedStr("府中市") + ") and (住所2="
                    + quotedStr("以下に掲載がない場合") + "))");
    ASSERT_EQ(codes.recordCount(), 1);
    EXPECT_EQ(codes.field("郵便番号").asString(), "1830000");
}

TEST_F(DataSet, AddressChooserListsFollowTheNationalOrder)
{
    EXPECT_EQ(column("Ken_code.dbf", "都道府県名"), QStringList({"北海道", "東京都", "広島県"}));
    const QStringList cities = column("ShiCho_code.DBF", "住所1");
    // In the city list, 府中市 comes right after 千代田区.
    EXPECT_EQ(cities.indexOf("千代田区") + 1, cities.indexOf("府中市"));
    EXPECT_EQ(cities.count("府中市"), 2) << "Tokyo's and Hiroshima's";

    // Towns are chosen by city name alone: both 府中市 show theirs, each town once.
    Table towns("Choiki_code.DBF");
    for (const char* city : {"千代田区", "府中市"}) {
        // The towns are filtered by 住所1 alone, so both 府中市 show their towns. That is why
        // 以下に掲載がない場合 is counted twice for 府中市.
        towns.setFilter("(住所1=" + quotedStr(city) + ") ");
        towns.first();
        EXPECT_EQ(towns.field("住所2").asString(), "以下に掲載がない場合") << city;
        QStringList names;
        for (; !towns.eof(); towns.next())
            names << towns.field("住所2").asString();
        EXPECT_EQ(names.count("以下に掲載がない場合"), QString(city) == "府中市" ? 2 : 1) << city;
        // 一ツ橋 is held under two codes but must be listed once.
        EXPECT_EQ(names.count("一ツ橋"), QString(city) == "千代田区" ? 1 : 0) << "two codes, one town";
    }
}

TEST(DataSetFolder, BuildingIntoAFolderThatHoldsAnyOfItsFilesRefusesAndKeepsThem)
{
    QTemporaryDir dir;
    buildDataFolder(dir.path());
    // A second build into a full folder must throw.
    EXPECT_THROW(buildDataFolder(dir.path()), DbError);

    QTemporaryDir other;
    // Only this one file, under a different case, must be enough to block the build.
    QFile own(other.filePath("yougo.DBF")); // a temple's own table, under another case
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("keep");
    own.close();
    try {
        buildDataFolder(other.path());
        FAIL() << "built over an existing table";
    } catch (const DbError& e) {
        // The error names the file by its catalogue spelling, not by the spelling found on disk.
        EXPECT_TRUE(e.message().contains("YOUGO.dbf")) << e.message().toStdString();
    }
    // After the refused build the folder holds only the original file, with its content unchanged.
    EXPECT_EQ(QDir(other.path()).entryList(QDir::Files), QStringList({"yougo.DBF"}));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), "keep");
}

TEST(DataSetFolder, MissingFilesAreNamedWithoutRegardToCase)
{
    QTemporaryDir dir;
    buildDataFolder(dir.path());
    // A renamed file that differs only in case still counts as present. Only the removed SANBI.dbf
    // is reported.
    ASSERT_TRUE(QFile::rename(dir.filePath("JIIN.dbf"), dir.filePath("jiin.DBF")));
    ASSERT_TRUE(QFile::remove(dir.filePath("SANBI.dbf")));
    EXPECT_EQ(missingDataFolderFiles(dir.path()), QStringList({"SANBI.dbf"}));
}

// ./run starts the program on an existing folder only when this says nothing is missing.
TEST(DataSetFolder, TheMissingCommandAnswersByItsExitStatus)
{
    QTemporaryDir dir;
    buildDataFolder(dir.path());
    // Runs the dataset program itself. Exit status 0 with no output means nothing is missing.
    const CommandRun complete = runCommand(KASUMIWA_DATASET, {"--missing", dir.path()});
    EXPECT_EQ(complete.status, 0);
    EXPECT_EQ(complete.out, "");
    ASSERT_TRUE(QFile::remove(dir.filePath("SANBI.dbf")));
    ASSERT_TRUE(QFile::remove(dir.filePath("KAMOKU.MDX")));
    const CommandRun lacking = runCommand(KASUMIWA_DATASET, {"--missing", dir.path()});
    EXPECT_EQ(lacking.status, 1);
    EXPECT_EQ(lacking.out.split('\n', Qt::SkipEmptyParts), QStringList({"SANBI.dbf", "KAMOKU.MDX"}));
    EXPECT_EQ(runCommand(KASUMIWA_DATASET, {"--missing"}).status, 2);
}

TEST(DataSetFolder, ConvertedPostalFileIsReadAndABadOneWritesNothing)
{
    QTemporaryDir dir;
    // The converter reads a tab-separated file with exactly this header row.
    const QString header = "郵便番号\t都道府県名\t都道府県名カナ\t市区町村名\t市区町村名カナ\t町域名\n";
    auto write = [&](const QString& name, const QString& text) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return f.fileName();
    };
    // A town name longer than its field is cut at a character boundary.
    const QString longTown = QString("丸の内").repeated(6);
    const QString good = write("good.tsv", header + "0600000\t北海道\tﾎｯｶｲﾄﾞｳ\t札幌市中央区\tｻｯﾎﾟﾛｼﾁｭｳｵｳｸ\t\n"
                                                    "1000005\t東京都\tﾄｳｷｮｳﾄ\t千代田区\tﾁﾖﾀﾞｸ\t" + longTown + "\n");
    // Builds a second folder from the converted file, not from the sample postal data.
    buildDataFolder(dir.filePath("full"), {good});
    TablePath::setDataFolder(dir.filePath("full"));
    Table codes("Yuubin_code.dbf");
    ASSERT_EQ(codes.recordCount(), 2);
    codes.first();
    // An empty 町域名 is stored as 以下に掲載がない場合. 市区町村名カナ goes to ﾌﾘｶﾞﾅ1.
    EXPECT_EQ(codes.field("住所2").asString(), "以下に掲載がない場合");
    EXPECT_EQ(codes.field("ﾌﾘｶﾞﾅ1").asString(), "ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ");
    codes.next();
    // The 18-character town name is kept to its first 15 characters.
    EXPECT_EQ(codes.field("住所2").asString(), longTown.left(15));
    // Each of the two rows also gives one town record.
    EXPECT_EQ(Table("Choiki_code.DBF").recordCount(), 2);

    for (const QString& bad : {QString("郵便番号,都道府県名\n"), header + "100-0001\t東京都\t\t千代田区\t\t千代田\n",
                               header + "1000001\t東京都\t千代田区\n", header}) {
        const QString folder = dir.filePath("bad");
        EXPECT_THROW(buildDataFolder(folder, {write("bad.tsv", bad)}), DbError) << bad.toStdString();
        EXPECT_TRUE(QDir(folder).isEmpty());
    }
    // A postal file that does not exist must also throw.
    EXPECT_THROW(buildDataFolder(dir.filePath("none"), {dir.filePath("absent.tsv")}), DbError);
}

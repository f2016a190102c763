/*
 * Builds the tables from the catalogue in a temporary folder, adds KAKOCHO members through
 * addMember and runs CollectAnniversaries into NenkaiTemp.DBF through collect, which resets that
 * scratch table first. The tests check which anniversary names and dates come out for a target
 * year, the order of the rows, the month filters from PeriodOf, how ResetTempTable uses its
 * template files, the code page 932 hand-over file, and the eight MemorialDate days. SetUp points
 * TablePath at the folder before any Table is opened, so every table name below resolves into it.
 */
#include "anniversaries.h"
#include "scratchfiles.h"

#include "catalogue.h"
#include "cp932.h"
#include "dberror.h"
#include "dbffile.h"
#include "query.h"
#include "registerqueries.h"
#include "table.h"
#include "tablepath.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Anniversaries : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This must come before the files are created and before any Table is opened, or the names
        // would resolve into another data folder.
        TablePath::setDataFolder(dir.path());
        for (const char* name : {"KAKOCHO.dbf", "DANSETAI.dbf", "NenkaiTemp.DBF", "NenkaiHagakiTemp.dbf"}) {
            const TableDef* def = Catalogue::find(name);
            DbfFile::create(dir.filePath(def->fileName), def->fields, def->taggedFields());
            // A table with a template also gets a template .dbf with the same fields and a
            // placeholder index file, which ResetTempTable copies from; a later test deletes them
            // to reach its other paths.
            if (!def->templateFile.isEmpty()) {
                DbfFile::create(dir.filePath(def->templateFile), def->fields, def->taggedFields());
                QFile index(dir.filePath(def->templateIndexFile));
                index.open(QIODevice::WriteOnly);
                index.write("index");
            }
        }
    }

    // Each call takes the next 個人番号, starting at 1, so the first member's 戒名 is 釋1 as the CSV test
    // expects. 檀家番号 is always 1 and 享年 always 80. With eraText false, 命日和暦 stays empty, and the
    // leap-day test expects such a member to give no row.
    void addMember(const QDate& died, const QString& mourner = {}, const QString& tie = {}, bool eraText = true)
    {
        Table t("KAKOCHO.dbf");
        t.append();
        t.field("個人番号").setValue(++people);
        t.field("檀家番号").setValue(1);
        t.field("戒名").setAsString(QString("釋%1").arg(people));
        t.field("命日西暦").setValue(died);
        t.field("命日和暦").setAsString(eraText ? "令和 01年01月01日" : QString());
        t.field("喪主名").setAsString(mourner);
        t.field("続柄").setAsString(tie);
        t.field("享年").setValue(80);
        t.post();
    }

    // 年回名 and 指定年命日 of the rows collected for year with the given anniversaries chosen.
    QStringList collect(int year, const QVector<bool>& chosen = QVector<bool>(15, true),
                        Relation relation = Relation::Person)
    {
        // The reset comes before the tables are opened so each call starts from an empty
        // NenkaiTemp; the reset test shows that a second collect would otherwise add to the
        // earlier rows.
        ResetTempTable("NenkaiTemp.DBF");
        Table members("KAKOCHO.dbf");
        // Members are read in order of death date. Output is grouped by anniversary first and by
        // date within each group, as RowsComeAnniversaryByAnniversary shows.
        members.setIndex("命日西暦");
        Table rows("NenkaiTemp.DBF");
        CollectAnniversaries(members, year, relation, chosen, rows);
        QStringList out;
        // Fields are joined with single spaces, so an empty 関係者 leaves a trailing space, as in
        // "一周忌 2023/05/10 ".
        for (rows.first(); !rows.eof(); rows.next())
            out << rows.field("年回名").asString() + " " + rows.field("指定年命日").asString() + " " + rows.field("関係者").asString();
        return out;
    }

    QTemporaryDir dir;
    int people = 0;
};

} // namespace

// The cases show that 一周忌 falls one year after death and every other N回忌 falls N−1 years after:
// 2021 gives 三回忌 in 2023, 1974 gives 五十回忌, and 1874 gives 百五十回忌.
TEST_F(Anniversaries, EachOffsetOfTheTargetYear)
{
    const std::pair<QDate, QString> cases[] {
        {QDate(2022, 5, 10), "一周忌 2023/05/10 "}, {QDate(2021, 1, 2), "三回忌 2023/01/02 "},
        {QDate(2017, 6, 1), "七回忌 2023/06/01 "},  {QDate(2011, 3, 11), "十三回忌 2023/03/11 "},
        {QDate(1974, 7, 7), "五十回忌 2023/07/07 "}, {QDate(1924, 9, 1), "百回忌 2023/09/01 "},
        {QDate(1874, 12, 31), "百五十回忌 2023/12/31 "}};
    for (const auto& [died, expected] : cases) {
        QFile::remove(dir.filePath("KAKOCHO.dbf"));
        // KAKOCHO is recreated so earlier cases' members don't add rows; people is not reset, so
        // 個人番号 keeps rising.
        DbfFile::create(dir.filePath("KAKOCHO.dbf"), Catalogue::find("KAKOCHO.dbf")->fields);
        addMember(died);
        addMember(QDate(2023, 1, 5)); // the year of death itself is no anniversary
        EXPECT_EQ(collect(2023), QStringList {expected}) << died.toString().toStdString();
    }
}

// A 2020-02-29 death lands on 02/28 in 2022, which has no leap day, and stays on 02/29 in 2024.
// 関係者 is 喪主名 + "さんの" + 続柄 only when 続柄 is given. The member without era text would otherwise be
// 三回忌 2022/04/01.
TEST_F(Anniversaries, LeapDayRelationRulesAndMembersWithoutEraText)
{
    addMember(QDate(2020, 2, 29), "山田一郎", "長男");
    addMember(QDate(2020, 3, 1), "山田一郎", {});
    addMember(QDate(2020, 4, 1), "山田一郎", "長女", false); // living: no era text of death
    EXPECT_EQ(collect(2022), QStringList({"三回忌 2022/02/28 山田一郎さんの長男", "三回忌 2022/03/01 "}));
    addMember(QDate(2012, 2, 29), "佐藤", "妻");
    // The 2020 members are four years past in 2024 and give no row.
    EXPECT_EQ(collect(2024), QStringList {"十三回忌 2024/02/29 佐藤さんの妻"});
}

TEST_F(Anniversaries, RowsComeAnniversaryByAnniversary)
{
    addMember(QDate(2017, 1, 20));
    addMember(QDate(2021, 8, 3));
    QVector<bool> chosen(15, false);
    chosen[1] = chosen[2] = true; // 三回忌, 七回忌
    addMember(QDate(2021, 1, 20));
    // 2021-01-20 and 2021-08-03 both give 三回忌 and 2017-01-20 gives 七回忌; the 三回忌 group comes first
    // even though the 2017 member is earliest by death date.
    EXPECT_EQ(collect(2023, chosen), QStringList({"三回忌 2023/01/20 ", "三回忌 2023/08/03 ", "七回忌 2023/01/20 "}));
    // By date, rows of the same day keep their order of insertion.
    Table rows("NenkaiTemp.DBF");
    rows.setIndex("指定年命日");
    QStringList byDate;
    for (rows.first(); !rows.eof(); rows.next())
        byDate << rows.field("年回名").asString();
    EXPECT_EQ(byDate, QStringList({"三回忌", "七回忌", "三回忌"}));
}

TEST_F(Anniversaries, PeriodsOfTheMonthChoices)
{
    // Month 0 covers the whole year and has a label of one space. Months 1 to 11 end with "<" the
    // first of the next month, while 12 ends with "<=" 12/31 so no date in the next year is
    // needed. The double space after "and" is part of the expected text.
    const std::tuple<int, QString, QString> cases[] {
        {11, "((指定年命日>='2023/11/01') and  (指定年命日<'2023/12/01'))", " 十一月"},
        {12, "((指定年命日>='2023/12/01') and  (指定年命日<='2023/12/31'))", " 十二月"},
        {0, "((指定年命日>='2023/01/01') and  (指定年命日<='2023/12/31'))", " "},
        {4, "((指定年命日>='2023/04/01') and  (指定年命日<'2023/05/01'))", " 四月"}};
    for (const auto& [month, filter, label] : cases) {
        const AnniversaryPeriod p = PeriodOf(2023, month);
        EXPECT_EQ(p.filter, filter);
        EXPECT_EQ(p.monthLabel, label);
    }
    // These deaths give 一周忌 rows on 2023/11/30, 12/01 and 12/31, so the November filter keeps one
    // and the December filter keeps two, including the last day.
    addMember(QDate(2022, 11, 30));
    addMember(QDate(2022, 12, 1));
    addMember(QDate(2022, 12, 31));
    collect(2023);
    Table rows("NenkaiTemp.DBF");
    rows.setFilter(PeriodOf(2023, 11).filter);
    EXPECT_EQ(rows.recordCount(), 1);
    rows.setFilter(PeriodOf(2023, 12).filter);
    EXPECT_EQ(rows.recordCount(), 2);
}

TEST_F(Anniversaries, ResettingAScratchTableEmptiesItOrStopsNamingTheFile)
{
    addMember(QDate(2022, 5, 10));
    collect(2023);
    EXPECT_EQ(Table("NenkaiTemp.DBF").recordCount(), 1);
    ResetTempTable("NenkaiTemp.DBF");
    EXPECT_EQ(Table("NenkaiTemp.DBF").recordCount(), 0);
    // Without a template index the stale index of the table goes too.
    QFile::remove(dir.filePath("NenkaitempORG.MDX"));
    // An empty file is enough to stand for the table's index.
    QFile stale(dir.filePath("Nenkaitemp.MDX"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    ResetTempTable("NenkaiTemp.DBF");
    EXPECT_FALSE(stale.exists());
    // With the template .dbf gone, the reset must throw a DbError naming it; FAIL() catches a
    // reset that returns normally.
    QFile::remove(dir.filePath("NenkaitempORG.dbf"));
    try {
        ResetTempTable("NenkaiTemp.DBF");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("NenkaitempORG.dbf"));
    }
}

// Members come from AnniversarySourceSql, filtered to household 1, instead of a Table. The
// DANSETAI row supplies 戸主氏名, the first CSV field.
TEST_F(Anniversaries, PostcardRowsAreWrittenInCodePage932WithQuotesWhereNeeded)
{
    addMember(QDate(2021, 8, 3), "山田一郎", "長男");
    {
        Table households("DANSETAI.dbf");
        households.append();
        households.field("檀家番号").setValue(1);
        households.field("戸主氏名").setAsString("山田太郎");
        households.post();
    }
    ResetTempTable("NenkaiHagakiTemp.dbf");
    Query members(AnniversarySourceSql());
    members.open();
    members.setFilter(HouseholdMembersFilter(1));
    Table rows("NenkaiHagakiTemp.dbf");
    rows.setIndex("指定年命日");
    CollectAnniversaries(members, 2023, Relation::Person, QVector<bool>(15, true), rows);
    const QString path = dir.filePath("NenkaiHagakiTemp.csv");
    try {
        WriteHandOverFile(rows, path);
    } catch (const DbError& e) {
        FAIL() << e.message().toStdString();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The fields are 戸主氏名, 戒名, an empty 俗名, 年回名, 命日和暦, 享年, 関係者, 指定年命日 and 命日西暦, ending in CRLF.
    // Only the era text, which contains a space, is quoted.
    EXPECT_EQ(Cp932::decode(f.readAll()), "山田太郎,釋1,,三回忌,\"令和 01年01月01日\",80,山田一郎さんの長男,2023/08/03,2021/08/03\r\n");
}

// Counting the day of death as day one, 2023-04-01 gives 初七日 on 04-07 (+6), then every seven days
// to 05-19 (+48), and 百ヶ日 on 07-09 (+99). The eve is one day earlier. From 2024-02-25, +6 crosses
// 02-29 to 03-02.
TEST(SevenDays, DatesOfTheEightDays)
{
    QStringList days, eves;
    for (const MemorialDay& d : memorialDays()) {
        days << MemorialDate(QDate(2023, 4, 1), d, false).toString("MM-dd");
        eves << MemorialDate(QDate(2023, 4, 1), d, true).toString("MM-dd");
    }
    EXPECT_EQ(days, QStringList({"04-07", "04-14", "04-21", "04-28", "05-05", "05-12", "05-19", "07-09"}));
    EXPECT_EQ(eves.first(), "04-06");
    EXPECT_EQ(MemorialDate(QDate(2024, 2, 25), memorialDays()[0], false), QDate(2024, 3, 2));
    EXPECT_EQ(MemorialDate(QDate(2019, 4, 28), memorialDays()[0], false), QDate(2019, 5, 4));
}

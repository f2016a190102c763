/*
 * Tests SQL-style queries over two small tables created empty from their catalogue definitions in
 * a temporary data folder. SetUp points TablePath at that folder before any Table is opened and
 * fills DANSETAI with four households and KAKOCHO with six members. One of those members names
 * household 9, which does not exist, and another has no death date. The first test checks a
 * two-table join's row order, its column count and a filter that survives close and reopen. The
 * second checks that a full path resolves, that a WHERE constant applies, and that malformed
 * statements throw DbError.
 */
#include "catalogue.h"
#include "dberror.h"
#include "dbffile.h"
#include "query.h"
#include "table.h"
#include "tablepath.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Queries : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the loop below, because Table opens its file by name relative to this folder.
        TablePath::setDataFolder(dir.path());
        for (const char* name : {"DANSETAI.dbf", "KAKOCHO.dbf"}) {
            const TableDef* def = Catalogue::find(name);
            // Writes an empty table with the catalogue's fields, so the records below have every
            // column the query names.
            DbfFile::create(dir.filePath(def->fileName), def->fields, def->taggedFields());
        }
        Table d("DANSETAI.dbf");
        const std::tuple<int, const char*, const char*> households[] {
            {1, "渡辺", "ﾜﾀﾅﾍﾞ"}, {2, "青木", "ｱｵｷ"}, {3, "加藤", "ｶﾄｳ"}, {4, "蒲田", "ｶﾞﾏﾀ"}};
        for (auto [no, name, kana] : households) {
            d.append();
            // Household 4 (ｶﾞﾏﾀ) gets no members, so the join yields no row for it.
            d.field("檀家番号").setValue(no);
            d.field("戸主氏名").setAsString(QString::fromUtf8(name));
            d.field("ﾌﾘｶﾞﾅ").setAsString(QString::fromUtf8(kana));
            d.post();
        }
        Table k("KAKOCHO.dbf");
        const std::tuple<int, int, const char*, QDate> members[] {
            {1, 3, "釋一", QDate(1990, 1, 1)}, {2, 1, "釋二", QDate(2001, 5, 5)}, {3, 3, "釋三", QDate(2010, 3, 3)},
            {4, 9, "釋孤", QDate(2000, 1, 1)}, // no household
            {5, 3, "生者", QDate()}, {6, 2, "釋六", QDate(1980, 8, 8)}};
        for (auto [no, household, name, died] : members) {
            k.append();
            k.field("個人番号").setValue(no);
            k.field("檀家番号").setValue(household);
            k.field("戒名").setAsString(QString::fromUtf8(name));
            // An invalid QDate is stored as a null value, so member 5 has a blank 命日西暦, and the
            // DESC order puts it after the dated members of household 3.
            k.field("命日西暦").setValue(died.isValid() ? QVariant(died) : QVariant());
            k.post();
        }
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(Queries, JoinOrderedByHalfWidthKanaReadingsWithoutOrphans)
{
    // The statement of the perpetual-memorial guard, verbatim.
    Query q("SELECT K.\"檀家番号\", K.\"戒名\",   K.\"俗名\", K.\"命日西暦\", D.\"戸主氏名\", D.\"ﾌﾘｶﾞﾅ\"\n"
            "FROM \"Kakocho.dbf\" K, \"Dansetai.dbf\" D\n"
            "WHERE (K.\"檀家番号\" = D.\"檀家番号\")\n"
            "ORDER BY D.\"ﾌﾘｶﾞﾅ\" ASC, K.\"檀家番号\" ASC, K.\"命日西暦\" DESC");
    // The statement names the tables as Kakocho.dbf and Dansetai.dbf, while SetUp created
    // DANSETAI.dbf and KAKOCHO.dbf, so the open relies on table names resolving without regard to
    // case.
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.field("戒名").asString();
    // ｱｵｷ, then ｶﾄｳ (newest death first, the living member last), then ﾜﾀﾅﾍﾞ; 釋孤 has no household.
    EXPECT_EQ(names, QStringList({"釋六", "釋三", "釋一", "生者", "釋二"}));
    // Six is the number of columns in the SELECT list, including 俗名, which SetUp never sets.
    EXPECT_EQ(q.fieldCount(), 6);

    // The join's 檀家番号 comes from K, so this keeps 釋一, 釋三 and 生者, the three members of household 3.
    q.setFilter("(檀家番号=3)");
    EXPECT_EQ(q.recordCount(), 3);
    // Re-running the query keeps its filter.
    q.close();
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
}

TEST_F(Queries, FullPathsConstantsAndErrors)
{
    // The table is named by the folder's full path with a backslash separator and an upper-case
    // file name, and it must still resolve.
    Query q(QString("SELECT D.\"檀家番号\" FROM \"%1\\DANSETAI.DBF\" D WHERE (D.\"檀家番号\" <= 2) ORDER BY D.\"檀家番号\" DESC")
                .arg(dir.path()));
    q.open();
    // The WHERE condition keeps households 1 and 2 out of 1 to 4.
    ASSERT_EQ(q.recordCount(), 2);
    // DESC order makes household 2 the current record right after open.
    EXPECT_EQ(q.field("檀家番号").asInteger(), 2);

    for (const QString& bad : {QString("SELECT K.\"無い\" FROM \"Kakocho.dbf\" K"), QString("SELECT K.\"戒名\" FROM \"無い.dbf\" K"),
                               QString("SELEC K.\"戒名\" FROM \"Kakocho.dbf\" K"), QString("SELECT K.\"戒名\" FROM \"Kakocho.dbf K")}) {
        Query bq(bad);
        EXPECT_THROW(bq.open(), DbError) << bad.toStdString();
    }
}

#include "catalogue.h"
#include "dberror.h"
#include "dbffile.h"
#include "filter.h"
#include "table.h"
#include "tablepath.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Six households covering the cases of the filter rules.
class Filters : public ::testing::Test {
protected:
    void SetUp() override
    {
        TablePath::setDataFolder(dir.path());
        const TableDef* def = Catalogue::find("DANSETAI.dbf");
        DbfFile::create(dir.filePath(def->fileName), def->fields, def->taggedFields());
        Table t("DANSETAI.dbf");
        struct Row { int no; const char* name; const char* kana; const char* office; QDate joined; bool pays; const char* postal; };
        const Row rows[] {
            {1, "加藤", "ｶﾄｳ", "総代", QDate(1990, 4, 1), true, "1000001"},
            {2, "蒲田", "ｶﾞﾏﾀ", "", QDate(2005, 1, 31), false, "100-0001"},
            {3, "川本", "カワモト", "  ", QDate(), true, ""},
            {4, "O'Brien", "ｵﾌﾞﾗｲｴﾝ", "世話人", QDate(2020, 12, 31), false, ""},
            {5, "安藤", "ｱﾝﾄﾞｳ", "", QDate(2005, 2, 1), true, ""},
            {6, "Abe", "abe", "", QDate(), false, ""},
        };
        for (const Row& r : rows) {
            t.append();
            t.field("檀家番号").setValue(r.no);
            t.field("戸主氏名").setAsString(QString::fromUtf8(r.name));
            t.field("ﾌﾘｶﾞﾅ").setAsString(QString::fromUtf8(r.kana));
            t.field("役名").setAsString(QString::fromUtf8(r.office));
            t.field("入檀年月日西暦").setValue(r.joined.isValid() ? QVariant(r.joined) : QVariant());
            t.field("負担金有無").setValue(r.pays);
            t.field("郵便番号").setAsString(QString::fromUtf8(r.postal));
            t.post();
        }
    }

    QList<int> select(const QString& filter, bool caseInsensitive = false)
    {
        Table t("DANSETAI.dbf");
        t.setFilterCaseInsensitive(caseInsensitive);
        t.setFilter(filter);
        QList<int> numbers;
        for (t.first(); !t.eof(); t.next())
            numbers << int(t.field("檀家番号").asInteger());
        return numbers;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(Filters, RulesOfTheScreensFilterTexts)
{
    struct Case { QString filter; QList<int> expected; bool ci = false; };
    const Case cases[] {
        // Kana rows: 'ｶ*' takes ｶﾞ (voiced mark is a separate character), not full-width カ.
        {"(ﾌﾘｶﾞﾅ=" + prefixPattern("ｶ") + ")", {1, 2}},
        {"(ﾌﾘｶﾞﾅ='ｱ*')", {5}},
        {"(ﾌﾘｶﾞﾅ=" + prefixPattern("カ") + ")", {3}},
        // A value that ends in * is matched as written, never as "begins with".
        {"(ﾌﾘｶﾞﾅ=" + quotedStr("ｶ*") + ")", {}},
        {"(戸主氏名=" + quotedStr("加*") + ")", {}},
        {"(戸主氏名=" + quotedStr("Abe") + ")", {6}},
        // Width- and case-sensitive unless asked otherwise.
        {"(ﾌﾘｶﾞﾅ=" + prefixPattern("A") + ")", {}},
        {"(ﾌﾘｶﾞﾅ=" + prefixPattern("A") + ")", {6}, true},
        // Quotes doubled inside a value.
        {"(戸主氏名=" + quotedStr("O'Brien") + ")", {4}},
        // Null: never set and blanks alike.
        {"(役名=Null)", {2, 3, 5, 6}},
        {"(役名<>Null)", {1, 4}},
        {"((役名<>Null) or (役名=Null))", {1, 2, 3, 4, 5, 6}},
        // Logical values in both spellings.
        {"((負担金有無=true))", {1, 3, 5}},
        {"(負担金有無=False)", {2, 4, 6}},
        // Dates compared as dates; an empty date satisfies no comparison.
        {"((入檀年月日西暦>='2005/01/31') and (入檀年月日西暦<='2005/02/01'))", {2, 5}},
        {"(入檀年月日西暦<'2100/01/01')", {1, 2, 4, 5}},
        {"(入檀年月日西暦<>'1990/04/01')", {2, 4, 5}},
        // A bare number against a text field is compared as text.
        {"((郵便番号=1000001))", {1}},
        // Numbers; a number no record has shows nothing.
        {"((檀家番号=2) or (檀家番号>=5))", {2, 5, 6}},
        {"((檀家番号=9999999999))", {}},
        // Conditions joined as the screens splice them.
        {"((檀家番号=1) and (役名<>Null)) or not (檀家番号<6)", {1, 6}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(select(c.filter, c.ci), c.expected) << c.filter.toStdString();
}

TEST_F(Filters, BadFilterTextsRaiseErrors)
{
    for (const QString& bad : {QString("(無い項目=1)"), QString("(役名='abc"), QString("(役名=)"), QString("(檀家番号='x')"),
                               QString("(入檀年月日西暦>='    /  /  ')"), QString("((役名=Null)")})
        EXPECT_THROW(select(bad), DbError) << bad.toStdString();
}

TEST_F(Filters, FilterCanBeSwitchedOffAndOn)
{
    Table t("DANSETAI.dbf");
    t.setFilter("(役名<>Null)");
    EXPECT_EQ(t.recordCount(), 2);
    t.setFiltered(false);
    EXPECT_EQ(t.recordCount(), 6);
    t.setFiltered(true);
    EXPECT_EQ(t.recordCount(), 2);
    t.setFilter("");
    EXPECT_EQ(t.recordCount(), 6);
}

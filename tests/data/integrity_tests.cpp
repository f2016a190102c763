// What a swapped file, a failing disk, hostile text or another engine's bytes can do to a table.
#include "catalogue.h"
#include "cp932.h"
#include "dberror.h"
#include "dbffile.h"
#include "filter.h"
#include "households.h"
#include "tablefolder.h"
#include "littleendian.h"
#include "mdx.h"
#include "mdxkeys.h"
#include "query.h"
#include "table.h"
#include "tablepath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <functional>
#include <limits>

namespace {

class Integrity : public TableFolder {
protected:
    // Restores the normal positioned write after every test, so an injected fault cannot reach a
    // later test.
    void TearDown() override { DbfFile::setPositionedWrite(nullptr); }

    // Puts raw code-page bytes into a text field of a record, as another tool would write them.
    void patchText(const QString& table, int recno, const QString& field, const QByteArray& raw)
    {
        auto file = DbfFile::open(dir.filePath(table));
        const FieldDef& f = file->layout().fields[file->layout().indexOf(field)];
        QByteArray b = readFile(table);
        // Record pointers are only meaningful relative to each other: record(recno) - record(1) is
        // the record's distance from the first, and adding the dBase header length at bytes 8-9
        // plus the field offset gives the file position.
        const qsizetype at = (file->record(recno) - file->record(1)) + LittleEndian::get16(b.constData() + 8) + f.offset;
        b.replace(at, raw.size(), raw);
        writeFile(table, b);
    }
    static QStringList column(RecordView& v, const QString& field)
    {
        QStringList out;
        for (v.first(); !v.eof(); v.next())
            out << v.field(field).asString();
        return out;
    }

};

// Fails the n-th write from now (1-based) with the given error, and every later one if sticky.
struct WriteFault {
    static inline int countdown = 0;
    static inline int error = 0;
    // countdown counts down on each call while above zero. The call that brings it to zero returns
    // -1 with errno set to error; for example, failNth(2, ENOSPC) lets one write through and fails
    // the second.
    static ssize_t write(int fd, const void* b, size_t n, off_t at)
    {
        if (countdown > 0 && --countdown == 0) {
            errno = error;
            return -1;
        }
        return ::pwrite(fd, b, n, at);
    }
    static void failNth(int n, int e)
    {
        countdown = n;
        error = e;
        DbfFile::setPositionedWrite(&WriteFault::write);
    }
};

} // namespace

TEST_F(Integrity, TableCopiedOverAnOpenOneRefusesEveryWriteAndWritesNothing)
{
    create("DANSETAI.dbf");
    Table open("DANSETAI.dbf");
    addHousehold(open, 1, "ﾔﾏﾀﾞ", "東町");
    open.edit();   // an edit under way when the file is swapped

    // Another version's table: fewer, shorter fields under the same name.
    DbfFile::create(dir.filePath("other.dbf"), {FieldDef::number("檀家番号", 6), FieldDef::text("ﾌﾘｶﾞﾅ", 4)}, {},
                    {{1, "ｱ"}, {2, "ｲ"}});
    const QByteArray swapped = readFile("other.dbf");
    // The open table still holds the old layout while the file beneath it now has a different one.
    // Each write below must fail, naming the file, and leave the swapped bytes exactly as they
    // are.
    writeFile("DANSETAI.dbf", swapped);

    const std::vector<std::pair<const char*, std::function<void()>>> writes {
        {"post of the edit", [&] { open.post(); }},
        {"append", [&] { open.append(); open.field("檀家番号").setValue(9); open.post(); }},
        {"edit", [&] { open.edit(); }},
        {"delete", [&] { open.first(); open.deleteRecord(); }},
        {"refresh", [&] { open.refresh(); }},
    };
    for (const auto& [what, write] : writes) {
        try {
            write();
            ADD_FAILURE() << what << ": no error";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains("DANSETAI.dbf")) << what << ": " << e.message().toStdString();
        }
        EXPECT_EQ(readFile("DANSETAI.dbf"), swapped) << what;
    }
    EXPECT_EQ(open.recordCount(), 0);   // nothing read through the old layout
    Table reopened("DANSETAI.dbf");
    EXPECT_EQ(column(reopened, "ﾌﾘｶﾞﾅ"), QStringList({"ｱ", "ｲ"}));
}

TEST_F(Integrity, FieldWidthsThatTheirTypeCannotHaveAreDamage)
{
    struct Case {
        char type;
        int length;
    };
    // Each width differs from the fixed width that the dBase type letter implies, for example 3
    // for a D date. Opening must fail with a message that names both the file and field B.
    for (const Case c : {Case {'I', 1}, Case {'+', 2}, Case {'O', 4}, Case {'@', 1}, Case {'D', 3}}) {
        DbfFile::create(dir.filePath("W.dbf"), {FieldDef::text("A", 2), FieldDef {"B", 'C', c.length, 0, 0}}, {}, {{"x", "y"}});
        QByteArray b = readFile("W.dbf");
        b[68 + 48 + 32] = c.type;   // the second descriptor's type letter
        writeFile("W.dbf", b);
        try {
            Table t("W.dbf");
            ADD_FAILURE() << c.type << c.length << " opened";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains("W.dbf") && e.message().contains("B")) << e.message().toStdString();
        }
    }
}

TEST_F(Integrity, TimestampsOutsideTheCalendarReadAsEmpty)
{
    DbfFile::create(dir.filePath("T.dbf"), {FieldDef {"S", 'C', 8, 0, 0}}, {}, {{"x"}});
    QByteArray b = readFile("T.dbf");
    // Retypes the table's first field as '@' so that its eight bytes are read as a timestamp.
    b[68 + 32] = '@';
    const std::vector<QByteArray> stamps {QByteArray("\xFF\xF0\x00\x00\x00\x00\x00\x00", 8),      // huge
                                          QByteArray("\x7F\xF0\x00\x00\x00\x00\x00\x00", 8),      // negative
                                          QByteArray("\xFF\xF8\x00\x00\x00\x00\x00\x01", 8)};     // not a number
    // Each pass writes one eight-byte pattern into the same buffer and reopens. A value that is
    // infinite, negative or not a number must read as null rather than throw.
    for (const QByteArray& stamp : stamps) {
        b.replace(68 + 48 + 1 + 1, 8, stamp);
        writeFile("T.dbf", b);
        Table t("T.dbf");
        EXPECT_TRUE(t.field("S").isNull()) << stamp.toHex().toStdString();
    }
}

TEST_F(Integrity, DeeplyNestedFiltersAndStatementsAreRefusedWithAClearError)
{
    create("DANSETAI.dbf");
    Table t("DANSETAI.dbf");
    // Three shapes of thirty thousand terms each: nested parentheses, chained nots, and a flat
    // and-list. Each must be refused with a message containing 深すぎ (too deep) or 多すぎ (too many).
    const QString deep = QString(30000, '(') + "檀家番号=1" + QString(30000, ')');
    const QString manyNots = QString("not ").repeated(30000) + "(檀家番号=1)";
    QStringList many;
    for (int i = 0; i < 30000; ++i)
        many << "(檀家番号=1)";
    for (const QString& filter : {deep, manyNots, many.join(" and ")}) {
        try {
            t.setFilter(filter);
            ADD_FAILURE() << "accepted";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains("深すぎ") || e.message().contains("多すぎ")) << e.message().toStdString();
        }
    }
    Query q("SELECT D.\"檀家番号\" FROM \"DANSETAI.dbf\" D WHERE " + QString(30000, '(') + "D.\"檀家番号\"=1"
            + QString(30000, ')'));
    EXPECT_THROW(q.open(), DbError);
    t.setFilter("((檀家番号=1) and not (檀家番号=2))");   // ordinary nesting still reads
}

TEST_F(Integrity, AFailedWriteIsReportedWithItsReasonAndExactlyWhatWasStored)
{
    create("DANSETAI.dbf");
    Table t("DANSETAI.dbf");
    addHousehold(t, 1, "ﾔﾏﾀﾞ", "東町");

    // Append: record bytes written, the count in the header not: nothing is stored.
    WriteFault::failNth(2, ENOSPC);
    // With failNth(2, ...) the first write of the post succeeds and the second fails.
    t.append();
    t.field("檀家番号").setValue(2);
    try {
        t.post();
        ADD_FAILURE() << "append reported as stored";
    } catch (const StoredWithProblem&) {
        ADD_FAILURE() << "append reported as stored";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("ディスクがいっぱい") && e.message().contains("DANSETAI.dbf")) << e.message().toStdString();
    }
    EXPECT_EQ(t.state(), RecordView::State::Insert);   // the user may try again
    EXPECT_EQ(Table("DANSETAI.dbf").recordCount(), 1);
    // The countdown is spent after its one failure, so this retry of the same insert goes through
    // and the count becomes 2.
    t.post();
    EXPECT_EQ(Table("DANSETAI.dbf").recordCount(), 2);

    // Edit: the record changed on disk, only the header date did not follow: stored, and said so.
    t.first();
    t.edit();
    t.field("ﾌﾘｶﾞﾅ").setAsString("ｱｵｷ");
    WriteFault::failNth(2, EIO);
    // Here the record write succeeds and the second write fails. post() throws StoredWithProblem,
    // yet the view leaves edit mode because the change is on disk.
    EXPECT_THROW(t.post(), StoredWithProblem);
    EXPECT_EQ(t.state(), RecordView::State::Browse);
    Table check("DANSETAI.dbf");
    EXPECT_EQ(column(check, "ﾌﾘｶﾞﾅ").first(), "ｱｵｷ");

    // The first write refused: the reason is named, nothing changes.
    WriteFault::failNth(1, EROFS);
    t.append();
    t.field("檀家番号").setValue(3);
    try {
        t.post();
        ADD_FAILURE() << "stored on a read-only disk";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("読み取り専用")) << e.message().toStdString();
    }
    EXPECT_EQ(Table("DANSETAI.dbf").recordCount(), 2);
    DbfFile::setPositionedWrite(nullptr);

    // A directory named like a table must be refused with a message containing フォルダー (folder) and
    // the name.
    ASSERT_TRUE(QDir(dir.path()).mkdir("KAKOCHO.dbf"));
    try {
        Table folder("KAKOCHO.dbf");
        ADD_FAILURE() << "a folder opened as a table";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("フォルダー") && e.message().contains("KAKOCHO.dbf")) << e.message().toStdString();
    }
}

TEST_F(Integrity, InfinityAndNotANumberAreNoNumbers)
{
    DbfFile::create(dir.filePath("N.dbf"), {FieldDef::number("整数", 15), FieldDef::number("小数", 15, 2)});
    Table t("N.dbf");
    t.append();
    // Infinity and NaN are given both as text and as doubles. Each must set an error on the
    // integer and decimal fields alike and make post() throw, so nothing is ever appended.
    const QVariantList values {"inf", "-inf", "nan", "INF", std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), std::nan("")};
    for (const QVariant& v : values) {
        for (const char* field : {"整数", "小数"}) {
            t.field(field).setValue(v);
            EXPECT_FALSE(t.field(field).error().isEmpty()) << field << " " << v.toString().toStdString();
        }
        EXPECT_THROW(t.post(), DbError);
    }
    t.cancel();
    EXPECT_EQ(Table("N.dbf").recordCount(), 0);
}

TEST_F(Integrity, QueryTextConstantsMatchStoredJapaneseText)
{
    create("DANSETAI.dbf");
    Table t("DANSETAI.dbf");
    addHousehold(t, 1, "ﾔﾏﾀﾞ", "東町");
    addHousehold(t, 2, "ｱｵｷ", "西町");
    Query q(R"(SELECT D."檀家番号" FROM "DANSETAI.dbf" D WHERE D."地域名" = '東町')");
    q.open();
    EXPECT_EQ(column(q, "檀家番号"), QStringList({"1"}));
    q.setSql(R"(SELECT D."檀家番号" FROM "DANSETAI.dbf" D WHERE D."ﾌﾘｶﾞﾅ" < 'ｲ')");
    q.open();
    EXPECT_EQ(column(q, "檀家番号"), QStringList({"2"}));
}

// 髙 as Windows writes it (0xFBFC) and as other tools do (0xEEE0); ≒ as 0x81E0 and 0x8790;
// 纊 (0xFA5C) sorts between the two codes of 髙 when bytes are compared as they stand.
TEST_F(Integrity, ACharacterWithTwoCodesIsOneCharacterEverywhere)
{
    EXPECT_EQ(Cp932::encode("髙").bytes, QByteArray("\xFB\xFC"));
    EXPECT_EQ(Cp932::encode("≒").bytes, QByteArray("\x81\xE0"));

    create("DANSETAI.dbf");
    {
        Table t("DANSETAI.dbf");
        for (int i = 1; i <= 4; ++i)
            addHousehold(t, i, "ｱ", "仮");
    }
    patchText("DANSETAI.dbf", 1, "地域名", "\xEE\xE0\x93\x63");   // 髙田, the other tools' code
    patchText("DANSETAI.dbf", 2, "地域名", "\xFA\x5C");           // 纊
    patchText("DANSETAI.dbf", 3, "地域名", "\xFB\xFC\x93\x63");   // 髙田, as written here
    patchText("DANSETAI.dbf", 4, "地域名", "\x87\x90");           // ≒, row-13 duplicate
    patchText("DANSETAI.dbf", 1, "戸主氏名", "\xEE\xE0\x8B\xB4");  // 髙橋
    // The index is rebuilt after the bytes were patched, so its keys come from the other tools'
    // codes as they now stand in the file.
    writeProductionIndex(dir.filePath("DANSETAI.dbf"));

    Table t("DANSETAI.dbf");
    t.setFilter("(地域名='髙田')");
    EXPECT_EQ(column(t, "檀家番号"), QStringList({"1", "3"}));
    t.setFilter("(地域名='≒')");
    EXPECT_EQ(column(t, "檀家番号"), QStringList({"4"}));
    t.setFilterCaseInsensitive(true);
    t.setFilter("(戸主氏名='髙橋')");
    EXPECT_EQ(column(t, "檀家番号"), QStringList({"1"}));
    t.setFilter("");
    t.setIndex("地域名");
    // Order is by canonical code: ≒ first, then 纊 (FA5C), then both 髙田 records. Record 1 therefore
    // sorts as FBFC, after 纊, even though its stored EEE0 is lower; the two 髙田 keep record order.
    EXPECT_EQ(column(t, "檀家番号"), QStringList({"4", "2", "1", "3"}));
    const IndexCheck c = checkProductionIndex(dir.filePath("DANSETAI.dbf"));
    EXPECT_TRUE(c.ok());

    Query q(R"(SELECT D."檀家番号", D."地域名" FROM "DANSETAI.dbf" D WHERE D."地域名" = '髙田' ORDER BY D."地域名")");
    q.open();
    EXPECT_EQ(column(q, "檀家番号"), QStringList({"1", "3"}));
    Query joined(R"(SELECT A."檀家番号", B."檀家番号" FROM "DANSETAI.dbf" A, "DANSETAI.dbf" B WHERE A."地域名" = B."地域名")");
    joined.open();
    EXPECT_EQ(joined.recordCount(), 6);   // 髙田 twice joins four ways, 纊 and ≒ once each

    // Other stored bytes stay as they are until their record is saved; then only canonical codes.
    EXPECT_EQ(readFile("DANSETAI.dbf").count("\xEE\xE0"), 2);
    t.setIndex("");
    t.first();
    t.edit();
    t.field("ﾌﾘｶﾞﾅ").setAsString("ﾀｶﾊｼ");
    t.post();
    // Saving record 1 rewrites every text field in canonical codes, including 地域名 and 戸主氏名, which
    // were not edited here.
    EXPECT_EQ(readFile("DANSETAI.dbf").count("\xEE\xE0"), 0);
    EXPECT_EQ(t.field("地域名").asString(), "髙田");
}

TEST_F(Integrity, ATagOrdersTheViewAsItsIndexOrdersTheRecords)
{
    create("KAKOCHO.dbf");
    create("DANSETAI.dbf");
    Table members("KAKOCHO.dbf");
    // Null dates and numbers, negatives and a fraction are mixed in, so that the tag's handling of
    // blanks and signs is compared with the record order Mdx::tagKeys computes from the file.
    const QVariantList deaths {QDate(2001, 5, 1), QVariant(), QDate(1950, 1, 2), QVariant(), QDate(2030, 1, 1)};
    for (int i = 0; i < deaths.size(); ++i) {
        members.append();
        members.field("個人番号").setValue(i + 1);
        members.field("命日西暦").setValue(deaths[i]);
        members.post();
    }
    Table households("DANSETAI.dbf");
    for (const QVariant& no : QVariantList {5, QVariant(), -2, 0.5, QVariant(), -7})
        addHousehold(households, no, "ｱ", "町");

    struct Case {
        Table* table;
        const char* tag;
    };
    for (const Case& c : {Case {&members, "命日西暦"}, Case {&households, "檀家番号"}}) {
        c.table->setIndex(c.tag);
        std::vector<quint32> view;
        for (c.table->first(); !c.table->eof(); c.table->next())
            view.push_back(quint32(c.table->physicalRecNo()));
        auto file = DbfFile::open(c.table->path());
        const FieldDef& f = file->layout().fields[file->layout().indexOf(c.tag)];
        const bool descending = false;
        EXPECT_EQ(view, Mdx::tagKeys(*file, f, descending).recnos) << c.tag;
    }
    members.setIndex("命日西暦");
    members.last();
    EXPECT_TRUE(members.field("命日西暦").isNull());   // blank dates last, as in the .mdx
}

TEST(CodePage, InputMethodCharactersAreStoredAsTheirCodePageLookAlikes)
{
    const std::pair<QString, QString> pairs[] {
        {"〜", "～"}, {"−", "－"}, {"—", "―"}, {"‖", "∥"}, {"¢", "￠"}, {"£", "￡"}, {"¬", "￢"},
    };
    for (const auto& [typed, lookAlike] : pairs) {
        // Digits surround each character, so the test also checks that the neighbouring bytes
        // survive encoding. Decoding returns the code page's own form, not what was typed.
        const Cp932::Encoded e = Cp932::encode("1" + typed + "2");
        EXPECT_TRUE(e.unmappable.isEmpty()) << typed.toStdString();
        EXPECT_EQ(Cp932::decode(e.bytes), "1" + lookAlike + "2") << typed.toStdString();
    }
    EXPECT_EQ(Cp932::encode("〜𠮷").unmappable, "𠮷");   // only what has no look-alike is refused
}

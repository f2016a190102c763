// Production indexes: written from the table, kept current through every change, checked.
#include "catalogue.h"
#include "churn.h"
#include "dbffile.h"
#include "households.h"
#include "tablefolder.h"
#include "littleendian.h"
#include "mdx.h"
#include "table.h"
#include "tablepath.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ProductionIndex : public TableFolder {
protected:
    // Folds the file-wide problems and each tag's problem, prefixed with the tag's name, into one
    // text for failure messages.
    static QString problems(const IndexCheck& c)
    {
        QStringList all = c.problems;
        for (const TagCheck& t : c.tags)
            if (!t.problem.isEmpty())
                all << t.tag + ": " + t.problem;
        return all.join("\n");
    }

    ino_t inode(const QString& name)   // a whole rewrite renames a new file into place
    {
        struct stat st {};
        ::stat(QFile::encodeName(dir.filePath(name)).constData(), &st);
        return st.st_ino;
    }

    // Besides agreeing with the records, the index must have exactly as many tags as the catalogue
    // lists for the table.
    void expectMatches(const QString& table, const QString& when)
    {
        const IndexCheck c = checkProductionIndex(dir.filePath(table));
        EXPECT_TRUE(c.ok()) << when.toStdString() << "\n" << problems(c).toStdString();
        EXPECT_EQ(c.tags.size(), Catalogue::find(table)->tags.size()) << when.toStdString();
    }

};

void addMember(Table& t, int no, const QVariant& household, const QVariant& death)
{
    t.append();
    t.field("個人番号").setValue(no);
    t.field("檀家番号").setValue(household);
    t.field("命日西暦").setValue(death);
    t.post();
}

} // namespace

TEST_F(ProductionIndex, MatchesTheTableAfterEveryKindOfChange)
{
    create("DANSETAI.dbf");
    create("KAKOCHO.dbf");
    Table households("DANSETAI.dbf");
    Table members("KAKOCHO.dbf");
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps run in order and build on one another: later ones locate, edit and delete records
    // added earlier. Both indexes are checked after every step.
    const std::vector<Step> steps {
        {"first post", [&] { addHousehold(households, 7, "ﾔﾏﾀﾞ", "東町"); }},
        {"Japanese keys, negative and empty numbers, empty text",
         [&] {
             addHousehold(households, -3, "ｱｵｷ", "西町");
             addHousehold(households, QVariant(), "", "");
             addHousehold(households, 120, "ｽｽﾞｷ", "東町");
             addHousehold(households, 0.5, "ｶﾞｯｺｳ", "北町");
         }},
        {"dates and empty dates",
         [&] {
             addMember(members, 1, 7, QDate(1985, 3, 15));
             addMember(members, 2, -3, QVariant());
             addMember(members, 3, 7, QDate(1868, 10, 23));
             addMember(members, 4, QVariant(), QDate(2024, 2, 29));
         }},
        {"edited keys",
         [&] {
             households.setIndex("ﾌﾘｶﾞﾅ");
             ASSERT_TRUE(households.locate("檀家番号", 120));
             households.edit();
             households.field("ﾌﾘｶﾞﾅ").setAsString("ｱｱｱ");
             // A large negative number moves the record to the other end of the 檀家番号 tag, testing
             // sign handling in edited keys.
             households.field("檀家番号").setValue(-99999999999.0);
             households.post();
             members.first();
             members.edit();
             members.field("命日西暦").clear();
             members.post();
         }},
        {"deleted records",
         [&] {
             ASSERT_TRUE(households.locate("檀家番号", 7));
             households.deleteRecord();
             members.last();
             members.deleteRecord();
         }},
        {"append after a delete", [&] { addHousehold(households, 8, "ﾀﾅｶ", "西町"); }},
    };
    for (const Step& step : steps) {
        step.change();
        expectMatches("DANSETAI.dbf", step.what);
        expectMatches("KAKOCHO.dbf", step.what);
    }
    // The index files take the table's base name in lower case with an upper-case MDX suffix.
    EXPECT_TRUE(QFile::exists(dir.filePath("dansetai.MDX")));
    EXPECT_TRUE(QFile::exists(dir.filePath("kakocho.MDX")));
}

TEST_F(ProductionIndex, StaleIndexIsReportedPerTag)
{
    create("DANSETAI.dbf");
    Table t("DANSETAI.dbf");
    addHousehold(t, 1, "ﾔﾏﾀﾞ", "東町");
    addHousehold(t, 2, "ｱｵｷ", "西町");
    // An index saved before the edit and written back afterwards is stale only where the edit
    // moved a key.
    const QByteArray before = readFile("dansetai.MDX");
    t.setIndex("檀家番号");
    t.last();
    t.edit();
    t.field("ﾌﾘｶﾞﾅ").setAsString("ﾜﾀﾞ");   // moves in one tag only
    t.post();
    writeFile("dansetai.MDX", before);

    const IndexCheck c = checkProductionIndex(dir.filePath("DANSETAI.dbf"));
    ASSERT_EQ(c.tags.size(), 3);
    EXPECT_TRUE(c.problems.isEmpty()) << problems(c).toStdString();
    EXPECT_TRUE(c.tags[0].problem.isEmpty()) << c.tags[0].problem.toStdString();
    // Tag 1 keys the edited ﾌﾘｶﾞﾅ values, so its problem mentions one of them. The other tags'
    // order is unchanged, so they stay clean.
    EXPECT_TRUE(c.tags[1].problem.contains("ﾜﾀﾞ") || c.tags[1].problem.contains("ｱｵｷ")) << c.tags[1].problem.toStdString();
    EXPECT_TRUE(c.tags[2].problem.isEmpty()) << c.tags[2].problem.toStdString();
}

TEST_F(ProductionIndex, HandDamagedIndexIsReportedNotTrusted)
{
    create("DANSETAI.dbf");
    {
        Table t("DANSETAI.dbf");
        for (int i = 1; i <= 120; ++i)   // several leaves under one root in every tag
            addHousehold(t, i, QString("ｶﾅ%1").arg(i % 37), QString("町%1").arg(i % 5));
    }
    const QByteArray good = readFile("dansetai.MDX");
    using LittleEndian::get32;
    using LittleEndian::put32;
    // Index pages are 512 bytes. The value at byte 544 is used as a page number, the first value
    // on that page as another page number, and that page's value at +8 as a third.
    auto at = [](int page) { return qsizetype(page) * 512; };
    const int tagHeader = int(get32(good.constData() + 544));
    const int root = int(get32(good.constData() + at(tagHeader)));
    const int firstLeaf = int(get32(good.constData() + at(root) + 8));
    struct Damage {
        const char* what;
        std::function<void(QByteArray&)> apply;
    };
    // Every damage starts from a fresh copy of the good index. Each must make the check fail
    // rather than be read as a valid tree.
    const std::vector<Damage> damages {
        {"cut short", [](QByteArray& b) { b.truncate(1000); }},
        {"cut inside the tree", [](QByteArray& b) { b.truncate(b.size() - 3000); }},
        {"all zero", [](QByteArray& b) { b.fill('\0'); }},
        {"tag header outside the file", [](QByteArray& b) { put32(b.data() + 544, 99999); }},
        {"impossible tag count", [](QByteArray& b) { b[28] = char(200); }},
        {"unknown entry length", [](QByteArray& b) { b[26] = 7; }},
        {"root is its own child", [&](QByteArray& b) { put32(b.data() + at(root) + 8, quint32(root)); }},
        {"node counts too many keys", [&](QByteArray& b) { put32(b.data() + at(firstLeaf), 5000); }},
        {"record number changed", [&](QByteArray& b) { put32(b.data() + at(firstLeaf) + 8, 77); }},
        {"two keys swapped",
         [&](QByteArray& b) {
             char* leaf = b.data() + at(firstLeaf);
             // Uses the two-byte value at +18 of the tag's page as the entry length. The first
             // such run at the leaf's offset 8 is swapped with the one three entries later.
             const int length = LittleEndian::get16(b.constData() + at(tagHeader) + 18);
             QByteArray first(leaf + 8, length);
             std::memcpy(leaf + 8, leaf + 8 + 3 * length, size_t(length));
             std::memcpy(leaf + 8 + 3 * length, first.constData(), size_t(length));
         }},
        {"descending flag set", [&](QByteArray& b) { b[at(tagHeader) + 8] = char(b[at(tagHeader) + 8] | 0x08); }},
        {"key length too long", [&](QByteArray& b) { b[at(tagHeader) + 12] = char(200); }},
        {"node size past what an int holds",
         [&](QByteArray& b) {
             // Writes the two values that depth() reads as per-node count and entry length. Their
             // product, 62492 × 57344 = 3,583,541,248, exceeds 2,147,483,647.
             LittleEndian::put16(b.data() + at(tagHeader) + 14, 62492);
             LittleEndian::put16(b.data() + at(tagHeader) + 18, 57344);
         }},
        {"garbage after the header",
         [](QByteArray& b) {
             // A fixed-seed linear congruential sequence fills every byte after the first 2048, so
             // the garbage is the same on every run.
             quint32 x = 12345;
             for (qsizetype i = 2048; i < b.size(); ++i)
                 b[i] = char((x = x * 1103515245 + 12345) >> 24);
         }},
    };
    for (const Damage& d : damages) {
        QByteArray bytes = good;
        d.apply(bytes);
        writeFile("dansetai.MDX", bytes);
        const IndexCheck c = checkProductionIndex(dir.filePath("DANSETAI.dbf"));
        EXPECT_FALSE(c.ok()) << d.what;
    }
    writeFile("dansetai.MDX", good);
    expectMatches("DANSETAI.dbf", "restored");
    QFile::remove(dir.filePath("dansetai.MDX"));
    // With the index file removed, the check must report it as absent (ありません).
    EXPECT_TRUE(problems(checkProductionIndex(dir.filePath("DANSETAI.dbf"))).contains("ありません"));
}

TEST_F(ProductionIndex, WritingMarksTheTableAndNamesTheFileAsTheCatalogueDoes)
{
    QDir(dir.path()).mkdir("20240401093015");
    struct Case {
        const char* table;
        // existingIndex is written with placeholder content only to see whether the rewrite reuses
        // that spelling of the name.
        const char* existingIndex;   // another case of the name already on disk, or none
        const char* expected;
    };
    const std::vector<Case> cases {
        {"GENGO.dbf", nullptr, "gengo.MDX"},
        {"NenkaitempORG.dbf", nullptr, "NenkaitempORG.MDX"},
        {"NenkaiTemp.DBF", "NENKAITEMP.mdx", "NENKAITEMP.mdx"},
        {"20240401093015/Kamoku.DBF", nullptr, "20240401093015/Kamoku.MDX"},
    };
    auto indexFiles = [&] {
        return QDir(dir.path()).entryList({"*.mdx"}, QDir::Files).size()
            + QDir(dir.filePath("20240401093015")).entryList({"*.mdx"}, QDir::Files).size();
    };
    for (const Case& c : cases) {
        const TableDef* def = Catalogue::find(c.table);
        ASSERT_NE(def, nullptr) << c.table;
        DbfFile::create(dir.filePath(c.table), def->fields);   // no marks yet
        if (c.existingIndex)
            writeFile(c.existingIndex, "old");
        const qsizetype before = indexFiles();
        writeProductionIndex(dir.filePath(c.table));
        EXPECT_TRUE(QFile::exists(dir.filePath(c.expected))) << c.table;
        // The count of index files grows by one only when no other-case index was already there,
        // so an existing name is replaced and not duplicated.
        EXPECT_EQ(indexFiles(), before + (c.existingIndex ? 0 : 1)) << c.table;
        auto file = DbfFile::open(dir.filePath(c.table));
        EXPECT_TRUE(file->hasProductionIndex()) << c.table;
        // Every field's tagged flag in the header must match whether the catalogue tags that
        // field.
        for (int i = 0; i < file->layout().fields.size(); ++i)
            EXPECT_EQ(file->isFieldTagged(i), def->taggedFields().contains(file->layout().fields[i].name)) << c.table;
        expectMatches(c.table, c.table);
    }

    // A table that has neither an index nor the mark gets none from a post.
    DbfFile::create(dir.filePath("KAKOCHO.dbf"), Catalogue::find("KAKOCHO.dbf")->fields);
    Table members("KAKOCHO.dbf");
    addMember(members, 1, 1, QDate(2000, 1, 1));
    EXPECT_FALSE(QFile::exists(dir.filePath("kakocho.MDX")));
}

TEST_F(ProductionIndex, EveryTableWithTagsAndEveryTemplateGetsAnIndexThatChecks)
{
    int indexed = 0;
    for (const TableDef& def : Catalogue::tables()) {
        if (def.tags.isEmpty())
            continue;
        for (const QString& file : {def.fileName, def.templateFile}) {
            if (file.isEmpty())
                continue;
            DbfFile::create(dir.filePath(file), def.fields, def.taggedFields());
            writeProductionIndex(dir.filePath(file));
            expectMatches(file, file);
            ++indexed;
        }
    }
    EXPECT_EQ(indexed, 25);   // the 23 tables with an .mdx and the two templates
}

TEST_F(ProductionIndex, IndexThatCannotBeWrittenIsReportedAndTheRecordIsStoredOnce)
{
    create("DANSETAI.dbf");
    ASSERT_TRUE(QFile::remove(dir.filePath("dansetai.MDX")));
    // A directory with the index's name makes the rename fail, while the table write itself
    // succeeds.
    ASSERT_TRUE(QDir(dir.path()).mkdir("dansetai.MDX"));   // in the way of the rename
    Table t("DANSETAI.dbf");
    t.append();
    t.field("檀家番号").setValue(1);
    // post() throws IndexNotUpdated, yet the record is stored and the view is back in Browse. A
    // second post() therefore has nothing to write, and the count stays 1.
    EXPECT_THROW(t.post(), IndexNotUpdated);
    EXPECT_EQ(t.state(), RecordView::State::Browse);
    t.post();   // a second press of the button stores nothing more
    EXPECT_EQ(Table("DANSETAI.dbf").recordCount(), 1);
}

TEST_F(ProductionIndex, DeferredUpkeepRewritesTheIndexOnceAtTheEndEvenWhenTheFillFails)
{
    create("DANSETAI.dbf");
    Table t("DANSETAI.dbf");
    // Fills 50 records inside withIndexesDeferred. The index file must not change during the fill.
    // The one rewrite at the end happens even when the body throws, and the exception still
    // reaches the caller.
    auto fill = [&](int from, bool fail) {
        const QByteArray before = readFile("dansetai.MDX");
        withIndexesDeferred([&] {
            for (int i = from; i < from + 50; ++i) {
                t.append();
                t.field("檀家番号").setValue(i);
                t.field("ﾌﾘｶﾞﾅ").setAsString(QString("ｱ%1").arg(i));
                t.post();
                EXPECT_EQ(readFile("dansetai.MDX"), before); // nothing written while filling
            }
            if (fail)
                throw DbError("途中で失敗");
        });
    };
    fill(1, false);
    expectMatches("DANSETAI.dbf", "after a deferred fill");
    EXPECT_THROW(fill(51, true), DbError);
    expectMatches("DANSETAI.dbf", "after a fill that failed");
}

TEST_F(ProductionIndex, OpeningMendsAStaleIndexAndRemovesWhatCrashedWritersLeft)
{
    create("DANSETAI.dbf");
    {
        Table t("DANSETAI.dbf");
        addHousehold(t, 1, "ﾔﾏﾀﾞ", "東町");
    }
    const QByteArray current = readFile("dansetai.MDX");
    const ino_t written = inode("dansetai.MDX");
    { Table quiet("DANSETAI.dbf"); }
    EXPECT_EQ(inode("dansetai.MDX"), written);   // a current index is left alone

    struct Case {
        const char* what;
        std::function<void()> leave;
    };
    const std::vector<Case> cases {
        {"killed while the index followed a post",
         [&] {
             const QByteArray before = readFile("dansetai.MDX");
             Table t("DANSETAI.dbf");
             t.edit();
             t.field("ﾌﾘｶﾞﾅ").setAsString("ﾜﾀﾞ");
             t.post();
             writeFile("dansetai.MDX", before);
         }},
        {"another engine's index, without our stamp",
         [&] {
             QByteArray foreign = readFile("dansetai.MDX");
             // Zeroes 16 bytes at offset 48, the same place where the last test expects its four
             // stamp bytes.
             foreign.replace(48, 16, QByteArray(16, '\0'));
             writeFile("dansetai.MDX", foreign);
             Table t("DANSETAI.dbf");
             addHousehold(t, 2, "ｱｵｷ", "西町");
             writeFile("dansetai.MDX", foreign);
         }},
        {"the index missing", [&] { QFile::remove(dir.filePath("dansetai.MDX")); }},
    };
    for (const Case& c : cases) {
        c.leave();
        Table reopened("DANSETAI.dbf");
        expectMatches("DANSETAI.dbf", c.what);
    }

    // The child exits at once and is reaped, so its pid names a process that is gone. Opening
    // removes a temporary index file carrying that pid but keeps one carrying a live process's
    // pid.
    const qint64 dead = [] {
        const pid_t child = fork();
        if (child == 0)
            _exit(0);
        waitpid(child, nullptr, 0);
        return qint64(child);
    }();
    writeFile(QString("dansetai.MDX.%1.tmp").arg(dead), current);
    writeFile(QString("dansetai.MDX.%1.tmp").arg(getppid()), current);   // a running process's
    { Table t("DANSETAI.dbf"); }
    EXPECT_FALSE(QFile::exists(dir.filePath(QString("dansetai.MDX.%1.tmp").arg(dead))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QString("dansetai.MDX.%1.tmp").arg(getppid()))));
}

// Opening reads a large table piece by piece and checks the index against all of it: a
// current index stays, a key changed by another program in a later piece is mended.
TEST_F(ProductionIndex, OpeningALargeTableChecksItsIndexAgainstEveryRecord)
{
    create("KAKOCHO.dbf");
    constexpr int members = 6000;   // over a megabyte of records
    {
        Table t("KAKOCHO.dbf");
        t.appendRecords(members, [&](int i) {
            t.field("個人番号").setValue(i + 1);
            t.field("檀家番号").setValue(i / 4 + 1);
            t.field("命日西暦").setValue(QDate(1950, 1, 1).addDays(i));
        });
    }
    ASSERT_GT(QFileInfo(dir.filePath("KAKOCHO.dbf")).size(), 1 << 20);
    const ino_t written = inode("kakocho.MDX");
    { Table quiet("KAKOCHO.dbf"); }
    EXPECT_EQ(inode("kakocho.MDX"), written);

    QByteArray table = readFile("KAKOCHO.dbf");
    const RecordLayout layout = DbfFile::inspect(dir.filePath("KAKOCHO.dbf"))->layout();
    // Targets 檀家番号 of the record at zero-based position members - 10, near the end of the file.
    // The record start is the header length at bytes 8-9 plus position × record length.
    const qint64 at = LittleEndian::get16(table.constData() + 8) + qint64(members - 10) * layout.recordLength
        + layout.fields[layout.indexOf("檀家番号")].offset;
    // Twelve bytes become eight spaces followed by 9999, a right-aligned number that now disagrees
    // with the index.
    table.replace(at, 12, QByteArray(12 - 4, ' ') + "9999");
    writeFile("KAKOCHO.dbf", table);
    { Table reopened("KAKOCHO.dbf"); }
    // The changed key lies in a late piece of the file. Reopening must still find it and write the
    // index anew, so the inode changes.
    EXPECT_NE(inode("kakocho.MDX"), written);
    expectMatches("KAKOCHO.dbf", "after another program changed a key near the end");
}

TEST_F(ProductionIndex, CheckNamesTheFirstPositionWhereIndexAndTableDiffer)
{
    create("DANSETAI.dbf");
    {
        Table t("DANSETAI.dbf");
        for (int i = 1; i <= 8; ++i)   // one key over more records than a list of five shows
            addHousehold(t, 5, "ｱ", "町");
    }
    QByteArray index = readFile("dansetai.MDX");
    const int tagHeader = int(LittleEndian::get32(index.constData() + 544));   // the 檀家番号 tag
    const int root = int(LittleEndian::get32(index.constData() + qsizetype(tagHeader) * 512));
    // Every record has the same key, so their order in the tag rests on record numbers alone.
    // Changing one entry's record number moves the first difference to position 7.
    LittleEndian::put32(index.data() + qsizetype(root) * 512 + 8 + 6 * 16, 99);   // its seventh entry
    writeFile("dansetai.MDX", index);
    const IndexCheck c = checkProductionIndex(dir.filePath("DANSETAI.dbf"));
    ASSERT_FALSE(c.tags.isEmpty());
    EXPECT_EQ(c.tags[0].problem, "7 件目が違います（キー「5」、インデックス: レコード 8、表: レコード 7）");
}

TEST_F(ProductionIndex, PostsChangeTheIndexInPlaceThroughSplitsAndJoinsOfLeavesAndInnerNodes)
{
    create("AITESAKI.DBF");
    auto written = inode("AITESAKI.MDX");
    int rewrites = 0;
    auto depth = [&] {   // levels of the ﾌﾘｶﾞﾅ tag's tree, its leaves included
        const QByteArray index = readFile("AITESAKI.MDX");
        const char* tag = index.constData() + qsizetype(LittleEndian::get32(index.constData() + 544)) * 512;
        const int recordLength = LittleEndian::get16(tag + 18), perNode = LittleEndian::get16(tag + 14);
        int levels = 1;
        for (qint64 page = LittleEndian::get32(tag);; ++levels) {
            const char* node = index.constData() + page * 512;
            const quint32 n = LittleEndian::get32(node);
            // A node whose count is not below the per-node limit, or whose child pointer after its
            // last key is zero, counts as a leaf. Otherwise the walk descends through its first
            // child at +8, adding one level per step.
            if (n >= quint32(perNode) || LittleEndian::get32(node + 8 + n * quint32(recordLength)) == 0)
                return levels;
            page = LittleEndian::get32(node + 8);
        }
    };
    int deepest = 0;
    // The callback runs after each post. An inode change counts as a whole rewrite, and every 97th
    // post also checks the index and records the tree's depth.
    churnCounterparties(dir.filePath("AITESAKI.DBF"), [&](int posts) {
        if (inode("AITESAKI.MDX") != written) {
            written = inode("AITESAKI.MDX");
            ++rewrites;
        }
        if (posts % 97 == 0) {
            expectMatches("AITESAKI.DBF", QString("after %1 posts").arg(posts));
            deepest = std::max(deepest, depth());
        }
    });
    expectMatches("AITESAKI.DBF", "at the end");
    // The churn must grow the ﾌﾘｶﾞﾅ tag to three levels at some sampled point, so inner nodes are
    // split and joined as well as leaves.
    EXPECT_EQ(deepest, 3);
    EXPECT_LE(rewrites, 2);   // written whole only when blocks given up outgrow a quarter of the file
    // After all the in-place changes, the four bytes at offset 48 must still hold these letters.
    EXPECT_EQ(readFile("AITESAKI.MDX").mid(48, 4), "KSMW");
}

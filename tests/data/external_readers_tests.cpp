// Our tables and indexes read by dBASE readers that are not ours: Free Pascal's TDbf and
// Perl's XBase.
#include "catalogue.h"
#include "churn.h"
#include "cp932.h"
#include "dbffile.h"
#include "households.h"
#include "mdx.h"
#include "mdxkeys.h"
#include "pascal.h"
#include "table.h"
#include "tablepath.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

// Opens the table named by its one argument with TDbf. It prints a line with the table level,
// field count and record count, then one line a record with every field's AsString joined by '|'.
// The tests split on newlines and then on '|'.
const char* pascalReader = R"(program readdbf;
{$mode objfpc}
uses SysUtils, db, dbf;
var t: TDbf; i: Integer;
begin
  t := TDbf.Create(nil);
  t.FilePathFull := ExtractFilePath(ParamStr(1));
  t.TableName := ExtractFileName(ParamStr(1));
  t.Open;
  WriteLn('level=', t.TableLevel, ' fields=', t.FieldCount, ' records=', t.RecordCount);
  while not t.EOF do begin
    for i := 0 to t.FieldCount - 1 do begin
      if i > 0 then Write('|');
      Write(t.Fields[i].AsString);
    end;
    WriteLn;
    t.Next;
  end;
  t.Close;
end.
)";

// Walks the table through each tag named in a file (one a line, code page 932) and prints
// one line a tag: the record numbers in the tag's order, deleted records included.
const char* pascalTagWalker = R"(program walktags;
{$mode objfpc}
uses Classes, SysUtils, db, dbf;
var t: TDbf; tags: TStringList; i: Integer;
begin
  tags := TStringList.Create;
  tags.LoadFromFile(ParamStr(2));
  t := TDbf.Create(nil);
  t.FilePathFull := ExtractFilePath(ParamStr(1));
  t.TableName := ExtractFileName(ParamStr(1));
  t.ReadOnly := True;
  t.ShowDeleted := True;
  t.Open;
  for i := 0 to tags.Count - 1 do begin
    t.IndexName := tags[i];
    t.First;
    while not t.EOF do begin
      Write(t.PhysicalRecNo, ' ');
      t.Next;
    end;
    WriteLn;
  end;
  t.Close;
end.
)";

// Returns the program's standard output. A timeout of 120 seconds or a nonzero exit code adds a
// non-fatal failure. In that case the output has already been read into the failure message, so
// the returned bytes are then empty.
QByteArray run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString()
                      << p.readAllStandardOutput().toStdString();
    return p.readAllStandardOutput();
}

// The program built from source in dir, empty when Free Pascal is not installed.
QString buildPascal(const QTemporaryDir& dir, const QString& name, const char* source)
{
    QString log;
    // An empty program with an empty log is taken as Free Pascal being absent and left to the
    // caller to skip. An empty program with a non-empty log is a failed build and is reported.
    const QString program = buildPascal(dir.path(), name, source, &log);
    if (program.isEmpty() && !log.isEmpty())
        ADD_FAILURE() << log.toStdString();
    return program;
}

// Splits a line of blank-separated numbers. simplified() collapses runs of blanks and drops the
// trailing blank the walker writes after each number, so "6 2 3 " gives {6, 2, 3}. An empty line
// gives an empty list.
std::vector<int> numbers(const QByteArray& line)
{
    std::vector<int> out;
    for (const QByteArray& n : line.simplified().split(' '))
        if (!n.isEmpty())
            out.push_back(n.toInt());
    return out;
}

// The record numbers of each tag's walk by TDbf, one list a tag.
std::vector<std::vector<int>> walkTags(const QString& walker, const QString& table, const QStringList& tags)
{
    const QFileInfo info(table);
    // The definition is found by file name alone, so "many/DANSETAI.dbf" uses the DANSETAI.dbf
    // definition.
    const TableDef* def = Catalogue::find(info.fileName());
    // TDbf looks for the table's name with ".mdx"; Windows readers match any case.
    QFile::link(productionIndexPath(info.filePath(), *def), info.absolutePath() + "/" + info.completeBaseName() + ".mdx");
    QTemporaryDir scratch;
    QFile list(scratch.filePath("tags.txt"));
    // The list is written in code page 932 to match how the walker reads tag names. A failed open
    // or write returns no orders, which the caller's size assertion reports.
    if (!list.open(QIODevice::WriteOnly) || list.write(Cp932::encode(tags.join('\n') + '\n').bytes) < 0)
        return {};
    list.close();
    std::vector<std::vector<int>> orders;
    // The walker prints one line a tag, in the order the tags were listed. Keeping only the first
    // tags.size() lines drops the empty piece after the final newline.
    for (const QByteArray& line : run(walker, {info.absoluteFilePath(), list.fileName()}).split('\n'))
        if (orders.size() < size_t(tags.size()))
            orders.push_back(numbers(line));
    return orders;
}

// The record numbers and keys that Perl's index_dump lists for a tag.
std::vector<std::pair<int, QByteArray>> dumpTag(const QString& mdx, const QString& tag, int keyLength)
{
    QString quoted;   // the tag's code-page bytes for bash's $'…'
    // The cast to uint8_t keeps bytes above 0x7f from turning negative, so each byte prints as
    // exactly two hex digits.
    for (char c : Cp932::encode(tag).bytes)
        quoted += QString("\\x%1").arg(uint8_t(c), 2, 16, QChar('0'));
    // The index path is passed as $1, with "bash" taking $0, so the script text needs no quoting
    // for it.
    const QByteArray out = run("bash", {"-c", "index_dump --tag=$'" + quoted + "' \"$1\"", "bash", mdx});
    // Each line: the key's bytes, a blank, the record number.
    std::vector<std::pair<int, QByteArray>> entries;
    // Each entry is parsed by position: the first keyLength bytes are the key, which may hold
    // blanks or binary bytes. The record number then runs to the newline. The loop ends once no
    // more than keyLength bytes remain.
    for (qsizetype at = 0; at + keyLength < out.size();) {
        const qsizetype end = out.indexOf('\n', at + keyLength);
        // With keyLength 12, for example, bytes 12 up to the newline are trimmed and read as the
        // record number.
        entries.push_back({out.mid(at + keyLength, end - at - keyLength).trimmed().toInt(), out.mid(at, keyLength)});
        at = end + 1;
    }
    return entries;
}

// Small tables whose every order is known by heart: text, negative, zero and empty numbers,
// dates and empty dates, a deleted record, a descending tag.
class ExternalIndexReaders : public ::testing::Test {
protected:
    // Creates three tables with their tags and fills them so that every tag order is fixed in
    // advance.
    void SetUp() override
    {
        TablePath::setDataFolder(dir.path());
        for (const char* name : {"DANSETAI.dbf", "KAKOCHO.dbf", "GENGO.dbf"}) {
            const TableDef* def = Catalogue::find(name);
            DbfFile::create(dir.filePath(name), def->fields, def->taggedFields());
        }
        Table households("DANSETAI.dbf");
        // Records 1 to 6 hold 7, -3, empty, 120, 0 and -40. In the number tag the empty number of
        // record 3 sorts between -3 and 0, ahead of record 5's zero, giving 6, 2, 3, 5, 1, 4.
        addHousehold(households, 7, "ﾔﾏﾀﾞ", "東町");
        addHousehold(households, -3, "ｱｵｷ", "西町");
        addHousehold(households, QVariant(), "", "");
        addHousehold(households, 120, "ｽｽﾞｷ", "東町");
        addHousehold(households, 0, "ｶﾞｯｺｳ", "北町");
        addHousehold(households, -40, "ﾀﾅｶ", "西町");
        // Record 6, the last one added, is deleted. It still appears in every expected order,
        // because the walker shows deleted records.
        households.last();
        households.deleteRecord();

        Table members("KAKOCHO.dbf");
        // Pairs of household number and date of death. QVariant() leaves the field empty.
        const QList<std::pair<QVariant, QVariant>> deaths {
            {7, QDate(1985, 3, 15)}, {-3, QVariant()}, {7, QDate(1868, 10, 23)}, {QVariant(), QDate(2024, 2, 29)}};
        int no = 0;
        for (const auto& [household, death] : deaths) {
            members.append();
            // Member numbers run 1 to 4 in the order added, matching the record numbers. In the
            // date tag the empty date of record 2 comes last: 3, 1, 4, 2.
            members.field("個人番号").setValue(++no);
            members.field("檀家番号").setValue(household);
            members.field("命日西暦").setValue(death);
            members.post();
        }

        Table eras("GENGO.dbf");
        const QList<std::tuple<const char*, const char*, int>> rows {
            {"昭和", "しょうわ", 1926}, {"令和", "れいわ", 2019}, {"明治", "めいじ", 1868},
            {"平成", "へいせい", 1989}, {"大正", "たいしょう", 1912}};
        // The year tag is the descending one: 2019, 1989, 1926, 1912, 1868 gives records 2, 4, 1,
        // 5, 3.
        for (const auto& [name, reading, year] : rows) {
            eras.append();
            eras.field("元号").setAsString(QString::fromUtf8(name));
            eras.field("よみ").setAsString(QString::fromUtf8(reading));
            eras.field("西暦年").setValue(year);
            eras.post();
        }
    }

    // Record numbers in each tag's order, as the catalogue lists the tags.
    using Orders = std::vector<std::vector<int>>;
    // In the region tag, equal keys keep record-number order. Record 2 precedes record 6, and
    // record 1 precedes record 4.
    const std::map<QString, Orders> expected {
        {"DANSETAI.dbf", {{6, 2, 3, 5, 1, 4}, {3, 2, 5, 4, 6, 1}, {3, 2, 6, 1, 4, 5}}},
        {"KAKOCHO.dbf", {{3, 1, 4, 2}, {2, 4, 1, 3}}},
        {"GENGO.dbf", {{2, 4, 1, 5, 3}, {1, 5, 4, 3, 2}}},
    };

    // The fixture's tables live in this folder for the whole test, and SetUp makes it the data
    // folder.
    QTemporaryDir dir;
};

} // namespace

TEST(ExternalReaders, FreePascalTDbfReadsOurLevel7Table)
{
    QTemporaryDir dir;
    const QString reader = buildPascal(dir, "readdbf", pascalReader);
    if (reader.isEmpty())
        GTEST_SKIP() << "fpc is not installed (scripts/deps installs it)";
    TablePath::setDataFolder(dir.path());
    // Unlike the fixture, the table is created from the field list alone, without the tagged
    // fields.
    DbfFile::create(dir.filePath("KAKOCHO.dbf"), Catalogue::find("KAKOCHO.dbf")->fields);
    {
        Table t("KAKOCHO.dbf");
        t.append();
        t.field("個人番号").setValue(12);
        t.field("檀家番号").setValue(3);
        t.field("戒名").setAsString("釋浄髙居士");
        t.field("ﾌﾘｶﾞﾅ").setAsString("ｼｬｸｼﾞｮｳｺｳｺｼﾞ");
        t.field("享年").setValue(87);
        t.field("命日西暦").setValue(QDate(2023, 4, 1));
        t.field("命日和暦").setAsString("令和 05年04月01日");
        t.field("生没区分").setValue(true);
        t.post();
    }
    // The reader gets the full path and splits it into folder and table name itself.
    const QList<QByteArray> lines = run(reader, {dir.filePath("KAKOCHO.dbf")}).split('\n');
    ASSERT_GE(lines.size(), 2);
    // Level 7 with all 15 catalogue fields and the single record posted above.
    EXPECT_EQ(lines[0], "level=7 fields=15 records=1");
    const QList<QByteArray> cells = lines[1].split('|');
    ASSERT_EQ(cells.size(), 15);
    EXPECT_EQ(cells[0], "12");
    EXPECT_EQ(cells[2], Cp932::encode("釋浄髙居士").bytes); // TDbf hands text through as stored
    EXPECT_EQ(cells[5], "87");
    // Only a non-empty text is required of the date cell.
    EXPECT_EQ(cells[7].trimmed().isEmpty(), false);
    EXPECT_EQ(cells[8], Cp932::encode("令和 05年04月01日").bytes);
    // The logical field set to true reads back as "True".
    EXPECT_EQ(cells[13], "True");
}

// TDbf keeps date keys as its own day count and compares them as packed decimals, so it
// cannot navigate a dBASE date tag; Perl's reader below walks those.
TEST_F(ExternalIndexReaders, FreePascalTDbfWalksEachTextAndNumberTagInKeyOrder)
{
    // The walker is built in its own folder, apart from the fixture's tables.
    QTemporaryDir tools;
    const QString walker = buildPascal(tools, "walktags", pascalTagWalker);
    if (walker.isEmpty())
        GTEST_SKIP() << "fpc is not installed (scripts/deps installs it)";

    // A larger table too, so that the walk crosses leaves and inner nodes.
    QDir(dir.path()).mkdir("many");
    const QString many = dir.filePath("many/DANSETAI.dbf");
    DbfFile::create(many, Catalogue::find("DANSETAI.dbf")->fields);   // indexed once, when filled
    std::vector<int> value(1501);
    std::vector<QString> kana(1501);
    {
        Table t(many);
        for (int r = 1; r <= 1500; ++r) {
            // 7919 and 2000 share no factor, so the 1500 numbers are all different, within -1000
            // to 999. For example, r = 1 gives 1919 - 1000 = 919.
            value[size_t(r)] = (r * 7919) % 2000 - 1000;
            // 997 is prime, so r and r + 997 get the same reading. The walk must therefore order
            // duplicate keys by record number, as stable_sort does. The numbers are not padded, so
            // "ｶﾅ10" sorts before "ｶﾅ9".
            kana[size_t(r)] = QString("ｶﾅ%1").arg((r * 31) % 997);
            addHousehold(t, value[size_t(r)], kana[size_t(r)], "町");
        }
    }
    // The index is built once, after all 1500 records are added, because the table was created
    // without tags.
    writeProductionIndex(many);
    std::vector<int> byNumber(1500), byKana(1500);
    std::iota(byNumber.begin(), byNumber.end(), 1);
    std::iota(byKana.begin(), byKana.end(), 1);
    // Expected orders start as record numbers 1 to 1500 and are sorted by the same value the tag
    // keys on. The kana order compares the code page 932 bytes, as the index does.
    std::stable_sort(byNumber.begin(), byNumber.end(), [&](int a, int b) { return value[size_t(a)] < value[size_t(b)]; });
    std::stable_sort(byKana.begin(), byKana.end(), [&](int a, int b) {
        return Cp932::encode(kana[size_t(a)]).bytes < Cp932::encode(kana[size_t(b)]).bytes;
    });

    struct Walk {
        QString table;
        QStringList tags;
        Orders orders;
    };
    const std::vector<Walk> walks {
        {"DANSETAI.dbf", {"檀家番号", "ﾌﾘｶﾞﾅ", "地域名"}, expected.at("DANSETAI.dbf")},
        {"KAKOCHO.dbf", {"檀家番号"}, {expected.at("KAKOCHO.dbf")[1]}},
        {"GENGO.dbf", {"西暦年", "よみ"}, expected.at("GENGO.dbf")},
        {"many/DANSETAI.dbf", {"檀家番号", "ﾌﾘｶﾞﾅ"}, {byNumber, byKana}},
    };
    for (const Walk& w : walks) {
        const std::vector<std::vector<int>> orders = walkTags(walker, dir.filePath(w.table), w.tags);
        // Fatal, so that the loop below never indexes past a short result.
        ASSERT_EQ(orders.size(), size_t(w.tags.size())) << w.table.toStdString();
        for (qsizetype i = 0; i < w.tags.size(); ++i)
            EXPECT_EQ(orders[size_t(i)], w.orders[size_t(i)]) << w.table.toStdString() << " " << w.tags[i].toStdString();
    }
}

TEST_F(ExternalIndexReaders, PerlXBaseListsEachTagsKeysInOrder)
{
    if (QStandardPaths::findExecutable("index_dump").isEmpty())
        GTEST_SKIP() << "index_dump is not installed (scripts/deps installs libdbd-xbase-perl)";
    // Walks all three fixture tables, and every tag of each, as the catalogue lists them.
    for (const auto& [table, orders] : expected) {
        const TableDef* def = Catalogue::find(table);
        const QString mdx = productionIndexPath(dir.filePath(table), *def);
        for (qsizetype t = 0; t < def->tags.size(); ++t) {
            const QByteArray name = Cp932::encode(def->tags[t].name).bytes;
            const RecordLayout layout(def->fields);
            const FieldDef& field = layout.fields[layout.indexOf(def->tags[t].name)];
            // Text keys are as long as their field, date keys 8 bytes, and any other key 12 bytes.
            const int keyLength = field.type == 'C' ? field.length : (field.type == 'D' ? 8 : 12);
            std::vector<int> recnos;
            std::vector<QByteArray> keys;
            for (const auto& [recno, key] : dumpTag(mdx, def->tags[t].name, keyLength)) {
                recnos.push_back(recno);
                keys.push_back(key);
            }
            EXPECT_EQ(recnos, orders[size_t(t)]) << table.toStdString() << " " << def->tags[t].name.toStdString();
            auto file = DbfFile::open(dir.filePath(table));
            // Each text key must equal the raw field bytes of the record it points to.
            for (size_t i = 0; field.type == 'C' && i < keys.size(); ++i)
                EXPECT_EQ(keys[i], QByteArray(file->record(recnos[i]) + field.offset, field.length));
            if (field.type == 'N' && table == "DANSETAI.dbf") {
                // Packed decimals of -40, -3, blank, 0, 7 and 120, in that order.
                const QList<QByteArray> packed {"\x36\x85\x40", "\x35\x85\x30", QByteArray("\x34\x01", 2),
                                                QByteArray("\x34\x01", 2), "\x35\x05\x70", "\x37\x09\x12"};
                // Bounded by both sizes, so a short dump gives mismatches rather than an
                // out-of-range read. Each packed value is padded with zero bytes to the 12-byte
                // key.
                for (qsizetype i = 0; i < packed.size() && i < qsizetype(keys.size()); ++i)
                    EXPECT_EQ(keys[size_t(i)], packed[i] + QByteArray(12 - packed[i].size(), '\0')) << i;
            }
            if (field.type == 'D') {
                double first;
                // The second date key belongs to record 1, since the order is 3, 1, 4, 2. Its 8
                // bytes are read as a double in native byte order.
                std::memcpy(&first, keys[1].constData(), 8);
                EXPECT_EQ(first, 2446140.0);   // 1985-03-15 as a Julian day
            }
        }
    }
}

// After hundreds of posts kept in place, both readers still find every key in order.
TEST(ExternalReaders, BothReadersFollowAnIndexKeptCurrentThroughHundredsOfPosts)
{
    QTemporaryDir dir, tools;
    TablePath::setDataFolder(dir.path());
    const QString path = dir.filePath("AITESAKI.DBF");
    const TableDef* def = Catalogue::find("AITESAKI.DBF");
    DbfFile::create(path, def->fields, def->taggedFields());
    writeProductionIndex(path);
    // Runs the counterparty churn on the indexed file, with a callback that does nothing.
    churnCounterparties(path, [](int) {});
    // The index must pass its own check before the outside readers are compared with it.
    ASSERT_TRUE(checkProductionIndex(path).ok());

    auto file = DbfFile::open(path);
    std::vector<std::vector<int>> expected;
    for (const TagDef& tag : def->tags) {
        const FieldDef& f = file->layout().fields[file->layout().indexOf(tag.name)];
        // The expected orders come from the keys of each tag computed from the file's records,
        // descending where the tag is.
        const std::vector<quint32> recnos = Mdx::tagKeys(*file, f, tag.descending).recnos;
        expected.emplace_back(recnos.begin(), recnos.end());
    }
    const QString walker = buildPascal(tools, "walktags", pascalTagWalker);
    if (!walker.isEmpty()) {
        // The whole list of walks is compared at once, one walk for each tagged field.
        EXPECT_EQ(walkTags(walker, path, def->taggedFields()), expected);
    }
    if (!QStandardPaths::findExecutable("index_dump").isEmpty()) {
        const QString mdx = productionIndexPath(path, *def);
        for (qsizetype t = 0; t < def->tags.size(); ++t) {
            std::vector<int> recnos;
            // Fixed key lengths: 30 bytes for the first tag, 12 for the rest.
            for (const auto& entry : dumpTag(mdx, def->tags[t].name, t == 0 ? 30 : 12))
                recnos.push_back(entry.first);
            EXPECT_EQ(recnos, expected[size_t(t)]) << def->tags[t].name.toStdString();
        }
    }
    // The skip comes last, so whichever reader is installed has already been checked.
    if (walker.isEmpty() || QStandardPaths::findExecutable("index_dump").isEmpty())
        GTEST_SKIP() << "fpc or index_dump is not installed (scripts/deps installs both)";
}

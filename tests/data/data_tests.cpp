/*
 * Tests the table layer over DBF files in a temporary data folder. Files are created either from
 * Catalogue definitions or from explicit field lists, then opened as Table objects by name
 * relative to the folder. The tests cover field round trips with CP932 text, length and character
 * limits, integer parsing and record numbering. They also cover two Tables on one file, index
 * order, survival of a killed writer, errors on damaged files, a file made elsewhere, the
 * per-folder lock, file modes and trailing-blank trimming.
 */
#include "catalogue.h"
#include "cp932.h"
#include "dberror.h"
#include "dbffile.h"
#include "fieldcodec.h"
#include "numbering.h"
#include "privatefiles.h"
#include "table.h"
#include "tablepath.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each test gets its own QTemporaryDir, removed with the fixture. SetUp makes it the folder
// against which table names resolve.
class DataFolder : public ::testing::Test {
protected:
    void SetUp() override { TablePath::setDataFolder(dir.path()); }
    // Builds an empty file from the catalogue entry, passing its tagged fields for indexing. A
    // failed ASSERT here leaves only this helper, not the test.
    void create(const QString& name)
    {
        const TableDef* def = Catalogue::find(name);
        ASSERT_NE(def, nullptr);
        DbfFile::create(dir.filePath(def->fileName), def->fields, def->taggedFields());
    }
    QTemporaryDir dir;
};

// Appends and posts one DANSETAI record.
void addHousehold(Table& t, int no, const QString& name, const QString& kana)
{
    t.append();
    t.field("檀家番号").setValue(no);
    t.field("戸主氏名").setAsString(name);
    t.field("ﾌﾘｶﾞﾅ").setAsString(kana);
    t.post();
}

} // namespace

TEST_F(DataFolder, EveryTypeRoundTripsWithJapaneseNamesAndCp932Characters)
{
    // The fields are a text, a whole number, a two-decimal number, a date, a logical and a
    // kana-named text.
    const QVector<FieldDef> fields {FieldDef::text("入檀年月日和暦", 20), FieldDef::number("予備金額", 15),
                                    FieldDef::number("比率", 8, 2), FieldDef::date("入檀年月日西暦"),
                                    FieldDef::logical("負担金有無"), FieldDef::text("ﾌﾘｶﾞﾅ", 16)};
    DbfFile::create(dir.filePath("ROUND.dbf"), fields);
    // Full-width symbols, a circled digit, a kanji variant and half-width kana, all encodable in
    // CP932.
    const QString text = "～①㈱髙ｶﾞ";
    {
        Table t("round.DBF"); // case-insensitive lookup
        t.append();
        t.field("入檀年月日和暦").setAsString(text);
        // A negative twelve-digit value in a 15-wide field must return exact.
        t.field("予備金額").setValue(-999999999999.0);
        t.field("比率").setValue(12.5);
        t.field("入檀年月日西暦").setValue(QDate(2019, 5, 1));
        t.field("負担金有無").setValue(true);
        t.post();
        t.append(); // all empty
        t.post();
    }
    Table t("ROUND.dbf");
    ASSERT_EQ(t.recordCount(), 2);
    EXPECT_EQ(t.field("入檀年月日和暦").asString(), text);
    EXPECT_EQ(t.field("予備金額").asFloat(), -999999999999.0);
    // The two-decimal field reads back with exactly two places.
    EXPECT_EQ(t.field("比率").asString(), "12.50");
    EXPECT_EQ(t.field("入檀年月日西暦").asDate(), QDate(2019, 5, 1));
    EXPECT_TRUE(t.field("負担金有無").asBoolean());
    // The second record, posted with nothing set, must be null in every field.
    t.next();
    for (int i = 0; i < t.fieldCount(); ++i)
        EXPECT_TRUE(t.field(i).isNull()) << t.field(i).def().name.toStdString();

    // The header is level 7 with the Japanese language driver and 14-byte field names.
    QFile f(dir.filePath("ROUND.dbf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Reads the header and the first field descriptor, which starts at byte 68.
    QByteArray head = f.read(68 + 48);
    // Version byte 0x04 marks level 7.
    EXPECT_EQ(uint8_t(head[0]), 0x04);
    EXPECT_EQ(head.mid(32, 8), "DB932JP0");
    // Field names are stored as CP932 bytes.
    EXPECT_EQ(head.mid(68, 14), Cp932::encode("入檀年月日和暦").bytes);
}

TEST_F(DataFolder, LongTextIsCutAtACharacterBoundary)
{
    DbfFile::create(dir.filePath("T.dbf"), {FieldDef::text("名", 5)});
    Table t("T.dbf");
    t.append();
    t.field("名").setAsString("あいう"); // 6 bytes into 5: never half a character
    t.post();
    // Two whole characters (4 bytes) are kept rather than part of the third.
    EXPECT_EQ(t.field("名").asString(), "あい");
}

TEST_F(DataFolder, TextThatCodePage932CannotHoldIsRefusedByPostNamingFieldAndCharacter)
{
    create("DANSETAI.dbf");
    Table t("DANSETAI.dbf");
    // Each value holds a character CP932 cannot encode: a surrogate-pair kanji, a kanji with a
    // variation selector, or an emoji.
    for (const QString& bad : {QString("𠮷田"), QString("𩸽"), QString("葛\U000E0100"), QString("😀")}) {
        t.append();
        t.field("戸主氏名").setAsString(bad);
        try {
            t.post();
            FAIL() << "posted " << bad.toStdString();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains("戸主氏名")) << e.message().toStdString();
            // A surrogate pair is two QChars, so two units are taken when the first is a high
            // surrogate. For the selector case, the bad pair is the last two units.
            EXPECT_TRUE(e.message().contains(bad.left(bad.at(0).isHighSurrogate() ? 2 : 1))
                        || e.message().contains(bad.right(2)))
                << e.message().toStdString();
        }
        // Drops the refused record before the next pass.
        t.cancel();
    }
    EXPECT_EQ(Table("DANSETAI.dbf").recordCount(), 0);
}

// Spaces and thousands separators are accepted, while a letter, a fraction or an exponent sets the
// field's error text, and post throws while that text stands.
TEST_F(DataFolder, WholeNumberFieldRefusesTypedTextThatIsNotAWholeNumber)
{
    create("GENGO.dbf");
    Table t("GENGO.dbf");
    t.append();
    const std::pair<QString, QString> cases[] {{"2019", ""}, {" 1,989 ", ""}, {"-5", ""},
                                               {"20x0", "'20x0' はフィールド '西暦年' の値として有効な整数値ではありません"},
                                               {"2019.5", "'2019.5' はフィールド '西暦年' の値として有効な整数値ではありません"},
                                               {"1e3", "'1e3' はフィールド '西暦年' の値として有効な整数値ではありません"}};
    for (const auto& [typed, error] : cases) {
        t.field("西暦年").setValue(typed);
        EXPECT_EQ(t.field("西暦年").error(), error) << typed.toStdString();
    }
    // The field still holds "1e3", so post throws.
    EXPECT_THROW(t.post(), DbError);
    t.field("西暦年").setValue("2019");
    t.post();
    EXPECT_EQ(t.field("西暦年").asInteger(), 2019);
}

// The next number is the last physical record's number plus one, and 1 on an empty file. Deleting
// the last record frees its number again, giving 3.
TEST_F(DataFolder, NumberingTakesLastPhysicalRecordPlusOneAndReusesADeletedLastNumber)
{
    create("DANSETAI.dbf");
    EXPECT_EQ(nextRecordNumber("DANSETAI.dbf", "檀家番号"), 1);
    Table t("DANSETAI.dbf");
    addHousehold(t, 1, "山田", "ﾔﾏﾀﾞ");
    addHousehold(t, 2, "佐藤", "ｻﾄｳ");
    addHousehold(t, 3, "鈴木", "ｽｽﾞｷ");
    EXPECT_EQ(nextRecordNumber("DANSETAI.dbf", "檀家番号"), 4);
    // Switching to the kana index shows numbering follows physical order, not the active index.
    t.setIndex("ﾌﾘｶﾞﾅ");
    ASSERT_TRUE(t.locate("檀家番号", 3));
    t.deleteRecord();
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_EQ(nextRecordNumber("DANSETAI.dbf", "檀家番号"), 3);
}

// Names differing only in case open one file, but each Table sees the other's posts only after its
// own refresh.
TEST_F(DataFolder, TwoTablesOnOneFileSeeEachOthersPostsAfterRefresh)
{
    create("DANSETAI.dbf");
    Table a("DANSETAI.dbf");
    Table b("dansetai.dbf");
    addHousehold(a, 1, "山田", "ﾔﾏﾀﾞ");
    // b still holds what it read when opened.
    EXPECT_EQ(b.recordCount(), 0);
    b.refresh();
    ASSERT_EQ(b.recordCount(), 1);
    b.edit();
    b.field("戸主氏名").setAsString("山田太郎");
    b.post();
    addHousehold(b, 2, "佐藤", "ｻﾄｳ");
    a.refresh();
    EXPECT_EQ(a.recordCount(), 2);
    a.first();
    EXPECT_EQ(a.field("戸主氏名").asString(), "山田太郎");
}

// The 西暦年 index runs descending, so the newest era comes first whatever the insertion order.
TEST_F(DataFolder, IndexOrdersByFieldAndGengoNewestEraFirst)
{
    create("GENGO.dbf");
    Table t("GENGO.dbf");
    const QList<std::pair<QString, int>> eras {{"昭和", 1926}, {"令和", 2019}, {"明治", 1868}, {"平成", 1989}};
    for (const auto& [name, year] : eras) {
        t.append();
        t.field("元号").setAsString(name);
        t.field("西暦年").setValue(year);
        t.post();
    }
    t.setIndex("西暦年");
    QStringList order;
    for (t.first(); !t.eof(); t.next())
        order << t.field("元号").asString();
    EXPECT_EQ(order, QStringList({"令和", "平成", "昭和", "明治"}));
}

// A child posts numbered records endlessly until it is killed mid-write after 300 ms. Every record
// then read back must be complete and in sequence.
TEST_F(DataFolder, ChildKilledWhilePostingLeavesEveryEarlierPostReadable)
{
    create("KAKOCHO.dbf");
    QString path = dir.path();
    pid_t child = fork();
    if (child == 0) {
        TablePath::setDataFolder(path);
        Table t("KAKOCHO.dbf");
        // The loop never exits, so the child only ends by the kill.
        for (int i = 1;; ++i) {
            t.append();
            t.field("個人番号").setValue(i);
            t.field("戒名").setAsString(QString("釋%1").arg(i));
            t.post();
        }
    }
    ::usleep(300 * 1000);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Opening the file after the kill must succeed.
    Table t("KAKOCHO.dbf");
    ASSERT_GT(t.recordCount(), 0);
    int expected = 1;
    // Record i must hold number i and its matching name, so none is lost, repeated or half
    // written.
    for (t.first(); !t.eof(); t.next(), ++expected) {
        ASSERT_EQ(t.field("個人番号").asInteger(), expected);
        ASSERT_EQ(t.field("戒名").asString(), QString("釋%1").arg(expected));
    }
}

// Each damage is applied to a fresh copy of the two-record file, and opening must throw a DbError
// naming the file. A missing file must do the same.
TEST_F(DataFolder, DamagedOrMissingFilesRaiseAnErrorNamingTheFile)
{
    create("DANSETAI.dbf");
    {
        Table t("DANSETAI.dbf");
        addHousehold(t, 1, "山田", "ﾔﾏﾀﾞ");
        addHousehold(t, 2, "佐藤", "ｻﾄｳ");
    }
    QFile f(dir.filePath("DANSETAI.dbf"));
    // Length before damage, used to cut 100 bytes off the end.
    const qint64 full = f.size();
    struct Case { const char* what; std::function<void()> damage; };
    const std::vector<Case> cases {
        {"truncated", [&] { f.resize(full - 100); }},
        {"header only", [&] { f.resize(20); }},
        {"zero record length", [&] { f.open(QIODevice::ReadWrite); f.seek(10); f.write(QByteArray(2, '\0')); f.close(); }},
        {"unknown version", [&] { f.open(QIODevice::ReadWrite); f.seek(0); f.write("\x02"); f.close(); }},
    };
    // The intact bytes are read once and written back before each case.
    QByteArray original = [&] { f.open(QIODevice::ReadOnly); QByteArray b = f.readAll(); f.close(); return b; }();
    for (const Case& c : cases) {
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(original);
        f.close();
        c.damage();
        try {
            Table t("DANSETAI.dbf");
            ADD_FAILURE() << c.what << ": opened";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains("DANSETAI.dbf")) << c.what << ": " << e.message().toStdString();
        }
    }
    try {
        Table t("KAKOCHO.dbf");
        ADD_FAILURE() << "missing file opened";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("KAKOCHO.dbf"));
    }
}

// A file made by another program, with spaced field names, opens and reads ten records.
TEST(GenuineFile, ADbase7ProductsTableReads)
{
    TablePath::setDataFolder(KASUMIWA_TEST_DATA);
    Table t("dbase7-genuine.dbf");
    ASSERT_EQ(t.recordCount(), 10);
    EXPECT_EQ(t.field("ID").asInteger(), 1);
    EXPECT_EQ(t.field("Name").asString(), "Clown Triggerfish");
    EXPECT_EQ(t.field("Species").asString(), "Ballistoides conspicillum");
    EXPECT_DOUBLE_EQ(t.field("Length CM").asFloat(), 100.0);
}

// A forked child holds the folder lock, so a second program cannot lock while the child runs. Once
// the child is killed with SIGKILL, locking succeeds, so a crashed holder's lock does not block.
TEST_F(DataFolder, OneProgramPerDataFolderAndACrashedOnesLockDoesNotCount)
{
    auto secondProgram = [&] {
        const pid_t child = fork();
        if (child == 0) {
            TablePath::setDataFolder(dir.path());
            // The exit status carries the lock result, and _exit skips the inherited exit handlers
            // and test teardown.
            _exit(TablePath::lockDataFolder() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WEXITSTATUS(status) == 0;
    };
    const pid_t crashed = fork();
    if (crashed == 0) {
        TablePath::setDataFolder(dir.path());
        TablePath::lockDataFolder();
        ::pause();
    }
    ::usleep(200 * 1000);
    EXPECT_FALSE(secondProgram());
    ::kill(crashed, SIGKILL);
    ::waitpid(crashed, nullptr, 0);
    EXPECT_TRUE(secondProgram());
}

TEST_F(DataFolder, FoldersAndFilesThisProgramMakesAreItsUsersAlone)
{
    auto mode = [](const QString& path) {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        // Keeps only the permission bits.
        return st.st_mode & 0777;
    };
    const QString made = dir.filePath("period/2024");
    // Creates missing parents as well.
    ASSERT_TRUE(PrivateFiles::makeFolder(made));
    EXPECT_EQ(mode(made), 0700u);
    // The parent made along the way is owner-only too.
    EXPECT_EQ(mode(dir.filePath("period")), 0700u);
    create("DANSETAI.dbf");
    EXPECT_EQ(mode(dir.filePath("DANSETAI.dbf")), 0600u);

    // An existing folder keeps what it has.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("period")).constData(), 0755), 0);
    // Succeeds on an existing folder without changing its 0755 mode.
    ASSERT_TRUE(PrivateFiles::makeFolder(dir.filePath("period")));
    EXPECT_EQ(mode(dir.filePath("period")), 0755u);
}

// Trimming looks at eight bytes together: every length, place and mix of blanks and NULs
// must give what trimming one byte at a time gives.
TEST(FieldBytes, TrailingBlanksAndNulsAreTrimmedWhateverTheirMixAndPlace)
{
    // Kept bytes lie on both sides of a blank and include top-bit bytes, so none may be taken for
    // padding.
    const char lastKept[] = {'A', '\x01', '\x21', '\x80', '\xA0', '\xFF'};   // 0xA0 is a blank with its top bit
    // Lengths 0–20 cover fields shorter and longer than eight bytes and every split between text
    // and padding.
    for (int length = 0; length <= 20; ++length)
        for (int text = 0; text <= length; ++text)
            for (char last : lastKept)
                for (int padding = 0; padding < 3; ++padding) {
                    QByteArray field(length, ' ');
                    for (int i = 0; i < text; ++i)
                        field[i] = i % 3 == 1 ? ' ' : last;   // blanks inside the text stay
                    // The last text byte is always a kept byte, so trimming must stop exactly at
                    // text.
                    if (text > 0)
                        field[text - 1] = last;
                    for (int i = text; i < length; ++i)
                        field[i] = padding == 0 ? ' ' : padding == 1 ? '\0' : (i % 2 ? ' ' : '\0');
                    // For example, length 10 and text 3 with NUL padding gives 'A',' ','A' then
                    // seven NULs, which must trim to 3.
                    EXPECT_EQ(FieldCodec::trimmedLength(field.constData(), length), text)
                        << "length " << length << ", last byte " << int(uint8_t(last)) << ", padding " << padding;
                }
}

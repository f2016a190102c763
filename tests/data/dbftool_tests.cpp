/*
 * Runs the kasumiwa-dbf command-line tool as a child process and checks what it prints and the
 * status it exits with. The first test fills a households table in a temporary data folder. It
 * then runs several commands on that table and on a genuine dBASE file, and compares each standard
 * output, with folder paths rewritten as DIR, against a text file kept in the test data. The other
 * tests cover the exit statuses for bad usage, a missing file and an unfinished filter, and how a
 * dump quotes an empty or comma-holding field.
 */
#include "catalogue.h"
#include "command.h"
#include "dbffile.h"
#include "households.h"
#include "tablepath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString kept(const QString& name)
{
    // Expected output is read from the dbftool subfolder of the test data. A failed open is
    // reported but does not stop the test, which then compares against the empty text readAll
    // gives.
    QFile file(QDir(KASUMIWA_TEST_DATA).filePath("dbftool/" + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

// kasumiwa-dbf as people and scripts use it: what it prints is compared with the files kept in
// dbftool/, its folders written as DIR.
TEST(DbfTool, PrintsWhatIsKept)
{
    QTemporaryDir dir;
    // Table resolves bare table names against the data folder, so this must be set before the
    // Table below opens "DANSETAI.dbf".
    TablePath::setDataFolder(dir.path());
    const TableDef* def = Catalogue::find("DANSETAI.dbf");
    DbfFile::create(dir.filePath(def->fileName), def->fields, def->taggedFields());
    {
        // The inner scope destroys this Table before the tool is run on the same file.
        Table households("DANSETAI.dbf");
        addHousehold(households, 3, "ｶﾄｳ ﾀﾛｳ", "東地区");
        // The name holds a comma and double quotes, so the CSV dumps must quote and escape it.
        addHousehold(households, 1, "ｱｵｷ, \"ｲﾁﾛｳ\"", "西地区");
        addHousehold(households, 2, "ｶﾞﾏ ﾊﾅｺ", {});
    }
    const QString genuine = QDir(KASUMIWA_TEST_DATA).filePath("dbase7-genuine.dbf");
    const QString households = dir.filePath(def->fileName);
    struct Case {
        QStringList args;
        const char* kept;
    };
    const Case cases[] {
        {{"dump", genuine}, "genuine-dump.csv"},
        {{"schema", genuine}, "genuine-schema.txt"},
        {{"schema", households}, "dansetai-schema.txt"},
        {{"dump", households, "--tag", "ﾌﾘｶﾞﾅ"}, "dansetai-by-reading.csv"},
        {{"dump", households, "--filter", "(ﾌﾘｶﾞﾅ='ｶ*')", "--tag", "檀家番号"}, "dansetai-ka.csv"},
        {{"check", households}, "dansetai-check.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        const CommandRun run = runCommand(KASUMIWA_DBF, c.args);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        QString out = run.out;
        // Output can name both the temporary folder and the test data folder. Replacing both with
        // DIR keeps the kept files independent of where the test runs.
        out.replace(dir.path(), "DIR").replace(QString(KASUMIWA_TEST_DATA), "DIR");
        EXPECT_EQ(out.toStdString(), kept(c.kept).toStdString());
    }
}

TEST(DbfTool, ExitStatusSaysWhatWentWrong)
{
    // With no file argument the tool exits with 2 and a usage text.
    const CommandRun usage = runCommand(KASUMIWA_DBF, {"dump"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_TRUE(usage.err.startsWith("使い方: ")) << usage.err.toStdString();

    // A file that cannot be opened gives status 1 and a message that names the file.
    const CommandRun missing = runCommand(KASUMIWA_DBF, {"dump", "/no/such/DANSETAI.dbf"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains("DANSETAI.dbf")) << missing.err.toStdString();

    const QString genuine = QDir(KASUMIWA_TEST_DATA).filePath("dbase7-genuine.dbf");
    // A filter with no closing value or parenthesis also gives status 1.
    EXPECT_EQ(runCommand(KASUMIWA_DBF, {"dump", genuine, "--filter", "(Name="}).status, 1);
}

TEST(DbfTool, DumpWritesARecordWhoseOnlyFieldIsEmptyAsTwoQuotes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ONE.dbf");
    // Three records in a single text field of length 10. The empty one must dump as "" so that its
    // line is not blank, and "a,b" is quoted because of its comma.
    DbfFile::create(path, {FieldDef::text("名", 10)}, {}, {{"山田"}, {""}, {"a,b"}});
    const CommandRun run = runCommand(KASUMIWA_DBF, {"dump", path});
    EXPECT_EQ(run.out.toStdString(), "名\n山田\n\"\"\n\"a,b\"\n");
}

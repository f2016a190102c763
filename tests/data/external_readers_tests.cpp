// Our tables read by a dBASE reader that is not ours: Free Pascal's TDbf.
#include "catalogue.h"
#include "cp932.h"
#include "dbffile.h"
#include "table.h"
#include "tablepath.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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

} // namespace

TEST(ExternalReaders, FreePascalTDbfReadsOurLevel7Table)
{
    const QString fpc = QStandardPaths::findExecutable("fpc");
    if (fpc.isEmpty())
        GTEST_SKIP() << "fpc is not installed (scripts/deps installs it)";
    QTemporaryDir dir;
    TablePath::setDataFolder(dir.path());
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
    QFile src(dir.filePath("readdbf.pas"));
    ASSERT_TRUE(src.open(QIODevice::WriteOnly));
    src.write(pascalReader);
    src.close();
    QProcess build;
    build.setWorkingDirectory(dir.path());
    build.start(fpc, {"-v0", "readdbf.pas"});
    ASSERT_TRUE(build.waitForFinished(120000));
    ASSERT_EQ(build.exitCode(), 0) << build.readAllStandardOutput().toStdString();
    QProcess run;
    run.start(dir.filePath("readdbf"), {dir.filePath("KAKOCHO.dbf")});
    ASSERT_TRUE(run.waitForFinished(30000));
    const QByteArray out = run.readAllStandardOutput();
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const QList<QByteArray> lines = out.split('\n');
    EXPECT_EQ(lines[0], "level=7 fields=15 records=1");
    const QList<QByteArray> cells = lines[1].split('|');
    ASSERT_EQ(cells.size(), 15);
    EXPECT_EQ(cells[0], "12");
    EXPECT_EQ(cells[2], Cp932::encode("釋浄髙居士").bytes); // TDbf hands text through as stored
    EXPECT_EQ(cells[5], "87");
    EXPECT_EQ(cells[7].trimmed().isEmpty(), false);
    EXPECT_EQ(cells[8], Cp932::encode("令和 05年04月01日").bytes);
    EXPECT_EQ(cells[13], "True");
}

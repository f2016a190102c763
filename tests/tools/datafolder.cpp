/*
 * Builds test data folders and helpers. makeDataFolder creates every catalogue table with its
 * production index, points TablePath at the folder, seeds the terms table and gives each period a
 * KIKAN row plus its own chart table and index. appendRecord then adds rows by bare table name to
 * whichever folder is current.
 */
#include "datafolder.h"

#include "catalogue.h"
#include "dbffile.h"
#include "mdx.h"
#include "table.h"
#include "tablepath.h"

#include <QApplication>
#include <QDir>

void makeDataFolder(const QString& folder, const QStringList& periods)
{
    const QDir dir(folder);
    dir.mkpath(".");
    // This must come before appendRecord below, which opens tables by bare name in the current
    // data folder.
    TablePath::setDataFolder(folder);
    for (const TableDef& t : Catalogue::tables()) {
        DbfFile::create(dir.filePath(t.fileName), t.fields, t.taggedFields());
        writeProductionIndex(dir.filePath(t.fileName));
    }
    appendRecord("YOUGO.dbf", {{"S檀信徒", "檀信徒"}, {"S過去帳", "過去帳"}});
    const TableDef* kamoku = Catalogue::find("KAMOKU.DBF");
    for (const QString& period : periods) {
        // The period name is used both as the area name and as the folder name, and the folder is
        // created next.
        appendRecord("KIKAN.DBF", {{"会計領域名", period}, {"フォルダ名", period}});
        dir.mkpath(period);
        DbfFile::create(dir.filePath(period + "/Kamoku.DBF"), kamoku->fields, kamoku->taggedFields());
        writeProductionIndex(dir.filePath(period + "/Kamoku.DBF"));
    }
}

void appendRecord(const QString& table, const QList<std::pair<QString, QVariant>>& values)
{
    // Fields not named in values are not set here.
    Table t(table);
    t.append();
    for (const auto& [name, value] : values)
        t.field(name).setValue(value);
    t.post();
}

void ensureApplication()
{
    // Static storage keeps argc and argv alive, since QApplication needs them for its whole life.
    // The application is made once and never deleted.
    static int argc = 1;
    static char name[] = "tools_tests";
    static char* argv[] = {name};
    if (!qApp)
        new QApplication(argc, argv);
}

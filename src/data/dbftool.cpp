// kasumiwa-dbf: look inside a table of the data folder.
//   kasumiwa-dbf schema FILE
//   kasumiwa-dbf dump FILE [--tag NAME] [--filter EXPR] [--ci]
//   kasumiwa-dbf check FILE     (does the production index match the table?)
#include "catalogue.h"
#include "dberror.h"
#include "dbffile.h"
#include "mdx.h"
#include "table.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

QString csvField(const QString& s)
{
    if (!s.contains(',') && !s.contains('"') && !s.contains('\n') && !s.contains('\r'))
        return s;
    return '"' + QString(s).replace('"', "\"\"") + '"';
}

int usage()
{
    QTextStream(stderr) << "使い方: kasumiwa-dbf schema FILE\n"
                           "        kasumiwa-dbf dump FILE [--tag NAME] [--filter EXPR] [--ci]\n"
                           "        kasumiwa-dbf check FILE\n";
    return 2;
}

int schema(const QString& path, QTextStream& out)
{
    auto file = DbfFile::open(QFileInfo(path).absoluteFilePath());
    out << "file: " << file->path() << "\n";
    out << QString("version: 0x%1").arg(file->version(), 2, 16, QChar('0')) << "\n";
    out << "records: " << file->recordCount() << "\n";
    for (const FieldDef& f : file->layout().fields)
        out << "field: " << f.name << " " << f.type << "(" << f.length << (f.decimals ? QString(",%1").arg(f.decimals) : QString()) << ")\n";
    if (const TableDef* def = Catalogue::find(path))
        for (const TagDef& t : def->tags)
            out << "tag: " << t.name << (t.descending ? " descending" : "") << "\n";
    return 0;
}

int dump(const QStringList& args, QTextStream& out)
{
    Table table(QFileInfo(args[0]).absoluteFilePath());
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--ci")
            table.setFilterCaseInsensitive(true);
    }
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--tag" && i + 1 < args.size())
            table.setIndex(args[++i]);
        else if (args[i] == "--filter" && i + 1 < args.size())
            table.setFilter(args[++i]);
        else if (args[i] != "--ci")
            return usage();
    }
    QStringList header;
    for (const FieldDef& f : table.layout().fields)
        header << csvField(f.name);
    out << header.join(',') << "\n";
    for (table.first(); !table.eof(); table.next()) {
        QStringList line;
        for (int i = 0; i < table.fieldCount(); ++i)
            line << csvField(table.field(i).asString());
        // A record whose only field is empty is a line of its own, not a blank one.
        out << (line == QStringList {QString()} ? QString("\"\"") : line.join(',')) << "\n";
    }
    return 0;
}

// One line a tag, OK or what differs; exit status 0 only when everything matches.
int check(const QString& path, QTextStream& out)
{
    const IndexCheck result = checkProductionIndex(QFileInfo(path).absoluteFilePath());
    if (result.indexPath.isEmpty()) {
        out << "インデックスのないテーブルです\n";
        return 0;
    }
    out << "index: " << result.indexPath << "\n";
    for (const QString& problem : result.problems)
        out << "NG: " << problem << "\n";
    for (const TagCheck& tag : result.tags)
        out << "tag " << tag.tag << ": " << (tag.problem.isEmpty() ? QString("OK") : "NG: " + tag.problem) << "\n";
    return result.ok() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    if (args.size() < 2)
        return usage();
    try {
        const QString command = args.takeFirst();
        if (command == "schema")
            return schema(args[0], out);
        if (command == "dump")
            return dump(args, out);
        if (command == "check")
            return check(args[0], out);
        return usage();
    } catch (const DbError& e) {
        QTextStream(stderr) << e.message() << "\n";
        return 1;
    }
}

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

#include <cstdio>

namespace {

// A field's text as a CSV value: quoted (inner quotes doubled) when it holds a comma, a quote
// or a line break.
void appendCsvField(QByteArray& line, qsizetype from)
{
    const QByteArrayView value = QByteArrayView(line).sliced(from);
    if (!value.contains(',') && !value.contains('"') && !value.contains('\n') && !value.contains('\r'))
        return;
    QByteArray quoted = value.toByteArray().replace('"', "\"\"");
    line.truncate(from);
    line.append('"').append(quoted).append('"');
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

int dump(const QStringList& args)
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
    // Written as UTF-8 bytes straight from the records, in blocks.
    QByteArray text;
    auto flush = [&](bool always) {
        if (always || text.size() > (1 << 16)) {
            std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
            text.clear();
        }
    };
    for (int i = 0; i < table.fieldCount(); ++i) {
        const qsizetype from = text.size();
        text.append(i ? "," : "").append(table.layout().fields[i].name.toUtf8());
        appendCsvField(text, from + (i ? 1 : 0));
    }
    text.append('\n');
    for (table.first(); !table.eof(); table.next()) {
        const qsizetype lineStart = text.size();
        for (int i = 0; i < table.fieldCount(); ++i) {
            if (i)
                text.append(',');
            const qsizetype from = text.size();
            table.field(i).appendText(text);
            appendCsvField(text, from);
        }
        // A record whose only field is empty is a line of its own, not a blank one.
        if (text.size() == lineStart)
            text.append("\"\"");
        text.append('\n');
        flush(false);
    }
    flush(true);
    std::fflush(stdout);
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
            return dump(args);
        if (command == "check")
            return check(args[0], out);
        return usage();
    } catch (const DbError& e) {
        QTextStream(stderr) << e.message() << "\n";
        return 1;
    }
}

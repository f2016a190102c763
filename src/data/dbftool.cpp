// kasumiwa-dbf: look inside a table of the data folder.
//   kasumiwa-dbf schema FILE
//   kasumiwa-dbf dump FILE [--tag NAME] [--filter EXPR] [--ci]
//   kasumiwa-dbf check FILE     (does the production index match the table?)
#include "catalogue.h"
#include "dberror.h"
#include "dbffile.h"
#include "dbfscan.h"
#include "fieldcodec.h"
#include "mdx.h"
#include "table.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <utility>

namespace {

// The value appended to line since from, quoted (inner quotes doubled) when it holds a comma,
// a quote or a line break.
void quoteCsvValue(QByteArray& line, qsizetype from)
{
    const char* p = line.constData() + from;
    const char* end = line.constData() + line.size();
    while (p < end && *p != ',' && *p != '"' && *p != '\n' && *p != '\r')
        ++p;
    if (p == end)
        return;
    const QByteArray quoted = line.sliced(from).replace('"', "\"\"");
    line.truncate(from);
    line.append('"').append(quoted).append('"');
}

// The dump's output: CSV lines in UTF-8, written a block at a time.
class CsvOut {
public:
    ~CsvOut()
    {
        std::fwrite(text_.constData(), 1, size_t(text_.size()), stdout);
        std::fflush(stdout);
    }
    // One line of fieldCount values, value(i, out) appending the i-th.
    template <typename Value>
    void line(int fieldCount, Value&& value)
    {
        const qsizetype start = text_.size();
        for (int i = 0; i < fieldCount; ++i) {
            if (i)
                text_.append(',');
            const qsizetype from = text_.size();
            value(i, text_);
            quoteCsvValue(text_, from);
        }
        // A record whose only field is empty is a line of its own, not a blank one.
        if (text_.size() == start)
            text_.append("\"\"");
        text_.append('\n');
        if (text_.size() > (1 << 16)) {
            std::fwrite(text_.constData(), 1, size_t(text_.size()), stdout);
            text_.resize(0);
        }
    }

private:
    QByteArray text_;
};

void header(CsvOut& out, const RecordLayout& layout)
{
    out.line(int(layout.fields.size()), [&](int i, QByteArray& text) { text.append(layout.fields[i].name.toUtf8()); });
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
    const QString path = QFileInfo(args[0]).absoluteFilePath();
    if (args.size() == 1) {   // every record in stored order: read a block at a time
        CsvOut out;
        bool first = true;
        scanTable(path, [&](const RecordLayout& layout, const char* record) {
            if (std::exchange(first, false))
                header(out, layout);
            if (*record != '*')
                out.line(int(layout.fields.size()), [&](int i, QByteArray& text) { FieldCodec::appendText(layout.fields[i], record, text); });
        });
        if (first)
            header(out, DbfFile::inspect(path)->layout());
        return 0;
    }
    Table table(path);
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
    CsvOut out;
    header(out, table.layout());
    for (table.first(); !table.eof(); table.next())
        out.line(table.fieldCount(), [&](int i, QByteArray& text) { table.field(i).appendText(text); });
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

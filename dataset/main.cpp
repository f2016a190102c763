// kasumiwa-dataset: the data folder the program starts in.
//   kasumiwa-dataset [--postal FILE] DIR   builds DIR; refuses when DIR holds any of its files
//   kasumiwa-dataset --missing DIR         names the files DIR lacks (exit status 1 when any)
#include "datasetbuilder.h"
#include "dberror.h"
#include "dbffile.h"
#include "privatefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

int usage()
{
    QTextStream(stderr) << "使い方: kasumiwa-dataset [--postal FILE] DIR\n"
                           "        kasumiwa-dataset --missing DIR\n";
    return 2;
}

int reportMissing(const QString& folder)
{
    const QStringList missing = missingDataFolderFiles(folder);
    QTextStream out(stdout);
    for (const QString& name : missing)
        out << name << "\n";
    return missing.isEmpty() ? 0 : 1;
}

// A new folder is built beside its final place and renamed into it, so a failed build never
// leaves a half-made data folder behind.
void build(const QString& folder, const DataSetOptions& options)
{
    const QFileInfo target(folder);
    if (target.exists()) {
        buildDataFolder(folder, options);
        return;
    }
    if (!QDir().mkpath(target.absolutePath()))
        throw DbError(QString("フォルダ「%1」を作成できません。").arg(target.absolutePath()));
    QTemporaryDir part(target.absoluteFilePath() + ".part-XXXXXX");
    if (!part.isValid())
        throw DbError(QString("フォルダ「%1」に書き込めません。").arg(target.absolutePath()));
    buildDataFolder(part.path(), options);
    if (!QDir().rename(part.path(), target.absoluteFilePath()))
        throw DbError(QString("データフォルダ「%1」を作成できません。").arg(folder));
    part.setAutoRemove(false);
}

void describe(const QString& folder, const DataSetOptions& options)
{
    const QDir dir(folder);
    const int codes = DbfFile::open(dir.absoluteFilePath("Yuubin_code.dbf"))->recordCount();
    const int prefectures = DbfFile::open(dir.absoluteFilePath("Ken_code.dbf"))->recordCount();
    QTextStream out(stdout);
    out << "データフォルダを作成しました: " << dir.absolutePath() << "\n";
    if (options.postalData.isEmpty())
        out << QString("郵便番号データは見本です（%1 都道府県の一部、%2 件）。全国のデータは --postal で渡します。\n")
                   .arg(prefectures)
                   .arg(codes);
    else
        out << QString("郵便番号データ: %1（%2 都道府県、%3 件）\n").arg(options.postalData).arg(prefectures).arg(codes);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PrivateFiles::restrictNewFiles();
    QStringList args = app.arguments().mid(1);
    try {
        if (args.size() == 2 && args[0] == "--missing")
            return reportMissing(args[1]);
        DataSetOptions options;
        if (args.size() == 3 && args[0] == "--postal") {
            options.postalData = args[1];
            args = args.mid(2);
        }
        if (args.size() != 1 || args[0].startsWith("--"))
            return usage();
        build(args[0], options);
        describe(args[0], options);
        return 0;
    } catch (const DbError& e) {
        QTextStream(stderr) << e.message() << "\n";
        return 1;
    }
}

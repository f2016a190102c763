#include "backup.h"

#include "catalogue.h"
#include "dberror.h"
#include "table.h"
#include "tablepath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <filesystem>

namespace {

constexpr qint64 Chunk = 1 << 20;

std::filesystem::path fsPath(const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

bool sameContent(QFile& a, QFile& b)
{
    if (a.size() != b.size() || !a.seek(0) || !b.seek(0))
        return false;
    QByteArray x(Chunk, Qt::Uninitialized), y(Chunk, Qt::Uninitialized);
    for (;;) {
        const qint64 n = a.read(x.data(), Chunk);
        if (n < 0 || b.read(y.data(), Chunk) != n)
            return false;
        if (n == 0)
            return true;
        if (std::memcmp(x.constData(), y.constData(), size_t(n)) != 0)
            return false;
    }
}

// A folder name from KIKAN.DBF names one folder below the data folder, never a path.
bool isPlainFolderName(const QString& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\');
}

} // namespace

QString copyVerified(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return in.exists() ? QString("読み込めません (%1)").arg(in.errorString()) : QString("元のファイルがありません");
    const QString temp = target + ".tmp";
    QFile out(temp);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString("書き込めません (%1)").arg(out.errorString());
    auto fail = [&](const QString& why) {
        out.close();
        QFile::remove(temp);
        return why;
    };

    QByteArray buffer(Chunk, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), Chunk);
        if (n < 0)
            return fail(QString("読み込めません (%1)").arg(in.errorString()));
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n)
            return fail(QString("書き込めません (%1)").arg(out.errorString()));
    }
    if (!out.flush())
        return fail(QString("書き込めません (%1)").arg(out.errorString()));
    out.close();

    QFile written(temp);
    if (!written.open(QIODevice::ReadOnly) || !sameContent(in, written))
        return fail("コピーが元のファイルと一致しません");
    written.close();

    std::error_code ec;
    std::filesystem::rename(fsPath(temp), fsPath(target), ec);
    if (ec)
        return fail(QString("置き換えられません (%1)").arg(QString::fromStdString(ec.message())));
    return {};
}

QVector<BackupFailure> backupDataSet(const QString& dataFolder, const QString& target)
{
    QVector<BackupFailure> failures;
    const QDir from(dataFolder), to(target);
    auto copy = [&](const QString& source, const QString& name) {
        const QString why = copyVerified(TablePath::resolve(from.filePath(source)), to.filePath(name));
        if (!why.isEmpty())
            failures.append({name, why});
    };

    QStringList periods;
    try {
        Table kikan(from.filePath("KIKAN.DBF"));
        for (kikan.first(); !kikan.eof(); kikan.next())
            periods << kikan.field("フォルダ名").asString();
    } catch (const DbError& e) {
        failures.append({"KIKAN.DBF", e.message()});
    }
    for (const QString& folder : periods) {
        if (!isPlainFolderName(folder)) {
            failures.append({folder, "会計期間のフォルダ名が正しくありません"});
            continue;
        }
        if (!to.mkpath(folder)) {
            failures.append({folder, "フォルダを作成できません"});
            continue;
        }
        for (const char* file : {"Kamoku.dbf", "Kamoku.mdx"})
            copy(folder + '/' + file, folder + '/' + file);
    }
    for (const QString& name : Catalogue::backupFiles())
        copy(name, name);
    return failures;
}

bool sameFolder(const QString& a, const QString& b)
{
    auto canonical = [](const QString& path) {
        const QFileInfo info(path);
        const QString real = info.canonicalFilePath();
        return real.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : real;
    };
    return canonical(a) == canonical(b);
}

QVector<BackupDrive> backupDrives(const QStringList& mountPoints, const QString& home)
{
    QVector<BackupDrive> drives {{"/", "/", false}, {"ホーム", QDir::cleanPath(home), false}};
    for (const QString& mount : mountPoints) {
        const QString path = QDir::cleanPath(mount);
        const bool removable = path.startsWith("/media/") || path.startsWith("/run/media/") || path == "/mnt"
            || path.startsWith("/mnt/");
        if (removable)
            drives.append({QFileInfo(path).fileName(), path, true});
    }
    return drives;
}

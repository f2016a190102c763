/*
 * Makes a verified copy of the data set in a chosen folder, and lists the places a backup can go.
 * Every file passes through copyVerified: the kernel copies it to a temporary beside the target,
 * sameContent reads both files back, and only a match is renamed into place. backupDataSet reads
 * the period folders from KIKAN.DBF and copies each period's two files into a subfolder. It then
 * copies the catalogue's backup files, collecting each failure and going on. sameFolder and
 * backupDrives serve the dialog that picks the target.
 */
#include "privatefiles.h"
#include "backup.h"

#include "catalogue.h"
#include "dberror.h"
#include "table.h"
#include "tablepath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

constexpr qint64 Chunk = 1 << 20;

// Names go through QFile::encodeName, so non-ASCII paths reach std::filesystem as the same local
// 8-bit bytes Qt uses.
std::filesystem::path fsPath(const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

bool sameContent(QFile& a, QFile& b)
{
    if (a.size() != b.size() || !a.seek(0) || !b.seek(0))
        return false;
    QByteArray x(Chunk, Qt::Uninitialized), y(Chunk, Qt::Uninitialized);
    for (;;) {
        const qint64 n = a.read(x.data(), Chunk);
        // With equal sizes both reads return the same count, so a different count from b, or an
        // error on either side, counts as a mismatch.
        if (n < 0 || b.read(y.data(), Chunk) != n)
            return false;
        if (n == 0)
            return true;
        if (std::memcmp(x.constData(), y.constData(), size_t(n)) != 0)
            return false;
    }
}

} // namespace

QString copyVerified(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile())
        return "元のファイルがありません";
    // The temporary sits beside target, so the final rename stays within one file system.
    const QString temp = target + ".tmp";
    auto fail = [&](const QString& why) {
        std::error_code ignored;
        std::filesystem::remove(fsPath(temp), ignored);
        return why;
    };
    // The kernel copies, as cp does; the check below reads both files back.
    std::error_code ec;
    // overwrite_existing replaces a .tmp left by an earlier run that stopped before its rename.
    std::filesystem::copy_file(fsPath(source), fsPath(temp), std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        return fail(QString("コピーできません (%1)").arg(QString::fromLocal8Bit(ec.message())));

    QFile original(source), written(temp);
    if (!original.open(QIODevice::ReadOnly) || !written.open(QIODevice::ReadOnly) || !sameContent(original, written))
        return fail("コピーが元のファイルと一致しません");
    written.close();

    // rename replaces an existing target in one step, so an earlier backup is kept until the new
    // copy has been verified.
    std::filesystem::rename(fsPath(temp), fsPath(target), ec);
    if (ec)
        return fail(QString("置き換えられません (%1)").arg(QString::fromLocal8Bit(ec.message())));
    return {};
}

QVector<BackupFailure> backupDataSet(const QString& dataFolder, const QString& target)
{
    if (!QFileInfo(target).isDir())
        return {{target, "保存先フォルダがありません"}};
    QVector<BackupFailure> failures;
    const QDir from(dataFolder), to(target);
    auto copy = [&](const QString& source, const QString& name) {
        const QString why = copyVerified(TablePath::resolve(from.filePath(source)), to.filePath(name));
        if (!why.isEmpty())
            failures.append({name, why});
    };

    QStringList periods;
    try {
        // Each record names one period folder; if the table cannot be read, that is one failure,
        // no period is copied, and the backup list below still runs.
        Table kikan(from.filePath("KIKAN.DBF"));
        for (kikan.first(); !kikan.eof(); kikan.next())
            periods << kikan.field("フォルダ名").asString();
    } catch (const DbError& e) {
        failures.append({"KIKAN.DBF", e.message()});
    }
    for (const QString& folder : periods) {
        if (!TablePath::isPlainName(folder)) {
            failures.append({folder, "会計期間のフォルダ名が正しくありません"});
            continue;
        }
        if (!PrivateFiles::makeFolder(to.filePath(folder))) {
            failures.append({folder, "フォルダを作成できません"});
            continue;
        }
        for (const char* file : {"Kamoku.dbf", "Kamoku.mdx"})
            copy(folder + '/' + file, folder + '/' + file);
    }
    // A table made only when needed and not yet present is skipped rather than reported.
    for (const QString& name : Catalogue::backupFiles()) {
        const TableDef* def = Catalogue::find(name);
        if (def && def->madeWhenNeeded && !QFileInfo::exists(TablePath::resolve(from.filePath(name))))
            continue;   // none made yet: nothing to keep
        copy(name, name);
    }
    return failures;
}

bool sameFolder(const QString& a, const QString& b)
{
    // A path that does not exist has no canonical form, so it is compared as a cleaned absolute
    // path; "/data/" and "/data" still match.
    auto canonical = [](const QString& path) {
        const QFileInfo info(path);
        const QString real = info.canonicalFilePath();
        return real.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : real;
    };
    return canonical(a) == canonical(b);
}

QVector<BackupDrive> backupDrives(const QStringList& mountPoints, const QString& home)
{
    // Where desktops and people mount media: /media/LABEL, /media/USER/LABEL, /run/media/USER/LABEL,
    // /mnt and /mnt/NAME. Deeper mounts are the system's own.
    struct Place {
        QString prefix;
        int maxDepth;
    };
    // maxDepth counts the slashes after the prefix: /media/usb is 1 and /media/user/usb is 2,
    // while /mnt/a/b is 2 and is dropped.
    static const Place places[] {{"/media", 2}, {"/run/media", 2}, {"/mnt", 1}};
    QVector<BackupDrive> drives {{"/", "/", false}, {"ホーム", QDir::cleanPath(home), false}};
    for (const QString& mount : mountPoints) {
        const QString path = QDir::cleanPath(mount);
        for (const Place& place : places) {
            // Checking for prefix plus '/' keeps /mediafoo from matching /media; the prefix itself
            // passes with depth 0.
            if (path != place.prefix && !path.startsWith(place.prefix + '/'))
                continue;
            const int depth = int(path.mid(place.prefix.size()).count('/'));
            if (depth <= place.maxDepth && std::none_of(drives.begin(), drives.end(), [&](const BackupDrive& d) { return d.path == path; }))
                drives.append({QFileInfo(path).fileName(), path, true});
        }
    }
    return drives;
}

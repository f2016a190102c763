/*
 * Maps table names to files in the data folder, matching each path segment without regard to case,
 * and claims the folder with an advisory flock. The folder lives in a function-local static that
 * starts as the current directory and is replaced by setDataFolder. resolve walks a name one
 * segment at a time through matchEntry, which falls back to the name as written when no entry
 * matches.
 */
#include "tablepath.h"

#include "cp932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
QString& folder()
{
    static QString f = QDir::currentPath();
    return f;
}

// The entry of dir whose name equals name without regard to case, else name itself.
QString matchEntry(const QString& dir, const QString& name)
{
    // The exact name is tried first, so the folder is listed only when the case differs; among
    // several case variants, the first one listed wins.
    if (QFileInfo::exists(dir + '/' + name))
        return name;
    const QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return name;
}
} // namespace

namespace TablePath {

void setDataFolder(const QString& f)
{
    folder() = QDir(f).absolutePath();
    // Registered user characters are cleared on every change of folder.
    Cp932::setUserCharacters({});   // another folder's 外字 mean nothing here
}
QString dataFolder() { return folder(); }

bool lockDataFolder()
{
    const QByteArray path = QFile::encodeName(QDir(folder()).filePath(".kasumiwa.lock"));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A folder where the lock file cannot be created counts as claimed.
    if (fd < 0)
        return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;   // fd stays open: the lock lasts as long as the process
    ::close(fd);
    return false;
}

QString resolve(const QString& name)
{
    // Backslashes become slashes first, so "DATA\X.DBF" and "DATA/X.DBF" resolve alike.
    QString path = QString(name).replace('\\', '/');
    QString current;
    if (path.startsWith('/')) {
        current = "/";
        path = path.mid(1);
    } else {
        current = folder();
    }
    const QStringList parts = path.split('/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == ".")
            continue;
        const QString base = current.endsWith('/') ? current : current + '/';
        // ".." is joined as it is and left to cleanPath. A segment that matches nothing is joined
        // as written, and every later segment is then looked up in a folder that does not exist,
        // so it also stays as written.
        current = base + (part == ".." ? part : matchEntry(current, part));
    }
    return QDir::cleanPath(current);
}

bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\');
}

} // namespace TablePath

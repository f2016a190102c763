#include "tablepath.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString& folder()
{
    static QString f = QDir::currentPath();
    return f;
}

// The entry of dir whose name equals name without regard to case, else name itself.
QString matchEntry(const QString& dir, const QString& name)
{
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

void setDataFolder(const QString& f) { folder() = QDir(f).absolutePath(); }
QString dataFolder() { return folder(); }

QString resolve(const QString& name)
{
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
        current = base + (part == ".." ? part : matchEntry(current, part));
    }
    return QDir::cleanPath(current);
}

bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\');
}

} // namespace TablePath

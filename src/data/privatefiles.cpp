/*
 * Creates folders owner-only by recursing up to the first existing ancestor and making each
 * missing level with mode 0700. It also sets the process umask so later files and folders are
 * owner-only.
 */
#include "privatefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace PrivateFiles {

bool makeFolder(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(absolute).isDir())
        return true;
    const QString parent = QFileInfo(absolute).path();
    if (parent != absolute && !makeFolder(parent))
        return false;
    // EEXIST is not a failure here, because the folder may appear between the isDir check and
    // mkdir; the final isDir check decides the result.
    if (::mkdir(QFile::encodeName(absolute).constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return QFileInfo(absolute).isDir();
}

void restrictNewFiles() { ::umask(077); }

} // namespace PrivateFiles

/*
 * Looks for the help in the data folder, falls back to the guide built into the program, and opens
 * it with the desktop's viewer.
 */
#include "help.h"

#include "messages.h"
#include "tablepath.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

void OpenHelp()
{
    QString path = TablePath::resolve("Kasumiwa_Help.chm");
    if (!QFileInfo::exists(path))
        path = TablePath::resolve("Kasumiwa_Help.html");
    if (!QFileInfo::exists(path)) {
        path = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath("Kasumiwa_Help.html");
        // QFile::copy does not overwrite, so an old temporary copy is removed first.
        QFile::remove(path);
        QFile::copy(":/help/Kasumiwa_Help.html", path);
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        Messages::error(QString("ヘルプ「%1」を開けません。").arg(QDir::toNativeSeparators(path)));
}

#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// Copies source to target through a temporary file beside target, compares the copy with
// the source byte for byte and only then renames it over target, so target is either the
// whole verified copy or what it was before. Returns why it failed; empty on success.
QString copyVerified(const QString& source, const QString& target);

struct BackupFailure {
    QString file;    // as named in the backup folder, e.g. "20240401093000/Kamoku.dbf"
    QString reason;
};

// The data set of dataFolder copied into target: for every period of KIKAN.DBF, in stored
// order, its Kamoku.dbf and Kamoku.mdx into a subfolder named like the period folder; then
// the files of the backup list (GAIJI.dbf when the folder has one). Every copy is verified; failures come back by file name and
// do not stop the others. A target that is no folder is the one failure.
QVector<BackupFailure> backupDataSet(const QString& dataFolder, const QString& target);

// The same folder, seen through links and trailing slashes.
bool sameFolder(const QString& a, const QString& b);

// A place the backup can be written to: the root file system, the home folder, or a mounted
// removable medium.
struct BackupDrive {
    QString name;
    QString path;
    bool removable = false;
};

// The drives among the given mount points: the root, home, then the media mounted below
// /media, /run/media and /mnt, in the order given, each once.
QVector<BackupDrive> backupDrives(const QStringList& mountPoints, const QString& home);

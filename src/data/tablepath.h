#pragma once
#include <QString>

// Where bare table names live: the data folder, set once at start-up (the current folder
// until then). Names and paths are matched without regard to case, as on the temple's
// original platform; a backslash separates folders as well as a slash.
namespace TablePath {

void setDataFolder(const QString& folder);
QString dataFolder();

// Claims the data folder for this process until it ends (a lock the system releases when the
// process ends, crashed or not). False when another running program holds it; true also when
// the folder cannot hold a lock file (read-only), as nothing can be written there anyway.
bool lockDataFolder();

// The existing file the name denotes, or the joined path as written when none exists.
QString resolve(const QString& name);

// A name of one entry of a folder, never a path: not empty, not "." or "..", no separator.
// Folder names read from tables go through here before they are joined to a path.
bool isPlainName(const QString& name);

} // namespace TablePath

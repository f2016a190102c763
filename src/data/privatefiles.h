#pragma once
#include <QFileDevice>
#include <QString>

// The register holds personal data: folders and files this program creates are its user's
// alone. Existing folders and files keep the permissions they have.
namespace PrivateFiles {

constexpr QFileDevice::Permissions fileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Makes the folder and its missing parents, each new one owner-only (0700). False when the
// folder does not exist afterwards.
bool makeFolder(const QString& path);

// Files and folders that this process creates from now on without naming a mode are
// owner-only too (umask 077). Called once at start.
void restrictNewFiles();

} // namespace PrivateFiles

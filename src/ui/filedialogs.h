#pragma once
#include <QString>
#include <functional>

class QWidget;

// The desktop's file dialogs. Tests install a chooser that answers in place of the user.
namespace FileDialogs {

// The name the user chose to save under, with suffix added when it has none; empty when cancelled.
QString saveFileName(QWidget* parent, const QString& filter, const QString& suffix);

// Receives the dialog's filter and suffix and returns the name as the user would type it
// (empty for cancel).
using SaveChooser = std::function<QString(const QString& filter, const QString& suffix)>;
void setSaveChooser(SaveChooser chooser); // empty: the real dialog again

// path with "." + suffix appended when its file name has no suffix.
QString withSuffix(const QString& path, const QString& suffix);

} // namespace FileDialogs

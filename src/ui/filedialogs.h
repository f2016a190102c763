#pragma once
#include <QString>

class QWidget;

// The desktop's file dialogs, run through Screens::exec so that tests answer them.
namespace FileDialogs {

// The file the user chose to save under, with "." + suffix added when the name has none;
// empty when cancelled.
QString saveFileName(QWidget* parent, const QString& filter, const QString& suffix);

} // namespace FileDialogs

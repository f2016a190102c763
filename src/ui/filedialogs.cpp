/*
 * Runs a save dialog through Screens::exec, starting in the home folder, and returns the first
 * selected file or an empty string.
 */
#include "filedialogs.h"

#include "screens.h"

#include <QDir>
#include <QFileDialog>

namespace FileDialogs {

QString saveFileName(QWidget* parent, const QString& filter, const QString& suffix)
{
    QFileDialog dialog(parent, "名前を付けて保存", QDir::homePath(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (Screens::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace FileDialogs

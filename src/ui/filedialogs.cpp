#include "filedialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace FileDialogs {

namespace {
SaveChooser& chooser()
{
    static SaveChooser c;
    return c;
}

QString askUser(QWidget* parent, const QString& filter, const QString& suffix)
{
    QFileDialog dialog(parent, "名前を付けて保存", QDir::homePath(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
} // namespace

void setSaveChooser(SaveChooser c) { chooser() = std::move(c); }

QString saveFileName(QWidget* parent, const QString& filter, const QString& suffix)
{
    const QString chosen = chooser() ? chooser()(filter, suffix) : askUser(parent, filter, suffix);
    return chosen.isEmpty() ? chosen : withSuffix(chosen, suffix);
}

QString withSuffix(const QString& path, const QString& suffix)
{
    // A portal dialog may hand back the name as typed, without the default suffix.
    return QFileInfo(path).suffix().isEmpty() ? path + '.' + suffix : path;
}

} // namespace FileDialogs

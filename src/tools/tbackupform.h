#pragma once
#include "backup.h"

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QTreeView;

// Copies the data set to a folder the user picks, typically on a removable medium.
class TBackupForm : public QDialog {
    Q_OBJECT
public:
    explicit TBackupForm(QWidget* parent = nullptr);

    // The folder the backup goes to: the folder chosen in the tree, else the drive's root.
    const QString& target() const { return target_; }

private:
    void chooseDrive(int index);
    void setTarget(const QString& folder);
    void execute();

    QVector<BackupDrive> drives_;
    QComboBox* driveList_;
    QTreeView* folderTree_;
    QFileSystemModel* folders_;
    QLabel* targetLabel_;
    int shownDrive_ = -1;
    QString target_;
};

/*
 * Dialog that picks a backup folder and runs backupDataSet into it. The drives come from the
 * writable mounted volumes through backupDrives. Choosing a drive checks that it is ready, roots
 * the folder tree at it and makes its root the target; picking a folder in the tree makes that
 * folder the target. Running refuses the data folder itself, then reports success or at most
 * twenty failures, and closes the dialog either way.
 */
#include "tbackupform.h"

#include "messages.h"
#include "screens.h"
#include "tablepath.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QVector<BackupDrive> mountedDrives()
{
    QStringList mounts;
    // Only valid, ready, writable volumes are offered; backupDrives then keeps those under the
    // usual media folders.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !volume.isReadOnly())
            mounts << volume.rootPath();
    return backupDrives(mounts, QDir::homePath());
}

bool driveReady(const BackupDrive& drive)
{
    const QStorageInfo volume(drive.path);
    // A drive is usable when it is a mounted, ready volume and its path is still a folder.
    return volume.isValid() && volume.isReady() && QFileInfo(drive.path).isDir();
}

} // namespace

TBackupForm::TBackupForm(QWidget* parent)
    : QDialog(parent)
    , drives_(mountedDrives())
{
    setWindowTitle("vuriv かすみわ - バックアップ");

    auto* layout = new QVBoxLayout(this);
    auto* notes = new QLabel("注) データ登録等の処理を行った場合は、一度\n"
                             "    かすみわを終了させた後、再起動してから\n"
                             "    バックアップを実行してください。\n\n"
                             "指定した保存場所に、既にバックアップファイル\n"
                             "が存在する場合は、上書き保存されます。");
    layout->addWidget(notes);
    layout->addWidget(new QLabel("データの保存場所を指定してください。"));

    auto* place = new QGridLayout;
    driveList_ = new QComboBox;
    for (const BackupDrive& drive : drives_)
        driveList_->addItem(drive.path == "/" ? QString("/") : QString("%1 (%2)").arg(drive.name, drive.path));
    auto* driveCaption = new QLabel("保存先ドライブ");
    driveCaption->setBuddy(driveList_);
    place->addWidget(driveCaption, 0, 0);
    place->addWidget(driveList_, 0, 1);

    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    // With rootPath "/" the model can load any drive's folders; chooseDrive sets the tree's root
    // index for each drive.
    folders_->setRootPath("/");
    folderTree_ = new QTreeView;
    folderTree_->setModel(folders_);
    folderTree_->setHeaderHidden(true);
    for (int column = 1; column < folders_->columnCount(); ++column)
        folderTree_->hideColumn(column);
    auto* treeCaption = new QLabel("保存先フォルダ");
    treeCaption->setBuddy(folderTree_);
    place->addWidget(treeCaption, 1, 0, Qt::AlignTop);
    place->addWidget(folderTree_, 1, 1);
    targetLabel_ = new QLabel;
    targetLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    place->addWidget(targetLabel_, 2, 1);
    layout->addLayout(place, 1);

    auto* buttons = new QHBoxLayout;
    auto* run = new QPushButton("実　　行");
    auto* cancel = new QPushButton("取　　消");
    buttons->addStretch();
    buttons->addWidget(run);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(driveList_, &QComboBox::activated, this, Screens::slot([this](int drive) { chooseDrive(drive); }));
    connect(folderTree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            Screens::slot([this](const QModelIndex& current) {
                if (current.isValid())
                    setTarget(folders_->filePath(current));
            }));
    Screens::onClick(run, [this] { execute(); });
    Screens::onClick(cancel, [this] { reject(); });

    // Start on the first removable medium, else the home folder.
    int start = 1;
    // drives_ always holds root then home, so index 1 is home; with media at indexes 2 and 3,
    // index 2 is chosen.
    for (int i = 0; i < drives_.size(); ++i)
        if (drives_[i].removable) {
            start = i;
            break;
        }
    driveList_->setCurrentIndex(start);
    chooseDrive(start);
    resize(520, 560);
}

void TBackupForm::chooseDrive(int index)
{
    const BackupDrive& drive = drives_[index];
    // Asks again until the drive is ready or the user gives up; giving up puts the list back on
    // the drive last shown and leaves the tree and target unchanged.
    while (!driveReady(drive)) {
        if (!Messages::ask("ドライブの準備ができていません。再試行しますか？", "ドライブ " + drive.name + ": の選択")) {
            driveList_->setCurrentIndex(shownDrive_);
            return;
        }
    }
    shownDrive_ = index;
    folderTree_->setRootIndex(folders_->index(drive.path));
    // No folder is current, so the target stays the drive's root until a folder is picked.
    folderTree_->selectionModel()->clearCurrentIndex();
    setTarget(drive.path);
}

void TBackupForm::setTarget(const QString& folder)
{
    target_ = folder;
    targetLabel_->setText(folder);
}

void TBackupForm::execute()
{
    const QString dataFolder = TablePath::dataFolder();
    // sameFolder also catches links and trailing slashes that point at the data folder; the dialog
    // closes after the message just as after a run.
    if (sameFolder(target_, dataFolder)) {
        Messages::plain("バックアップ先フォルダとして、かすみわのインストールフォルダを指定することは出来ません。");
        accept();
        return;
    }
    const QVector<BackupFailure> failures = backupDataSet(dataFolder, target_);
    if (failures.isEmpty()) {
        Messages::plain("  バックアップは正常に終了しました。  ");
    } else {
        // A full medium fails every file after the first; the box must still fit the screen.
        constexpr int Shown = 20;
        QStringList lines {"次のファイルをバックアップできませんでした。"};
        // With 35 failures, 20 are listed and one more line counts the other 15.
        for (const BackupFailure& f : failures.mid(0, Shown))
            lines << QString("  %1: %2").arg(f.file, f.reason);
        if (failures.size() > Shown)
            lines << QString("  ほか %1 件").arg(failures.size() - Shown);
        Messages::error(lines.join('\n'));
        Messages::plain("  バックアップに失敗しました。  ");
    }
    accept();
}

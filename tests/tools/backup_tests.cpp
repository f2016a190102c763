/*
 * Tests the backup feature end to end and in its parts. Each screen test builds a data folder,
 * then backUpTo drives the backup screen through the Screens driver: it selects a target in the
 * screen's tree and presses the run button, while the Messages handler records every notice in
 * shown. Results are checked against the target's file tree and the files' bytes. Separate tests
 * call copyVerified, backupDataSet and backupDrives directly, without the screen.
 */
#include "backup.h"
#include "catalogue.h"
#include "datafolder.h"
#include "messages.h"
#include "press.h"
#include "screens.h"
#include "tbackupform.h"

#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile f(path);
    // An unreadable or absent file reads as "<missing>", so a lost file shows up as a readable
    // mismatch rather than an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // ASSERT_TRUE inside a helper ends only this helper. The calling test goes on, with the
    // failure already recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every file below root, by its path relative to root.
QStringList tree(const QString& root)
{
    QStringList files;
    // Hidden files are included so a leftover temporary file is caught too. Subdirectories brings
    // in each period's chart files. Empty folders are not listed.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    // Sorting makes the comparison independent of the order the iterator visits entries.
    files.sort();
    return files;
}

class Backup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        // Every message is recorded, and any question is answered yes.
        Messages::setHandler([this](Messages::Kind kind, const QString& text) {
            shown << std::pair {kind, text};
            return true;
        });
    }
    void TearDown() override
    {
        // Handlers are cleared so that no later test calls into a lambda that captured this
        // fixture.
        Messages::setHandler({});
        Screens::setDriver({});
    }

    // Opens the backup screen, picks folder in its tree and presses "実　　行".
    void backUpTo(const QString& folder)
    {
        // folder is captured by reference. That holds only because the driver runs inside
        // Screens::open, below, while folder is still alive.
        Screens::setDriver([&](QDialog& screen) {
            auto* tree = screen.findChild<QTreeView*>();
            auto* model = qobject_cast<QFileSystemModel*>(tree->model());
            tree->setCurrentIndex(model->index(folder));
            // Choosing a node in the tree is how the screen learns its target; this check proves
            // the selection reached target().
            ASSERT_EQ(static_cast<TBackupForm&>(screen).target(), folder);
            press(screen, "実　　行");
            EXPECT_FALSE(screen.isVisible());
            // Every call, including refused and failed runs, expects the screen to close as
            // accepted.
            EXPECT_EQ(screen.result(), QDialog::Accepted);
        });
        ASSERT_TRUE(Screens::open<TBackupForm>());
    }

    // data is the source folder and target the backup folder; each is removed when the test ends.
    QTemporaryDir data, target;
    QList<std::pair<Messages::Kind, QString>> shown;
};

} // namespace

TEST_F(Backup, CopiesTheListAndEveryPeriodsChartIntoItsOwnFolder)
{
    const QStringList periods {"20220401090000", "20230401090000", "20240401090000"};
    makeDataFolder(data.path(), periods);
    writeFile(data.filePath("SANBI.dbf"), "new content");
    // The old backup is longer than the new source, 43 bytes against 11. A copy that overwrote
    // without truncating would leave a tail, and the byte comparison below would fail.
    writeFile(target.filePath("SANBI.dbf"), "an earlier backup, longer than the new one");

    backUpTo(target.path());

    EXPECT_EQ(shown, (QList<std::pair<Messages::Kind, QString>> {{Messages::Kind::Plain, "  バックアップは正常に終了しました。  "}}));
    QStringList expected = Catalogue::backupFiles();
    for (const QString& p : periods)
        expected << p + "/Kamoku.dbf" << p + "/Kamoku.mdx";
    expected.sort();
    EXPECT_EQ(tree(target.path()), expected);
    for (const QString& name : Catalogue::backupFiles())
        EXPECT_EQ(contents(target.filePath(name)), contents(data.filePath(name))) << name.toStdString();
    for (const QString& p : periods) {
        EXPECT_EQ(contents(target.filePath(p + "/Kamoku.dbf")), contents(data.filePath(p + "/Kamoku.DBF")));
        EXPECT_EQ(contents(target.filePath(p + "/Kamoku.mdx")), contents(data.filePath(p + "/Kamoku.MDX")));
    }

    // A second run overwrites in place and reuses the period folders.
    shown.clear();
    // Changing one source index shows that a second run copies again instead of skipping files
    // that already exist in the target.
    writeFile(data.filePath(periods[1] + "/Kamoku.MDX"), "changed");
    backUpTo(target.path());
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(tree(target.path()), expected);
    EXPECT_EQ(contents(target.filePath(periods[1] + "/Kamoku.mdx")), "changed");
}

TEST_F(Backup, RefusesTheDataFolderUnderAnyOfItsNames)
{
    makeDataFolder(data.path(), {"20240401090000"});
    const QStringList before = tree(data.path());
    const QString link = target.filePath("link");
    // A symbolic link to the data folder, placed inside the target, is the second name under which
    // the same folder must be refused.
    ASSERT_TRUE(QFile::link(data.path(), link));

    for (const QString& folder : {data.path(), link}) {
        shown.clear();
        backUpTo(folder);
        EXPECT_EQ(shown, (QList<std::pair<Messages::Kind, QString>> {
                             {Messages::Kind::Plain, "バックアップ先フォルダとして、かすみわのインストールフォルダを指定することは出来ません。"}}));
        // A refused run must leave the data folder exactly as it was.
        EXPECT_EQ(tree(data.path()), before);
    }
}

TEST_F(Backup, AStaleFileFromAnEarlierBackupDoesNotHideAFailedCopy)
{
    makeDataFolder(data.path(), {"20230401090000", "20240401090000"});
    backUpTo(target.path());
    ASSERT_EQ(shown.size(), 1);
    ASSERT_EQ(shown[0].second, "  バックアップは正常に終了しました。  ");

    // Sources gone and a name taken by a folder: the earlier copies stay, each failure is named.
    const QByteArray staleTable = contents(target.filePath("SANBI.dbf"));
    QFile::remove(data.filePath("SANBI.dbf"));
    QDir(data.filePath("20230401090000")).removeRecursively();
    QFile::remove(target.filePath("JIIN.dbf"));
    // A directory now holds the name JIIN.dbf in the target, so copying that table there must
    // fail.
    QDir(target.path()).mkpath("JIIN.dbf/inside");
    shown.clear();
    backUpTo(target.path());

    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].first, Messages::Kind::Error);
    const QString report = shown[0].second;
    for (const char* name : {"20230401090000/Kamoku.dbf", "20230401090000/Kamoku.mdx", "SANBI.dbf", "JIIN.dbf"})
        EXPECT_TRUE(report.contains(QString("  %1: ").arg(name))) << report.toStdString();
    EXPECT_FALSE(report.contains("20240401090000")) << report.toStdString();
    // Four failures are named: two chart files of the removed period, SANBI.dbf and JIIN.dbf. The
    // report has exactly four line breaks.
    EXPECT_EQ(report.count('\n'), 4);
    EXPECT_EQ(shown[1], std::pair(Messages::Kind::Plain, QString("  バックアップに失敗しました。  ")));
    // A missing source does not remove the earlier backup of that file.
    EXPECT_EQ(contents(target.filePath("SANBI.dbf")), staleTable);
    EXPECT_FALSE(tree(target.path()).join(' ').contains(".tmp"));
}

TEST(CopyVerified, ReplacesOnlyWithAWholeCopyAndLeavesNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("source.dbf");
    // Two bytes repeated 700000 times give 1,400,000 bytes, enough to span more than one chunk of
    // the copy.
    const QByteArray bytes = QByteArray("\x03\x7f", 2).repeated(700000); // over one chunk
    writeFile(source, bytes);
    writeFile(dir.filePath("stale.dbf"), "stale");
    QDir(dir.path()).mkpath("folder.dbf/inside");

    struct Case {
        const char* source;
        const char* target;
        bool copies;
    };
    // The four cases are a good copy over a stale file, a missing source, a target name held by a
    // directory, and a target whose parent folder does not exist. Only the first may change the
    // target.
    for (const Case& c : {Case {"source.dbf", "stale.dbf", true}, Case {"missing.dbf", "stale.dbf", false},
                          Case {"source.dbf", "folder.dbf", false}, Case {"source.dbf", "no/such/folder.dbf", false}}) {
        const QString target = dir.filePath(c.target);
        const QByteArray before = contents(target);
        const QString why = copyVerified(dir.filePath(c.source), target);
        EXPECT_EQ(why.isEmpty(), c.copies) << c.source << " → " << c.target << ": " << why.toStdString();
        EXPECT_EQ(contents(target), c.copies ? bytes : before) << c.target;
        // Whatever the outcome, no file named as the target plus .tmp may remain.
        EXPECT_FALSE(QFile::exists(target + ".tmp")) << c.target;
    }
}

TEST(BackupFolders, PeriodFolderNamesNeverLeaveTheTarget)
{
    QTemporaryDir data, around;
    const QString target = around.filePath("backup");
    QDir().mkpath(target);
    makeDataFolder(data.path(), {"20240401090000"});
    // The data folder was just made current, so this KIKAN row lands in data. Its folder name
    // tries to climb out of the target.
    appendRecord("KIKAN.DBF", {{"フォルダ名", "../escaped"}});
    const QVector<BackupFailure> failures = backupDataSet(data.path(), target);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0].file, "../escaped");
    EXPECT_FALSE(QFileInfo::exists(around.filePath("escaped")));
    // The bad period is reported by its folder name, while the genuine period is still backed up.
    EXPECT_TRUE(QFileInfo::exists(target + "/20240401090000/Kamoku.dbf"));
}

TEST(BackupFolders, DrivesAreRootHomeAndRemovableMedia)
{
    // Expected: root and home first, with home shown as the user's folder, then removable mounts
    // in the order given and named by their last component. /mnt/backup/ and /mnt/backup collapse
    // into one entry. /mntx, /boot/efi and /mnt/sandbox/env/v1 are left out.
    const QVector<BackupDrive> drives = backupDrives(
        {"/", "/boot/efi", "/media/kei/USB DISK", "/home", "/run/media/kei/SD", "/mnt", "/mnt/backup/", "/mntx",
         "/mnt/backup", "/mnt/sandbox/env/v1", "/media/CARD"},
        "/home/kei");
    QStringList seen;
    for (const BackupDrive& d : drives)
        seen << QString("%1|%2|%3").arg(d.name, d.path).arg(d.removable);
    EXPECT_EQ(seen, (QStringList {"/|/|0", "ホーム|/home/kei|0", "USB DISK|/media/kei/USB DISK|1", "SD|/run/media/kei/SD|1",
                                  "mnt|/mnt|1", "backup|/mnt/backup|1",
                                  "CARD|/media/CARD|1"}));
}

// The 外字 table goes with the data; a folder that never registered one backs up without it.
TEST_F(Backup, CarriesTheGaijiTableWhenTheFolderHasOne)
{
    makeDataFolder(data.path());
    ASSERT_TRUE(QFile::exists(data.filePath("GAIJI.dbf")));
    backUpTo(target.path());
    EXPECT_EQ(contents(target.filePath("GAIJI.dbf")), contents(data.filePath("GAIJI.dbf")));

    QTemporaryDir older;
    ASSERT_TRUE(QFile::remove(data.filePath("GAIJI.dbf")));
    shown.clear();
    backUpTo(older.path());
    EXPECT_EQ(shown, (QList<std::pair<Messages::Kind, QString>> {{Messages::Kind::Plain, "  バックアップは正常に終了しました。  "}}));
    EXPECT_FALSE(QFile::exists(older.filePath("GAIJI.dbf")));
    // With no GAIJI.dbf the run still succeeds. KAKOCHO.dbf shows that the other tables were
    // copied.
    EXPECT_TRUE(QFile::exists(older.filePath("KAKOCHO.dbf")));
}

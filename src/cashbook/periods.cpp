/*
 * Keeps the periods of KIKAN.DBF and the session's current period in step, and builds and removes
 * periods. Each period owns a folder below the data folder, named by its creation time and holding
 * its own copy of the chart of accounts. The session stores the current period's name, its days as
 * yyyy/MM/dd text, and its folder. RegisterPeriod stores the typed values, makes the folder,
 * copies the chart and optionally carries it forward, then posts; DeletePeriod removes a record
 * and the journal entries dated within its days.
 */
#include "periods.h"

#include "dberror.h"
#include "filtertext.h"
#include "mdx.h"
#include "privatefiles.h"
#include "session.h"
#include "table.h"
#include "tablepath.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <filesystem>

namespace {

// A new period folder named by the time. A period made within this second already has that
// name, so the next second's is taken.
QString makePeriodFolder(const QDir& data)
{
    for (;;) {
        const QDateTime now = QDateTime::currentDateTime();
        const QString name = PeriodFolderName(now);
        if (!QFileInfo::exists(data.filePath(name))) {
            if (!PrivateFiles::makeFolder(data.filePath(name)))
                throw DbError(QString("会計年のフォルダ「%1」を作成できません。").arg(data.filePath(name)));
            return name;
        }
        // Sleeps until the start of the next second, then tries the name again: at 250 ms past the
        // second it waits 750 ms.
        QThread::msleep(1000 - now.time().msec());
    }
}

void store(Table& table, const QString& field, const QVariant& value)
{
    // Any value the field refuses, such as a date text that is no date, becomes a DbError carrying
    // the field's error, so RegisterPeriod stops before a folder exists.
    Field f = table.field(field);
    f.setValue(value);
    if (!f.error().isEmpty())
        throw DbError(f.error());
}

// One file of a chart of accounts into the new period folder, under its own name.
void copyChartFile(const QString& fromFolder, const QString& name, const QString& toFolder)
{
    // The source is resolved on disk, and the target takes the resolved file name, so the copy
    // keeps the name the file actually has.
    const QString source = TablePath::resolve(QDir(fromFolder).filePath(name));
    const QString target = QDir(toFolder).filePath(QFileInfo(source).fileName());
    std::error_code ec;
    // A missing source is reported as a no-such-file error, through the same message as a failed
    // copy.
    if (!QFileInfo(source).isFile())
        ec = std::make_error_code(std::errc::no_such_file_or_directory);
    else
        std::filesystem::copy_file(QFile::encodeName(source).toStdString(), QFile::encodeName(target).toStdString(),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        throw DbError(QString("科目表「%1」をコピーできません（%2）。会計年は登録されませんでした。")
                          .arg(QDir::toNativeSeparators(source), QString::fromLocal8Bit(ec.message())));
}

QString periodFolder(const QString& folder)
{
    // Anything other than one plain name, as TablePath::isPlainName judges it, is refused with
    // DbError.
    if (!TablePath::isPlainName(folder))
        throw DbError(QString("会計年のフォルダ名「%1」が正しくありません。").arg(folder));
    return folder;
}

} // namespace

QString PeriodDateText(const QDate& date) { return date.isValid() ? date.toString("yyyy/MM/dd") : QString(); }

// Parses the session's text; an empty or malformed text gives an invalid QDate.
QDate CurrentPeriodFirstDay() { return QDate::fromString(session().CurrentPeriodStart, "yyyy/MM/dd"); }
QDate CurrentPeriodLastDay() { return QDate::fromString(session().CurrentPeriodEnd, "yyyy/MM/dd"); }

QString NoPeriodText() { return "  先に会計年(領域)を設定してください。  "; }

Period PeriodAt(RecordView& periods)
{
    return {periods.field("会計領域名").asString(), periods.field("会計期首日").asDate(),
            periods.field("会計期末日").asDate(), periods.field("フォルダ名").asString()};
}

std::optional<Period> LatestPeriod()
{
    Table periods("KIKAN.DBF");
    // With the index on 会計期首日, last() lands on the greatest first day.
    periods.setIndex("会計期首日");
    if (periods.isEmpty())
        return std::nullopt;
    periods.last();
    return PeriodAt(periods);
}

void MakeCurrent(const Period& period)
{
    Session& s = session();
    s.CurrentPeriodName = period.name;
    s.CurrentPeriodStart = PeriodDateText(period.start);
    s.CurrentPeriodEnd = PeriodDateText(period.end);
    s.CurrentPeriodFolder = period.folder;
}

// An empty Period writes empty texts into all four session fields, because its invalid days format
// as empty.
void ClearCurrentPeriod() { MakeCurrent({}); }

bool MakeLatestPeriodCurrent()
{
    const std::optional<Period> latest = LatestPeriod();
    MakeCurrent(latest.value_or(Period {}));
    return latest.has_value();
}

void RefreshCurrentPeriod()
{
    // With no current period there is nothing to look up.
    const QString folder = session().CurrentPeriodFolder;
    if (folder.isEmpty())
        return;
    Table periods("KIKAN.DBF");
    // The folder identifies the period, since its name and days may have been edited. When no
    // record matches, the session is left as it was.
    periods.setFilter(FilterText::allOf({FilterText::equals("フォルダ名", folder)}));
    if (!periods.isEmpty())
        MakeCurrent(PeriodAt(periods));
}

QString CurrentAccountsFile()
{
    const QString folder = session().CurrentPeriodFolder;
    if (folder.isEmpty())
        throw DbError(NoPeriodText());
    return periodFolder(folder) + "\\" + "Kamoku.DBF";
}

QString CurrentAccountsPath() { return TablePath::dataFolder() + "\\" + CurrentAccountsFile(); }

// Every part is zero-padded (four-digit year, then two digits each for month, day, hour, minute
// and second), so the name always has 14 digits.
QString PeriodFolderName(const QDateTime& at) { return at.toString("yyyyMMddhhmmss"); }

void RegisterPeriod(Table& periods, const PeriodEntry& entry, const std::optional<Period>& carriedFrom)
{
    store(periods, "会計領域名", entry.name);
    store(periods, "会計期首日", entry.startText);
    store(periods, "会計期末日", entry.endText);
    store(periods, "期首－期末", entry.startText + " - " + entry.endText);
    store(periods, "更新日", QDate::currentDate());

    const QDir data(TablePath::dataFolder());
    // A carry-forward copies from the source period's resolved folder; a new period copies the
    // template in the data folder.
    const QString chartFolder = carriedFrom ? TablePath::resolve(periodFolder(carriedFrom->folder)) : data.path();
    // The folder is made only after every value was stored, so a refused value leaves no folder
    // behind.
    const QString folder = makePeriodFolder(data);
    try {
        for (const char* file : {"KAMOKU.DBF", "KAMOKU.MDX"})
            copyChartFile(chartFolder, file, data.filePath(folder));
        if (carriedFrom) {
            // Opened relative to the data folder, in the new folder where the chart was just
            // copied.
            Table accounts(folder + "\\" + "Kamoku.DBF");
            CarryForwardBalances(accounts);
        }
        // The folder is stored and the record posted last, so a failure before this point leaves
        // no record pointing at the new folder.
        store(periods, "フォルダ名", folder);
        periods.post();
    } catch (...) {
        // No period may point at a folder without its chart of accounts; a record that was
        // stored (only its index failed) keeps its folder.
        if (periods.state() != RecordView::State::Browse)
            QDir(data.filePath(folder)).removeRecursively();
        throw;
    }
}

void CarryForwardBalances(Table& accounts)
{
    // The whole pass over the accounts runs inside withIndexesDeferred.
    withIndexesDeferred([&] {
        for (accounts.first(); !accounts.eof(); accounts.next()) {
            accounts.edit();
            accounts.field("期首残高").setValue(accounts.field("残高").value());
            for (const char* zero : {"入金合計", "出金合計", "予算額"})
                accounts.field(zero).setValue(0);
            // Example: account 120 with 残高 3000 opens with both balances at 0, while account 5
            // with 残高 3000 opens with 期首残高 3000.
            if (accounts.field("科目番号").asInteger() > 99) {
                accounts.field("期首残高").setValue(0);
                accounts.field("残高").setValue(0);
            }
            accounts.post();
        }
    });
}

void DeletePeriod(Table& periods)
{
    // Read before the record is deleted, because afterwards the current record is another period.
    const Period period = PeriodAt(periods);
    periods.deleteRecord();
    if (!period.start.isValid() || !period.end.isValid())
        return; // no day lies within a period that lacks one of its days
    // Entries are compared by date in stored order: one pass, however large the journal.
    Table journal("SHIWAKE.DBF");
    withIndexesDeferred([&] {
        journal.first();
        while (!journal.eof()) {
            const QDate day = journal.field("出納日").asDate();
            // Both ends are inclusive, and entries with no valid day are kept. The cursor is moved
            // explicitly only for kept entries; after a deletion the loop reads the current record
            // again.
            if (day.isValid() && day >= period.start && day <= period.end)
                journal.deleteRecord();
            else
                journal.next();
        }
    });
}

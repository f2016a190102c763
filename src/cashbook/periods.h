#pragma once
#include <QDate>
#include <QString>
#include <optional>

class QDateTime;
class RecordView;
class Table;

// An accounting period of KIKAN.DBF.
struct Period {
    QString name;
    QDate start;
    QDate end;
    QString folder;   // the period folder, one name below the data folder
};

// A period's day as the period values and filters write it: yyyy/mm/dd; empty for no day.
QString PeriodDateText(const QDate& date);

// The current period's first and last day (CurrentPeriodStart, CurrentPeriodEnd); invalid when
// no period is current.
QDate CurrentPeriodFirstDay();
QDate CurrentPeriodLastDay();

// What the cash book says when it needs a period and none is set.
QString NoPeriodText();

// The period of the current record of KIKAN.DBF.
Period PeriodAt(RecordView& periods);

// The period with the greatest 会計期首日 (of equal ones the last made); none when KIKAN.DBF
// holds no period.
std::optional<Period> LatestPeriod();

// The current period: CurrentPeriodName, CurrentPeriodStart and CurrentPeriodEnd (yyyy/mm/dd)
// and CurrentPeriodFolder.
void MakeCurrent(const Period& period);
void ClearCurrentPeriod();

// The latest period made current; false (and no period current) when none is left.
bool MakeLatestPeriodCurrent();

// After the periods were edited: the current period's name and days as they now stand.
void RefreshCurrentPeriod();

// The current period's chart of accounts: relative to the data folder, as the account screens
// open it, and as the full path the reports' statements name. Throws DbError when no period is
// current or its folder name is not one plain name.
QString CurrentAccountsFile();
QString CurrentAccountsPath();

// The name of a period folder made at that moment: yyyyMMddhhmmss, always 14 digits.
QString PeriodFolderName(const QDateTime& at);

// What the period entry screens take: the name and the two date boxes as they read.
struct PeriodEntry {
    QString name;
    QString startText;
    QString endText;
};

// Registers the period typed into the record appended to periods. Its values are stored into
// the record first, so a date that is no date is refused (DbError) before anything is made.
// Then a new owner-only period folder named by the time (the next second's name when a period
// made in this second has taken it) receives the chart of accounts: the data folder's template,
// or carriedFrom's chart with its balances carried forward. The record is posted last; when
// anything fails the new folder is removed, nothing is posted and DbError names what failed.
void RegisterPeriod(Table& periods, const PeriodEntry& entry, const std::optional<Period>& carriedFrom = {});

// The carry-forward on a period's new chart: every account opens with its closing balance and
// no receipts, payments or budget; accounts above 99 (loans, income, expenditure, budget
// lines) open at 0.
void CarryForwardBalances(Table& accounts);

// Deletes the current period of KIKAN.DBF and every journal entry dated within it, of every
// account (also those that belong to an overlapping period too). Its folder stays on disk.
void DeletePeriod(Table& periods);

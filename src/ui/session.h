#pragma once
#include <QDate>
#include <QString>

// The modes an opener sets before a record screen opens, numbered as the screens have always
// numbered them: the hundreds digit the record kind, the tens digit 1 add, 2 edit, 3 delete,
// further values the special openers.
namespace Mode {
enum class Household { New = 110, Edit = 120, Delete = 130, LookUp = 140, CategoryLists = 150 };
enum class Deceased { Add = 210, Edit = 220, Delete = 230 };
enum class Living { Add = 310, Edit = 320, Delete = 330, Transfer = 340 };
enum class Memorial { Add = 410, Edit = 420, Delete = 430 };
// The tens of a visit's (5xx) or payment's (6xx) mode: opened from the household screen, or
// from the ledger of all households.
enum class Ledger { Add = 10, Edit = 20, Delete = 30, AddFromLedger = 50, EditFromLedger = 60, DeleteFromLedger = 70 };
} // namespace Mode

// The values screens hand to each other besides the tables. One instance for the process.
struct Session {
    QString DataFolder;

    Mode::Household HouseholdMode {};
    Mode::Deceased DeceasedMode {};
    Mode::Living LivingMode {};
    Mode::Memorial MemorialMode {};
    Mode::Ledger VisitMode {};
    Mode::Ledger ContributionMode {};
    qint64 CurrentPersonNo = 0;
    qint64 CurrentRecordNo = 0;
    qint64 CurrentRecordHouseholdNo = 0;

    // Household chooser and look-ups
    qint64 CurrentHouseholdNo = 0;
    QString ChosenHeadName;
    bool ChooserCancelled = false;
    int ListSortOrder = 0;

    // Date picker: the text and date of the last confirmation
    QString PickedText;
    QDate PickedDate;

    // Address picker
    QString PickedPrefecture;
    QString PickedCity;
    QString PickedTown;
    QString PickedAddress;
    QString LastPrefecture;

    // Current accounting period
    QString CurrentPeriodName;
    QString CurrentPeriodStart;
    QString CurrentPeriodEnd;
    QString CurrentPeriodFolder;

    // Anniversary screen → scroll
    QDate ScrollPeriodStart;
    QString ScrollMonthLabel;

    static Session& instance();
    static void reset(); // tests start from a fresh session
};

inline Session& session() { return Session::instance(); }

#pragma once
#include <QDate>
#include <QString>

// The values screens hand to each other besides the tables. One instance for the process.
struct Session {
    QString DataFolder;

    // Mode codes set by an opener before a record screen opens: hundreds digit the record
    // kind, tens digit 1 add, 2 edit, 3 delete, further values the special openers.
    int HouseholdMode = 0;
    int DeceasedMode = 0;
    int LivingMode = 0;
    int MemorialMode = 0;
    int VisitMode = 0;
    int ContributionMode = 0;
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

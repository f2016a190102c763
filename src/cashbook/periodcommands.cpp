/*
 * Runs each period screen and turns what it reports into a PeriodChange for the journal. A posted
 * or deleted period makes the latest period current through latestIfDone.
 */
#include "periodcommands.h"

#include "kikanentryform.h"
#include "kikanopenform.h"
#include "messages.h"
#include "periods.h"
#include "screens.h"

namespace {

bool periodsExist() { return !Table("KIKAN.DBF").isEmpty(); }

// A screen that made nothing leaves the session as it was; otherwise the result is NoPeriod when
// LatestPeriod finds none.
PeriodChange latestIfDone(bool done)
{
    if (!done)
        return PeriodChange::None;
    return MakeLatestPeriodCurrent() ? PeriodChange::Current : PeriodChange::NoPeriod;
}

} // namespace

bool EnterCashBook()
{
    if (periodsExist())
        return true;
    bool registered = false;
    Screens::open<TKikanRegiForm>(registered);
    return registered;
}

PeriodChange NewPeriodCommand()
{
    bool registered = false;
    Screens::open<TKikanRegiForm>(registered);
    return latestIfDone(registered);
}

PeriodChange OpenPeriodCommand()
{
    PeriodOpenOutcome outcome;
    // When open reports false, the outcome is ignored and nothing changes.
    if (!Screens::open<TKikanOpenForm>(outcome))
        return PeriodChange::None;
    PeriodChange change = outcome.opened ? PeriodChange::Current : PeriodChange::None;
    if (outcome.edited) {
        RefreshCurrentPeriod();
        change = PeriodChange::Current;
    }
    // Checked last, so a deletion overrides an open or an edit: the latest remaining period
    // becomes current, or NoPeriod results.
    if (outcome.deleted)
        change = latestIfDone(true);
    return change;
}

PeriodChange CarryForwardCommand()
{
    if (!periodsExist()) {
        Messages::confirm(NoPeriodText());
        return PeriodChange::None;
    }
    bool carriedForward = false;
    Screens::open<TKikanNextForm>(carriedForward);
    return latestIfDone(carriedForward);
}

/*
 * Sends a ledger kind to its record screen, storing the mode in the session first, because a
 * screen such as TOmairiForm reads its mode there while it is being built.
 */
#include "ledgerkind.h"

#include "futankinform.h"
#include "omairiform.h"
#include "screens.h"

void openLedgerRecord(LedgerKind kind, Mode::Ledger mode, QWidget* parent)
{
    switch (kind) {
    case LedgerKind::Visits:
        session().VisitMode = mode;
        Screens::open<TOmairiForm>(parent);
        break;
    case LedgerKind::Contributions:
        session().ContributionMode = mode;
        Screens::open<TFutankinForm>(parent);
        break;
    }
}

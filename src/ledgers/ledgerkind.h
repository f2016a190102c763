#pragma once
#include "session.h"

class QWidget;

// The two ledgers: visits (お参り台帳, OMAIRI.dbf) and payments (負担金台帳, FUTANKIN.dbf).
enum class LedgerKind { Visits, Contributions };

// Opens the kind's record screen in mode, set first as its Session mode (VisitMode or
// ContributionMode).
void openLedgerRecord(LedgerKind kind, Mode::Ledger mode, QWidget* parent);

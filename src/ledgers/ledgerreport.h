#pragma once
#include "ledgerrange.h"
#include "reportpage.h"

#include <QDate>

class RecordView;
struct Terms;

// The visit ledger (TRepOmairi1Form): every row of rows in its filter and order, one block
// each, under the range as its condition; A4 portrait.
ReportDocument PrintVisitLedger(RecordView& rows, const LedgerRange& range, const Terms& terms,
                                const QDate& printDate = QDate::currentDate());

// The contribution ledger (TRepFutankin1Form), the same over payments; amounts in yen, no totals.
ReportDocument PrintContributionLedger(RecordView& rows, const LedgerRange& range, const Terms& terms,
                                       const QDate& printDate = QDate::currentDate());

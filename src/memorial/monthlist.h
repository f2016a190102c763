#pragma once
#include "anniversaries.h"
#include "reportpage.h"
#include "terms.h"

#include <QDate>

class RecordView;

// The heading of the month list: era year of the period's start, the month label, 年回忌表.
QString MonthListTitle(const AnniversaryPeriod& period);

// The month list (TRepNenkai3Form): every row of the anniversary table in its current filter
// and order, one band each, on A4 in horizontal writing.
ReportDocument PrintMonthList(RecordView& rows, const AnniversaryPeriod& period, const Terms& terms,
                              const QDate& printDate = QDate::currentDate());

#pragma once
#include <QString>

// The household's memorial services with their members' names, ordered by the era text of
// the service date; the household screen's memorial tab and the memorial-service sheet filter
// it to one household with HouseholdRecordsFilter.
extern const char* const MemorialServicesSql;

// The records of one household: "((檀家番号=N))".
QString HouseholdRecordsFilter(qint64 household);
// The deceased members of one household (those with a death date in era text).
QString HouseholdMembersFilter(qint64 household);

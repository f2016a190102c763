#pragma once
#include <QtGlobal>

// Numbers for new households and members. A deleted household or member leaves its records
// behind (members, services, visits, contributions), so a new number also passes every number
// those records still carry: otherwise a stranger would inherit them.
qint64 nextHouseholdNumber();
qint64 nextPersonNumber();

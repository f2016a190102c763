#pragma once
#include <QString>

class RecordView;
class Table;

// Every member of every household joined to it, in reading order of the households and, within
// a household, most recent death first (members without a date of death last).
const QString& PerpetualMembersSql();

inline constexpr int perpetualCardMembers = 6;

// One Eitaikyohagakitemp record per run of members of one household: the head's name and the
// 戒名 and 俗名 of the run's first six members; the run's further members are left out.
// Returns the records appended.
int FillEitaikyoHagakiTemp(RecordView& members, Table& cards);

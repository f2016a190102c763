#pragma once
#include <QString>

// The temple's wording, from the single records of YOUGO.dbf and YOUGO2.DBF.
// A caption inserts a term as it is stored (an empty term leaves the literal parts joined);
// a choice between two fixed texts compares it with the first word of its pair.
struct Terms {
    QString S檀家;
    QString S戒名;
    QString S年忌法要;
    QString S過去帳;
    QString S檀信徒;
    QString S入檀年月日;
    QString S年忌;
    QString S享年;
    QString S歿日;
    bool 初期設定済 = false;

    // Re-reads both tables, so terms saved a moment ago are seen.
    static Terms read();

    // ifFirst when term is firstWord; any other value counts as the second word.
    static QString choose(const QString& term, const QString& firstWord, const QString& ifFirst, const QString& otherwise)
    {
        return term == firstWord ? ifFirst : otherwise;
    }
};

#pragma once
#include <QRandomGenerator>
#include <QString>

// Made-up names and readings for the generated registers of the benchmarks.
inline const QString benchKana = "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝｶﾞｻﾞ";
inline const QString benchKanji = "山田佐藤鈴木高橋田中渡辺伊藤中村小林加藤吉松井上木村林清水斎森池";

inline QString pick(QRandomGenerator& rng, const QString& from, int length)
{
    QString s;
    for (int i = 0; i < length; ++i)
        s += from[int(rng.bounded(quint32(from.size())))];
    return s;
}

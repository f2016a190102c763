#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

// An age of 0 to 999 in kanji followed by 歳 (百五歳, 九十九歳; 0 gives 歳 alone); empty
// outside that range.
QString KanjiAge(qint64 n);

// An age as the anniversary documents print it: 零歳 for 0, nothing for 999 (the age is not
// known), for an empty age or for one outside 0-999.
QString NoticeAge(const QVariant& age);

// The era year of a period's first day, a space and the month label (" 五月", or " " for the
// whole year): the heading of the month list and of the scroll.
QString PeriodHeading(const QDate& start, const QString& monthLabel);

// The whole number typed in a box; throws DbError "'text' は整数ではありません" otherwise.
int IntegerOf(const QString& text);

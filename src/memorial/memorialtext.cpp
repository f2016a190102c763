/*
 * Turns ages, period headings and typed numbers into the text the anniversary documents use.
 * KanjiAge writes the hundreds and the rest separately: 105 gives KanjiHundreds(105) followed by
 * AgeToKanji of "5歳". NoticeAge handles null, 0 and 999 before calling it.
 */
#include "memorialtext.h"

#include "dberror.h"
#include "era.h"
#include "kanjitext.h"

QString KanjiAge(qint64 n)
{
    if (n < 0 || n > 999)
        return {};
    return KanjiHundreds(int(n)) + AgeToKanji(QString::number(n % 100) + "歳");
}

QString NoticeAge(const QVariant& age)
{
    if (age.isNull())
        return {};
    const qint64 n = age.toLongLong();
    if (n == 0)
        return "零歳";
    return n == 999 ? QString() : KanjiAge(n);
}

QString PeriodHeading(const QDate& start, const QString& monthLabel)
{
    return DateToKanji(FormatEraYear(start)) + " " + monthLabel;
}

int IntegerOf(const QString& text)
{
    bool whole = false;
    const int n = text.toInt(&whole);
    if (!whole)
        throw DbError(QString("'%1' は整数ではありません").arg(text));
    return n;
}

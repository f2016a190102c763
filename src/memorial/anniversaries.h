#pragma once
#include <QDate>
#include <QString>
#include <QVector>

class RecordView;
class Table;

// The fifteen memorial anniversaries, in processing order; name is also the NenkaiSentaku field.
struct AnniversaryKind {
    QString name;      // 一周忌 …
    QString caption;   // "一 周 忌" …
    int offset;        // years after the year of death
};
const QVector<AnniversaryKind>& anniversaryKinds();

// The day of death in the given year; 29 February falls on the 28th in a common year.
QDate AnniversaryDate(const QDate& death, int year);

// Who the anniversary concerns: the chief mourner's relation, or the household's head.
enum class Relation { Person, Household };

// Appends to target one row per chosen anniversary (flags in anniversaryKinds() order) per
// source record, anniversary by anniversary, sources in their order. Returns the rows added.
int CollectAnniversaries(RecordView& sources, int year, Relation relation, const QVector<bool>& chosen, Table& target);

// The sources of the anniversaries: every member with a death date joined to its household,
// in the text order of 命日和暦, and the filter that keeps the deceased of all households
// (HouseholdMembersFilter keeps those of one).
const QString& AnniversarySourceSql();
QString DeceasedMembersFilter();

// The period of a month choice (1-12, or 0 for the whole year) of year.
struct AnniversaryPeriod {
    QString startText;   // 2023/04/01
    QString endText;
    QString filter;      // over 指定年命日
    QString monthLabel;  // " 四月", or " " for the whole year
    QDate start;
};
AnniversaryPeriod PeriodOf(int year, int month);

// The eight seven-day memorial days after a death (the day of death is day 1).
struct MemorialDay {
    QString name;   // 初七日 …
    int day;        // 7, 14, … 49, 100
};
const QVector<MemorialDay>& memorialDays();
QDate MemorialDate(const QDate& death, const MemorialDay& day, bool eve);

/*
 * Memorial anniversaries and seven-day memorial days, the dates they fall on, and the rows an
 * anniversary list is built from. CollectAnniversaries runs collectInto inside
 * withIndexesDeferred. collectInto reads each source's Western death date, sorts the source under
 * the chosen anniversary its year gives, and appends one target row per match, filling 指定年命日 with
 * that year's anniversary date. PeriodOf then builds a filter over 指定年命日 for one month or the
 * whole year. AnniversarySourceSql and DeceasedMembersFilter supply the joined source rows and the
 * filter for the deceased of all households.
 */
#include "anniversaries.h"

#include "filtertext.h"
#include "mdx.h"
#include "table.h"

namespace {
int collectInto(RecordView& sources, int year, Relation relation, const QVector<bool>& chosen, Table& target);
} // namespace

const QVector<AnniversaryKind>& anniversaryKinds()
{
    // Offsets count years after the year of death, so a death in 2021 reaches 三回忌 (offset 2) in
    // 2023. collectInto sizes its lookup from the last entry, so the largest offset must stay
    // last.
    static const QVector<AnniversaryKind> kinds {
        {"一周忌", "一 周 忌", 1},       {"三回忌", "三 回 忌", 2},       {"七回忌", "七 回 忌", 6},
        {"十三回忌", "十三回忌", 12},    {"十七回忌", "十七回忌", 16},    {"二十三回忌", "二十三回忌", 22},
        {"二十五回忌", "二十五回忌", 24}, {"二十七回忌", "二十七回忌", 26}, {"三十三回忌", "三十三回忌", 32},
        {"三十七回忌", "三十七回忌", 36}, {"四十三回忌", "四十三回忌", 42}, {"四十七回忌", "四十七回忌", 46},
        {"五十回忌", "五十回忌", 49},    {"百回忌", "百 回 忌", 99},      {"百五十回忌", "百五十回忌", 149}};
    return kinds;
}

QDate AnniversaryDate(const QDate& death, int year)
{
    // QDate(year, 2, 29) is invalid in a common year, so the 28th takes its place.
    if (death.month() == 2 && death.day() == 29 && !QDate::isLeapYear(year))
        return QDate(year, 2, 28);
    return QDate(year, death.month(), death.day());
}

int CollectAnniversaries(RecordView& sources, int year, Relation relation, const QVector<bool>& chosen, Table& target)
{
    int added = 0;
    // The lambda returns nothing, so the count goes out through the captured variable.
    withIndexesDeferred([&] { added = collectInto(sources, year, relation, chosen, target); });
    return added;
}

namespace {
int collectInto(RecordView& sources, int year, Relation relation, const QVector<bool>& chosen, Table& target)
{
    // One pass over the sources sorts each into the anniversary its year of death gives. The
    // year is compared as text with the decimal year of each anniversary, so a year of death
    // written with fewer than four digits matches none.
    const QVector<AnniversaryKind>& kinds = anniversaryKinds();
    // kindAt maps an offset (0 to 149) to its index in kinds, or to -1 when that kind is not
    // chosen. Flags past the end of chosen count as not chosen.
    std::vector<int> kindAt(size_t(kinds.back().offset) + 1, -1);
    for (int k = 0; k < kinds.size() && k < chosen.size(); ++k)
        if (chosen[k])
            kindAt[size_t(kinds[k].offset)] = k;
    std::vector<std::vector<int>> found(size_t(kinds.size()));
    const Field death = sources.field("命日西暦"), era = sources.field("命日和暦");
    for (sources.first(); !sources.eof(); sources.next()) {
        const QDate died = death.asDate();
        // Example: year 2024 and a death in 2022 give offset 2, which matches 三回忌 only if it is
        // ticked. Offsets of 0 or less, or of 150 or more, never match. Sources with a null 命日和暦
        // are skipped even when their date is valid.
        const int offset = year - died.year();
        if (died.isValid() && died.year() >= 1000 && offset > 0 && offset < int(kindAt.size()) && kindAt[size_t(offset)] >= 0
            && !era.isNull())
            found[size_t(kindAt[size_t(offset)])].push_back(sources.position());
    }
    // Anniversary by anniversary, the sources in their order.
    std::vector<std::pair<int, int>> rows;
    // The rows follow kinds order first and source order within each kind, which is the order in
    // which they are appended.
    for (size_t k = 0; k < found.size(); ++k)
        for (const int position : found[k])
            rows.push_back({int(k), position});

    // 戸主氏名 is copied only when the target has it, but the Household relation below reads the
    // source's 戸主氏名 either way.
    const bool withHead = target.hasField("戸主氏名");
    std::vector<std::pair<Field, Field>> copied;
    for (const char* name : {"戒名", "俗名", "享年", "命日西暦", "命日和暦"})
        copied.push_back({target.field(name), sources.field(name)});
    if (withHead)
        copied.push_back({target.field("戸主氏名"), sources.field("戸主氏名")});
    Field kindName = target.field("年回名"), related = target.field("関係者"), date = target.field("指定年命日");
    target.appendRecords(int(rows.size()), [&](int i) {
        const auto [k, position] = rows[size_t(i)];
        // The source is moved to the saved position first, so that every copied field and lookup
        // in this callback reads that record.
        sources.moveTo(position);
        for (auto& [to, from] : copied)
            to.setValue(from);
        kindName.setAsString(kinds[k].name);
        if (relation == Relation::Household) {
            related.setValue(sources.field("戸主氏名"));
        } else {
            const QString mourner = sources.field("喪主名").asString();
            const QString tie = sources.field("続柄").asString();
            related.setAsString(!mourner.isEmpty() && !tie.isEmpty() ? mourner + "さんの" + tie : QString());
        }
        // This is the date PeriodOf's filter selects on.
        date.setValue(AnniversaryDate(death.asDate(), year));
    });
    return int(rows.size());
}
} // namespace

const QString& AnniversarySourceSql()
{
    // The join supplies each member's household head, matched on 檀家番号. The order is by the text of
    // 命日和暦, not by date.
    static const QString sql = "SELECT K.\"檀家番号\", K.\"戒名\",   K.\"俗名\", K.\"享年\", K.\"命日西暦\",\n"
                               "       K.\"命日和暦\", K.\"喪主名\", K.\"続柄\", D.\"戸主氏名\"\n"
                               "FROM \"Kakocho.dbf\" K, \"Dansetai.dbf\" D\n"
                               "WHERE (K.\"檀家番号\" = D.\"檀家番号\")\n"
                               "ORDER BY K.\"命日和暦\"";
    return sql;
}

QString DeceasedMembersFilter() { return FilterText::notNull("命日和暦").bracketed(); }

AnniversaryPeriod PeriodOf(int year, int month)
{
    static const QStringList labels {" 一月", " 二月", " 三月", " 四月", " 五月", " 六月", " 七月", " 八月", " 九月", " 十月", " 十一月", " 十二月"};
    // Zero-padded, for example year 2023 with month 4 and day 1 gives "2023/04/01".
    auto text = [year](int m, int d) { return QString("%1/%2/%3").arg(year).arg(m, 2, 10, QChar('0')).arg(d, 2, 10, QChar('0')); };
    AnniversaryPeriod p;
    bool inclusiveEnd = true;
    // Months 1 to 11 cover a half-open range that ends at the first of the next month, for example
    // 2023/04/01 up to but not including 2023/05/01. December ends inclusively on 12/31 because
    // there is no month 13. Any other value, 0 included, covers the whole year inclusively.
    if (month >= 1 && month <= 11) {
        p.startText = text(month, 1);
        p.endText = text(month + 1, 1);
        p.monthLabel = labels[month - 1];
        inclusiveEnd = false;
    } else if (month == 12) {
        p.startText = text(12, 1);
        p.endText = text(12, 31);
        p.monthLabel = labels[11];
    } else {
        p.startText = text(1, 1);
        p.endText = text(12, 31);
        p.monthLabel = " ";
    }
    // The text this list has always written, with two blanks after "and".
    const FilterText::Condition end = inclusiveEnd ? FilterText::atMost("指定年命日", p.endText)
                                                   : FilterText::below("指定年命日", p.endText);
    p.filter = FilterText::allOf({FilterText::atLeast("指定年命日", p.startText), end}, 2);
    // start is parsed back from the same text, so it is valid whenever year gives a valid date.
    p.start = QDate::fromString(p.startText, "yyyy/MM/dd");
    return p;
}

const QVector<MemorialDay>& memorialDays()
{
    // The day of death counts as day 1, so 初七日 (day 7) falls six days after it.
    static const QVector<MemorialDay> days {{"初七日", 7},  {"二七日", 14}, {"三七日", 21},   {"四七日", 28},
                                            {"五七日", 35}, {"六七日", 42}, {"四十九日", 49}, {"百ヶ日", 100}};
    return days;
}

// Example: a death on 1 March gives 初七日 on 7 March, or 6 March as its eve.
QDate MemorialDate(const QDate& death, const MemorialDay& day, bool eve) { return death.addDays(day.day - 1 - (eve ? 1 : 0)); }

#include "anniversaries.h"

#include "filtertext.h"
#include "mdx.h"
#include "table.h"

namespace {
int collectInto(RecordView& sources, int year, Relation relation, const QVector<bool>& chosen, Table& target);
} // namespace

const QVector<AnniversaryKind>& anniversaryKinds()
{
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
    if (death.month() == 2 && death.day() == 29 && !QDate::isLeapYear(year))
        return QDate(year, 2, 28);
    return QDate(year, death.month(), death.day());
}

int CollectAnniversaries(RecordView& sources, int year, Relation relation, const QVector<bool>& chosen, Table& target)
{
    int added = 0;
    withIndexesDeferred([&] { added = collectInto(sources, year, relation, chosen, target); });
    return added;
}

namespace {
int collectInto(RecordView& sources, int year, Relation relation, const QVector<bool>& chosen, Table& target)
{
    // Each source's year of death is read once: the year written with four digits, compared
    // as text with the decimal year of each anniversary.
    struct Dated {
        int position;
        QString yearText;
        QDate death;
    };
    std::vector<Dated> dated;
    for (sources.first(); !sources.eof(); sources.next()) {
        const QDate death = sources.field("命日西暦").asDate();
        if (death.isValid() && !sources.field("命日和暦").isNull())
            dated.push_back({sources.position(), QString("%1").arg(death.year(), 4, 10, QChar('0')), death});
    }
    const bool withHead = target.hasField("戸主氏名");
    int added = 0;
    for (int k = 0; k < anniversaryKinds().size(); ++k) {
        if (k >= chosen.size() || !chosen[k])
            continue;
        const AnniversaryKind& kind = anniversaryKinds()[k];
        const QString wanted = QString::number(year - kind.offset);
        for (const Dated& source : dated) {
            if (source.yearText != wanted)
                continue;
            sources.moveTo(source.position);
            QString related;
            if (relation == Relation::Household) {
                related = sources.field("戸主氏名").asString();
            } else {
                const QString mourner = sources.field("喪主名").asString();
                const QString tie = sources.field("続柄").asString();
                if (!mourner.isEmpty() && !tie.isEmpty())
                    related = mourner + "さんの" + tie;
            }
            target.append();
            for (const char* name : {"戒名", "俗名", "享年", "命日西暦", "命日和暦"})
                target.field(name).setValue(sources.field(name).value());
            if (withHead)
                target.field("戸主氏名").setValue(sources.field("戸主氏名").value());
            target.field("年回名").setAsString(kind.name);
            target.field("関係者").setAsString(related);
            target.field("指定年命日").setValue(AnniversaryDate(source.death, year));
            target.post();
            ++added;
        }
    }
    return added;
}
} // namespace

const QString& AnniversarySourceSql()
{
    static const QString sql = "SELECT K.\"檀家番号\", K.\"戒名\",   K.\"俗名\", K.\"享年\", K.\"命日西暦\",\n"
                               "       K.\"命日和暦\", K.\"喪主名\", K.\"続柄\", D.\"戸主氏名\"\n"
                               "FROM \"Kakocho.dbf\" K, \"Dansetai.dbf\" D\n"
                               "WHERE (K.\"檀家番号\" = D.\"檀家番号\")\n"
                               "ORDER BY K.\"命日和暦\"";
    return sql;
}

QString DeceasedMembersFilter() { return FilterText::notNull("命日和暦").bracketed(); }

QString HouseholdMembersFilter(qint64 householdNo)
{
    return FilterText::allOf({FilterText::equals("檀家番号", householdNo), FilterText::notNull("命日和暦")});
}

AnniversaryPeriod PeriodOf(int year, int month)
{
    static const QStringList labels {" 一月", " 二月", " 三月", " 四月", " 五月", " 六月", " 七月", " 八月", " 九月", " 十月", " 十一月", " 十二月"};
    auto text = [year](int m, int d) { return QString("%1/%2/%3").arg(year).arg(m, 2, 10, QChar('0')).arg(d, 2, 10, QChar('0')); };
    AnniversaryPeriod p;
    bool inclusiveEnd = true;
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
    p.start = QDate::fromString(p.startText, "yyyy/MM/dd");
    return p;
}

const QVector<MemorialDay>& memorialDays()
{
    static const QVector<MemorialDay> days {{"初七日", 7},  {"二七日", 14}, {"三七日", 21},   {"四七日", 28},
                                            {"五七日", 35}, {"六七日", 42}, {"四十九日", 49}, {"百ヶ日", 100}};
    return days;
}

QDate MemorialDate(const QDate& death, const MemorialDay& day, bool eve) { return death.addDays(day.day - 1 - (eve ? 1 : 0)); }

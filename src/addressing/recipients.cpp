#include "recipients.h"

#include "dberror.h"
#include "filter.h"
#include "table.h"

#include <QStringList>

namespace {

// One condition stands alone in its parentheses; several are each parenthesised and joined
// with "and" inside one more pair.
QString allOf(const QStringList& conditions)
{
    if (conditions.size() == 1)
        return "(" + conditions.first() + ")";
    return "((" + conditions.join(") and (") + "))";
}

QString flagCondition(bool flagged) { return flagged ? "印刷区分=True" : "印刷区分=False"; }

} // namespace

QString RecipientFilter(bool flagged, OfficeChoice office, const QString& region, const QString& category)
{
    QStringList conditions {flagCondition(flagged)};
    if (office == OfficeChoice::OfficersOnly)
        conditions << "役名<>Null";
    else if (office == OfficeChoice::NonOfficers)
        conditions << "役名=Null";
    if (!region.isEmpty())
        conditions << "地域名=" + quotedStr(region);
    if (!category.isEmpty())
        conditions << "檀信徒区分名=" + quotedStr(category);
    return allOf(conditions);
}

QString NoticeCategoryFilter(bool flagged, int category)
{
    return allOf({flagCondition(flagged), QString("案内区分番号%1=True").arg(category)});
}

const QString& NoticeCategorySql()
{
    static const QString sql = QStringList {
        R"(SELECT D."檀家番号"  ,  D."戸主氏名",    D."ﾌﾘｶﾞﾅ"  , D."郵便番号",)",
        R"(       D."住所1"     ,  D."住所2"   ,    D."住所3",)",
        R"(       D."地域名"    ,  D."ＴＥＬ"  ,    D."ＦＡＸ",)",
        R"(       D."役名"      ,  D."檀信徒区分名"   , D."入檀年月日和暦",)",
        R"(       D."墓地名"    ,  D."備考"    ,    D."印刷区分",)",
        R"(       A."案内区分番号1", A."案内区分番号2", A."案内区分番号3",)",
        R"(       A."案内区分番号4", A."案内区分番号5", A."案内区分番号6",)",
        R"(       A."案内区分番号7")",
        R"(FROM "Dansetai.dbf" D, "Annaikubun.dbf" A)",
        R"(WHERE (D."檀家番号" = A."檀家番号"))",
        R"(ORDER BY D."ﾌﾘｶﾞﾅ")"}.join('\n');
    return sql;
}

QString PostalDigits(const QString& storedCode)
{
    QString digits = storedCode;
    if (digits.size() > 3 && digits[3] == u'-')
        digits.remove(3, 1);
    return digits.trimmed();
}

void FillHagakiTemp(RecordView& source, Table& hagakiTemp)
{
    const int at = source.position();
    for (source.first(); !source.eof(); source.next()) {
        hagakiTemp.append();
        hagakiTemp.field("戸主氏名").setValue(source.field("戸主氏名").value());
        const QString postal = PostalDigits(source.field("郵便番号").asString());
        hagakiTemp.field("郵便番号").setAsString(postal.isEmpty() ? QStringLiteral(" ") : postal);
        for (const char* line : {"住所1", "住所2", "住所3"})
            hagakiTemp.field(line).setValue(source.field(line).value());
        hagakiTemp.post();
    }
    source.moveTo(at);
}

void SetPrintFlag(qint64 household, bool flag)
{
    Table households("DANSETAI.dbf");
    households.setFilter("((檀家番号=" + QString::number(household) + "))");
    if (households.isEmpty())
        throw DbError(QString("%1 番の世帯が見つかりません。").arg(household));
    households.first();
    households.edit();
    households.field("印刷区分").setValue(flag);
    households.post();
}

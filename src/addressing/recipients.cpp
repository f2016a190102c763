/*
 * Builds the filter texts and the joined SQL that choose which households address printing covers.
 * It also turns stored postal codes into bare digits, copies the chosen households into HagakiTemp
 * and sets one household's print flag. Both filter builders start from the print-flag condition
 * and hand their list to alone, so the caller always gets one parenthesised expression.
 * FillHagakiTemp walks the whole source and puts its current record back before returning.
 */
#include "recipients.h"

#include "dberror.h"
#include "filtertext.h"
#include "registerqueries.h"
#include "table.h"

#include <QStringList>

namespace {

// One condition stands alone in its parentheses, several are joined inside one more pair.
QString alone(const QList<FilterText::Condition>& conditions)
{
    return conditions.size() == 1 ? conditions.first().bracketed() : FilterText::allOf(conditions);
}

FilterText::Condition flagged(bool flag) { return FilterText::equals("印刷区分", FilterText::Value::logical(flag)); }

} // namespace

QString RecipientFilter(bool flag, OfficeChoice office, const QString& region, const QString& category)
{
    QList<FilterText::Condition> conditions {flagged(flag)};
    // OfficeChoice::All adds no condition, so the office column is not tested at all.
    if (office == OfficeChoice::OfficersOnly)
        conditions << FilterText::notNull("役名");
    else if (office == OfficeChoice::NonOfficers)
        conditions << FilterText::isNull("役名");
    // An empty region or category adds nothing; e.g. flag true, All and both texts empty leave
    // only the flag condition, which alone returns bracketed on its own.
    if (!region.isEmpty())
        conditions << FilterText::equals("地域名", region);
    if (!category.isEmpty())
        conditions << FilterText::equals("檀信徒区分名", category);
    return alone(conditions);
}

QString NoticeCategoryFilter(bool flag, int category)
{
    // The category number becomes part of the field name, so 3 tests 案内区分番号3 for True; no range
    // check is made here.
    return alone({flagged(flag), FilterText::equals(QString("案内区分番号%1").arg(category), FilterText::Value::logical(true))});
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
    // The statement is joined once, on first use, and the same string is returned on every later
    // call.
    return sql;
}

QString PostalDigits(const QString& storedCode)
{
    QString digits = storedCode;
    // Only a hyphen exactly at index 3 is dropped: "123-4567" gives "1234567", and "1234567"
    // passes through unchanged.
    if (digits.size() > 3 && digits[3] == u'-')
        digits.remove(3, 1);
    return digits.trimmed();
}

void FillHagakiTemp(RecordView& source, Table& hagakiTemp)
{
    // The position is saved because the loop below moves the source from first to eof.
    const int at = source.position();
    for (source.first(); !source.eof(); source.next()) {
        hagakiTemp.append();
        hagakiTemp.field("戸主氏名").setValue(source.field("戸主氏名").value());
        const QString postal = PostalDigits(source.field("郵便番号").asString());
        // An empty code is written as a single blank rather than left empty.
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
    households.setFilter(HouseholdRecordsFilter(household));
    // A number with no matching record throws DbError with the number in its text; when several
    // records match, only the first is edited.
    if (households.isEmpty())
        throw DbError(QString("%1 番の世帯が見つかりません。").arg(household));
    households.first();
    households.edit();
    households.field("印刷区分").setValue(flag);
    households.post();
}

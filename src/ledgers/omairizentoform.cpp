/*
 * Sets up the visit ledger over all households: four orders over one join of visits and
 * households, three list ranges after the base's two, eight grid columns, and the visit report for
 * printing.
 */
#include "omairizentoform.h"

#include "filtertext.h"
#include "ledgerchoices.h"
#include "ledgerreport.h"

#include <QComboBox>

namespace {

// The values index orders(), so they must keep its order.
enum Order { Registration, Month, Household, Kind };

// Every order appends its ORDER BY to this join, which keeps only visits whose household exists.
const QString visitStatement = "SELECT O.\"管理番号\", O.\"檀家番号\", D.\"戸主氏名\", O.\"参月\", O.\"参日\",\n"
                       "O.\"お参り名\", O.\"担当者\"  , O.\"備考\"    , D.\"ﾌﾘｶﾞﾅ\"\n"
                       "FROM \"Omairi.dbf\" O, \"Dansetai.dbf\" D\n"
                       "WHERE (O.\"檀家番号\" = D.\"檀家番号\")\n";

} // namespace

const QList<LedgerOrder>& TOmairiZentoForm::orders()
{
    // A static local, built on the first call and shared by every later one.
    static const QList<LedgerOrder> all {
        {"登 録 順", visitStatement + "ORDER BY O.\"管理番号\""},
        {"参り月順", visitStatement + "ORDER BY O.\"参月\", O.\"参日\", D.\"ﾌﾘｶﾞﾅ\""},
        {"戸主名順", visitStatement + "ORDER BY D.\"ﾌﾘｶﾞﾅ\", O.\"参月\", O.\"参日\""},
        {"お参り名順", visitStatement + "ORDER BY O.\"お参り名\", O.\"参月\", O.\"参日\""},
    };
    return all;
}

TOmairiZentoForm::TOmairiZentoForm(const QString& caption, QWidget* parent)
    : LedgerZentoForm(LedgerKind::Visits, caption, "お参り台帳", parent)
{
    // equals(field) makes the filter for a plain match on that field; 参 り 月 uses visitMonthFilter
    // instead, so every-month visits show too.
    const auto equals = [](const QString& field) {
        return [field](const QString& v) { return FilterText::equals(field, v).bracketed(); };
    };
    const QList<RangeOption> options {
        listRange("参 り 月", choiceBox("SANGETSU.dbf", "参月", false, 13), "　参り月を選択してください。　", Month,
                  visitMonthFilter),
        listRange("お参り名", choiceBox("MAIRIKUBUN.dbf", "お参り名", false), "　お参り名を選択してください。　", Kind,
                  equals("お参り名")),
        listRange("担 当 者", choiceBox("TANTOSHA.dbf", "担当者", false), "　担当者を選択してください。　", -1,
                  equals("担当者")),
    };
    const QString householdNo = terms_.S檀家 + "番号";
    // Opens in the month order; the 戸主氏名 range switches to the household order.
    start(orders(), Month, Household,
          {column("管理番号"), column("檀家番号", householdNo), column("戸主氏名", {}, {}, 140), column("参月", "参り月"),
           column("参日", "参り日"), column("お参り名", {}, {}, 120), column("担当者", {}, {}, 100), column("備考", {}, {}, 200)},
          options);
}

ReportDocument TOmairiZentoForm::report(RecordView& rows, const LedgerRange& range)
{
    // printDate takes its default, today.
    return PrintVisitLedger(rows, range, terms_);
}

/*
 * Builds the two counterparty lists as report documents and shows either one in a preview screen.
 * Each list reads AITESAKI.DBF afresh through its own Table, sets it to the index tag given at
 * construction, and walks it from first to last.
 */
#include "aitesakireports.h"

#include "listpage.h"
#include "reportpreview.h"
#include "screens.h"
#include "table.h"

using namespace ListPage;

// document() is called with its default argument, so the current date is the print date.
void CounterpartyReport::preview() const { Screens::open<ReportPreview>(document()); }

ReportDocument TRepAite1Form::document(const QDate& printDate) const
{
    const QString title = "一般相手先名簿";
    BandReport report = a4Report(printDate, 18, titleHeader(title, {twoPointRule}));
    Table rows("AITESAKI.DBF");
    rows.setIndex(order_);
    const auto text = [&rows](const QString& field) { return rows.field(field).asString(); };
    for (rows.first(); !rows.eof(); rows.next()) {
        const QList<Pair> left {{"相手先番号", text("相手先番号")}, {"相 手 先", text("相手先")},
                                {"フリガナ", text("ﾌﾘｶﾞﾅ")},       {"E-mail", text("Email")},
                                {"〒", text("郵便番号")},           {"住所１", text("住所1")},
                                {"住所２", text("住所2")},          {"住所３", text("住所3")}};
        const QList<Pair> right {{"ＴＥＬ", text("ＴＥＬ")}, {"ＦＡＸ", text("ＦＡＸ")},
                                 {"携帯電話", text("携帯電話")}, {"備　考", text("備考")}};
        // The card starts 1.5 down the band, the rule sits 1 below the card and the band ends 2.5
        // below it. For example, a card 10 high gives a rule at 12.5 and a band 14 high.
        const double bottom = 1.5 + cardHeight(left, right);
        Band band(bottom + 2.5);
        addCard(band, 1.5, standardColumns, left, right);
        addRule(band, bottom + 1);
        report.addDetail(band);
    }
    return report.finish(title);
}

ReportDocument TRepIppanDenwachoForm::document(const QDate& printDate) const
{
    Table rows("AITESAKI.DBF");
    rows.setIndex(order_);
    // Each triple names a slot, a group from 0 to 2 and a field. Group 0 carries the reading,
    // postal code, 住所1, TEL and FAX; group 1 the name, 住所2 and mobile; group 2 住所3.
    return telephoneBook("電　話　帳  (一 般)", rows,
                         {{phoneName, 0, "ﾌﾘｶﾞﾅ"}, {phonePostalCode, 0, "郵便番号"}, {phoneAddress, 0, "住所1"},
                          {phonePhone, 0, "ＴＥＬ"}, {phoneFax, 0, "ＦＡＸ"}, {phoneName, 1, "相手先"},
                          {phoneAddress, 1, "住所2"}, {phonePhone, 1, "携帯電話"}, {phoneAddress, 2, "住所3"}},
                         printDate);
}

/*
 * Lays out the visit and contribution ledgers as band reports. PrintLedger walks every row of the
 * view from first to last and turns each into a block of two captioned columns, with the
 * household's fields on the left and the ledger's own on the right. The two public functions
 * differ only in title, job name and right-hand entries. Yen entries are formatted as currency and
 * right-aligned in a narrower box.
 */
#include "ledgerreport.h"

#include "bandreport.h"
#include "datagrid.h"
#include "recordview.h"
#include "terms.h"

namespace {

// A caption and the field printed beside it.
struct Entry {
    QString caption;
    QString field;
    bool yen = false;
};

QString printed(RecordView& rows, const Entry& entry)
{
    Field field = rows.field(entry.field);
    // A null amount skips currency formatting and prints as asString() gives it.
    if (entry.yen && !field.isNull())
        return DatasetModel::formatNumber(field.asFloat(), "currency");
    return field.asString();
}

// Header with the printing date and title, the condition box once, then a block of two
// columns of captioned fields per row, each closed by a rule; the page number at the foot.
ReportDocument PrintLedger(const QString& title, const QString& jobName, RecordView& rows, const LedgerRange& range,
                           const QList<Entry>& left, const QList<Entry>& right, const QDate& printDate)
{
    BandReport report(Paper::A4Mm, QMarginsF(15, 10, 10, 10));
    report.setPrintDate(printDate);
    const ReportFont body {"ＭＳ ゴシック", 10};
    const double width = report.bodyWidthMm();
    report.setPageHeader(20, [&](Band& band, const PageContext& page) {
        // The date box is 40 wide and ends at the right edge of the body.
        band.addText({width - 40, 0, 40, 5}, page.printDateText(), body, Align::Right);
        band.addText({0, 6, width, 9}, title, {"ＭＳ Ｐゴシック", 18, true}, Align::Center);
    });
    report.setPageFooter(8, [&](Band& band, const PageContext& page) {
        band.addText({0, 2, width, 5}, QString::number(page.pageNumber), body, Align::Center);
    });

    Band condition(16);
    condition.addRect({0, 1, width, 11}, Pen {0.3});
    condition.addText({3, 4, 22, 5}, "検索条件", {"ＭＳ ゴシック", 10, true});
    condition.addText({28, 4, 30, 5}, range.name, body);
    // The range's name sits at 28 and its value at 60, running to 3 short of the right edge.
    condition.addText({60, 4, width - 63, 5}, range.value, body);
    report.addTitle(condition);

    const double line = 5.5;
    // The block height follows the longer column: with four entries on each side it is 5.5 × 4 + 3
    // = 25, and the rule sits at 24.
    const int lines = int(std::max(left.size(), right.size()));
    for (rows.first(); !rows.eof(); rows.next()) {
        Band block(line * lines + 3);
        const auto column = [&](const QList<Entry>& entries, double x) {
            for (int i = 0; i < entries.size(); ++i) {
                // Entry i starts at 1 + 5.5·i, giving 1, 6.5, 12 and 17.5 for four entries.
                const double y = 1 + line * i;
                block.addText({x, y, 22, 5}, entries[i].caption, body);
                // Amounts get a right-aligned box 35 wide so their digits line up; other values
                // get a left-aligned box 66 wide.
                if (entries[i].yen)
                    block.addText({x + 24, y, 35, 5}, printed(rows, entries[i]), body, Align::Right);
                else
                    block.addText({x + 24, y, 66, 5}, printed(rows, entries[i]), body);
            }
        };
        column(left, 2);
        // The right column starts at 100, past the left column's 2 + 24 + 66 = 92.
        column(right, 100);
        block.addLine({0, line * lines + 2}, {width, line * lines + 2}, Pen {0.1});
        report.addDetail(block);
    }
    return report.finish(jobName);
}

QList<Entry> householdEntries(const Terms& terms)
{
    // Both ledgers share these left-hand entries; the first caption follows the configured S檀家
    // term.
    return {{terms.S檀家 + "番号", "檀家番号"}, {"戸主氏名", "戸主氏名"}, {"フリガナ", "ﾌﾘｶﾞﾅ"}, {"備　　考", "備考"}};
}

} // namespace

ReportDocument PrintVisitLedger(RecordView& rows, const LedgerRange& range, const Terms& terms, const QDate& printDate)
{
    return PrintLedger("お　参　り　台　帳", "お参り台帳", rows, range, householdEntries(terms),
                       {{"お参り名", "お参り名"}, {"参　　月", "参月"}, {"参　　日", "参日"}, {"担 当 者", "担当者"}},
                       printDate);
}

ReportDocument PrintContributionLedger(RecordView& rows, const LedgerRange& range, const Terms& terms,
                                       const QDate& printDate)
{
    // 会費金額 and 入金額 are yen entries; the payment day prints from its 和暦 field.
    return PrintLedger("負　担　金　台　帳", "負担金台帳", rows, range, householdEntries(terms),
                       {{"会 費 名", "会費名"}, {"会費金額", "会費金額", true}, {"入 金 額", "入金額", true},
                        {"入 金 日", "入金日和暦"}},
                       printDate);
}

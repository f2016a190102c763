/*
 * Lays out address label sheets. Each household row becomes one fixed-height band holding the
 * postal mark and code, three address lines and, when present, the householder's name with 様. The
 * bands are flowed into two label columns on A4 within the sheet margins. AtenaLabelReport builds
 * this document from the rows its subclass opens under the given filter, and shows it in the
 * report preview.
 */
#include "atenalabels.h"

#include "bandreport.h"
#include "query.h"
#include "recipients.h"
#include "reportpreview.h"
#include "screens.h"
#include "table.h"

namespace {

constexpr double labelWidthMm = 87.6;
constexpr double labelHeightMm = 42.3;
// Vertically, 25 mm at the top plus six labels of 42.3 mm (253.8 mm) plus 18 mm at the bottom
// makes 296.8 mm.
const QMarginsF sheetMarginsMm {25.0, 25.0, 10.0, 18.0};   // left, top, right, bottom
const ReportFont addressFont {QStringLiteral("ＭＳ 明朝"), 11};
const ReportFont nameFont {QStringLiteral("ＭＳ 明朝"), 14};

// The width is what is left to the label's edge less 1 mm. A line at x 6.4 gets 87.6 − 6.4 − 1 =
// 80.2 mm.
void addLine(Band& label, double xMm, double yMm, const QString& text, const ReportFont& font)
{
    // Bounded by the label's right edge, so a long line is set closer rather than run over.
    label.addText({xMm, yMm, labelWidthMm - xMm - 1.0, 0}, text, font);
}

} // namespace

ReportDocument AtenaLabels(RecordView& rows)
{
    BandReport report(Paper::A4Mm, sheetMarginsMm);
    report.setColumns(2, labelWidthMm);
    for (rows.first(); !rows.eof(); rows.next()) {
        Band label(labelHeightMm);
        addLine(label, 6.4, 3.2, QStringLiteral("〒"), addressFont);
        addLine(label, 12.7, 3.2, rows.field("郵便番号").asString(), addressFont);
        addLine(label, 6.4, 8.5, rows.field("住所1").asString(), addressFont);
        addLine(label, 6.4, 13.8, rows.field("住所2").asString(), addressFont);
        addLine(label, 6.4, 19.1, rows.field("住所3").asString(), addressFont);
        // A blank name prints no line, so no lone 様 appears.
        if (const QString name = rows.field("戸主氏名").asString(); !name.isEmpty())
            addLine(label, 16.9, 26.5, name + QStringLiteral("　様"), nameFont);
        report.addDetail(label);
    }
    return report.finish(QStringLiteral("あて名ラベル"));
}

ReportDocument AtenaLabelReport::document() const
{
    // The rows are owned here only while the document is built, and they are released when it
    // returns.
    const std::unique_ptr<RecordView> households = rows();
    return AtenaLabels(*households);
}

void AtenaLabelReport::preview() const { Screens::open<ReportPreview>(document()); }

std::unique_ptr<RecordView> TRepAtena1Form::rows() const
{
    auto households = std::make_unique<Table>("DANSETAI.dbf");
    households->setIndex("ﾌﾘｶﾞﾅ");
    households->setFilter(filter_);
    return households;
}

std::unique_ptr<RecordView> TRepAtena2Form::rows() const
{
    auto households = std::make_unique<Query>(NoticeCategorySql());
    // The statement is opened before it is filtered, as RecipientTab::reread does.
    households->open();
    households->setFilter(filter_);
    return households;
}

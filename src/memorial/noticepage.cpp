/*
 * Lays out the household anniversary notice page on A4 or B5. It puts the heading and wording at
 * the top, draws a dashed frame ruled into seven slots with one anniversary in each, and adds the
 * temple block at the foot. FillNoticePage first moves the page origin to the printable corner
 * plus the paper size's body shift and places everything above the temple block relative to that.
 * It then resets the origin to the bare printable corner before AddTempleBlock, because each size
 * gives the temple block places of its own. ReadNoticeRows and NoticeWording::read supply the rows
 * and the wording that FillNoticePage is given.
 */
#include "noticepage.h"

#include "era.h"
#include "kanjitext.h"
#include "memorialtext.h"
#include "table.h"

namespace {

// The B5 page is the A4 design moved left and up; the temple block has places of its own.
struct NoticeGeometry {
    double dx;
    double dyBody;      // everything above the temple block
    double dyHeading;
    TempleBlockPlace temple;
};

const NoticeGeometry& geometryOf(PaperSize size)
{
    // A4 is the reference design, so all its shifts are zero; the temple places are measured from
    // the printable corner.
    static const NoticeGeometry a4 {0, 0, 0, {{50.8, 227.5}, 91.0, 105.8, {239.2, 243.4, 247.7, 251.9}}};
    // B5 moves the body 12.7 mm left and 19.0 mm up. The heading moves up only 14.8 mm, so it
    // keeps 4.2 mm more room than the body shift alone would leave.
    static const NoticeGeometry b5 {-12.7, -19.0, -14.8, {{38.1, 206.4}, 78.3, 93.1, {215.9, 220.1, 224.4, 228.6}}};
    return size == PaperSize::A4 ? a4 : b5;
}

// This is the distance from one slot to the next, close to the 21.2 mm between the rules drawn
// across the frame. Slot 6 is drawn 6 × 21.17 = 127.02 mm below slot 0.
constexpr double slotPitchMm = 21.17;

// An empty wording field is handed on as a single space rather than as an empty string.
QString orSpace(const QString& text) { return text.isEmpty() ? QStringLiteral(" ") : text; }

} // namespace

QVector<NoticeRow> ReadNoticeRows(RecordView& rows)
{
    QVector<NoticeRow> out;
    // Reading stops at the end of the view or after seven records, whichever comes first, so later
    // anniversaries are never read. 享年 is kept as a raw value so a null age stays null.
    for (rows.first(); !rows.eof() && out.size() < noticeSlots; rows.next())
        out.append({rows.field("年回名").asString(), rows.field("戒名").asString(), rows.field("俗名").asString(),
                    rows.field("関係者").asString(), rows.field("命日西暦").asDate(), rows.field("享年").value()});
    return out;
}

NoticeWording NoticeWording::read()
{
    Table reibun("NenkaiReibun.dbf");
    reibun.first();
    // An empty wording table gives empty strings, which the page prints as single spaces.
    if (reibun.eof())
        return {};
    return {reibun.field("年回表題").asString(), reibun.field("年回文1").asString(), reibun.field("年回文2").asString()};
}

QString NoticeTitle(int year)
{
    return DateToKanji(FormatEraYear(QDate(year, year == 2019 ? 5 : 1, 1)));
}

ReportPage FillNoticePage(PaperSize size, const NoticeInputs& in)
{
    const NoticeGeometry& g = geometryOf(size);
    ReportPage page = sheetOf(size);
    // Without the temple block the whole design sits 10 mm lower on the sheet.
    const QPointF printable(10, in.temple.print ? 10 : 20);
    // From here on every coordinate is relative to the printable corner shifted by the size's body
    // offsets.
    page.setOriginMm(printable + QPointF(g.dx, g.dyBody));

    const ReportFont line = verticalMincho(13);
    // The origin already includes dyBody, so subtracting it leaves the heading shifted by
    // dyHeading alone. On B5 the heading lands 23.3 − 14.8 = 8.5 mm below the printable corner,
    // plus the 12.7 mm left shift.
    page.addText({50.8, 23.3 + g.dyHeading - g.dyBody, 86.0, 10.1}, orSpace(AddressToKanji(in.wording.title)),
                 verticalMincho(26, true));
    page.addText({29.6, 42.3, 27.3, 4.8}, NoticeTitle(in.year), line);
    page.addText({42.3, 49.7, 103.7, 4.8}, orSpace(AddressToKanji(in.wording.line1)), line);
    page.addText({42.3, 56.1, 103.7, 4.8}, orSpace(AddressToKanji(in.wording.line2)), line);
    // The frame runs from 69.8 to 218.2 mm. The six rules below split it into seven bands, the
    // last one running from 196.8 to 218.2.
    page.addRect({23.3, 69.8, 142.1, 148.4}, designPen(3, Qt::DashDotDotLine));
    for (double y : {91.0, 112.2, 133.3, 154.5, 175.7, 196.8})
        page.addLine({23.3, y}, {23.3 + 142.1, y}, designPen(3));

    const ReportFont small = verticalMincho(11);
    // Both bounds are checked, so rows beyond the seventh are skipped even when the caller passes
    // more.
    for (int k = 0; k < in.rows.size() && k < noticeSlots; ++k) {
        const NoticeRow& row = in.rows[k];
        ReportItems slot;
        // Empty texts are not added, so a missing field leaves a gap rather than an empty item.
        const auto text = [&](const QRectF& box, const QString& t, const ReportFont& font) {
            if (!t.isEmpty())
                slot.addText(box, t, font);
        };
        text({27.5, 78.6, 21.4, 4.5}, row.anniversary, verticalGothic(12, true));
        text({55.0, 73.3, 10.6, 4.2}, in.terms.S戒名, small);
        text({65.6, 73.3, 59.8, 4.2}, row.name, small);
        text({55.0, 79.4, 10.6, 4.2}, "俗名", small);
        // A lay name recorded as 不明 is left out, but its 俗名 caption still prints.
        if (row.layName != "不明")
            text({65.6, 79.4, 32.0, 4.2}, row.layName, small);
        text({99.5, 79.4, 63.8, 4.2}, row.related, small);
        text({55.0, 85.5, 10.6, 4.2}, "命日", small);
        text({65.6, 85.5, 51.9, 4.2}, DateToKanji(FormatEraDate(row.died)), small);
        text({127.0, 85.5, 10.6, 4.2}, in.terms.S享年, small);
        text({137.6, 85.5, 12.2, 4.2}, NoticeAge(row.age), small);
        // Each slot is composed at slot 0's coordinates and then placed k pitches lower.
        page.addItems(slot, {0, slotPitchMm * k});
    }

    // The temple block's places are absolute per size, so the body shift must be removed first.
    page.setOriginMm(printable);
    AddTempleBlock(page, in.temple, g.temple);
    return page;
}

/*
 * Draws one address card, a postcard or a long envelope, onto a CardCanvas. LayoutOf supplies
 * fixed places per stock in 0.1 mm. AddressCard draws the postal digits, the converted address
 * lines and the name in vertical fonts, then the sender block when asked. The user's offsets, in
 * millimetres, are rounded to whole millimetres by OffsetMm and move only the postal digits. The
 * preview target also draws the stamp box and outline lines.
 */
#include "addresscard.h"

#include "facetable.h"
#include "kanjitext.h"
#include "recipients.h"

#include <cmath>

const AddressLayout& LayoutOf(AddressStock stock)
{
    // Indexed by the enum's order Postcard, Naga3, Naga4, so the entries must keep that order.
    // Values follow AddressLayout's field order; the envelopes have no stamp box and the postcard
    // no outline lines.
    static const AddressLayout layouts[] {
        {Paper::PostcardMm, 1.48, "HagakiXYSettei.dbf", " 様", QRect(QPoint(70, 70), QPoint(270, 340)), {},
         {420, 115}, {850, 300}, {760, 400}, {670, 450}, {520, 400},
         {300, 730}, {250, 850}, {180, 750}, {45, 1375}},
        {{120, 260}, 2.0, "FuutoNaga3XYSettei.DBF", "  様", {},
         {{0, 300, 100, 0}, {1200, 300, 1100, 0}, {0, 300, 1200, 300}},
         {630, 400}, {1050, 600}, {960, 750}, {870, 850}, {660, 700},
         {300, 1600}, {250, 1720}, {180, 1650}, {47, 1525}},
        {{90, 222}, 2.3, "FuutoNaga4XYSettei.DBF", "  様", {},
         {{0, 200, 70, 0}, {900, 200, 830, 0}, {0, 200, 900, 200}},
         {340, 310}, {770, 500}, {690, 650}, {610, 750}, {440, 600},
         {300, 1600}, {250, 1720}, {180, 1650}, {47, 1525}}};
    return layouts[int(stock)];
}

namespace {

constexpr int recipientDigitTenthMm = 70;   // cell height and pitch
constexpr int senderDigitTenthMm = 40;

// Each character of a postal code on its own, upright, one cell further right than the last,
// moved by the offsets fields named (x to the right, y upwards).
void drawDigits(CardCanvas& card, const QString& digits, QPoint first, int cellTenthMm, const OffsetReader& offset,
                const QString& xField, const QString& yField)
{
    // An X offset of 1.5 mm rounds to 2 and moves each digit 20 tenths right. Y is subtracted
    // because the field counts upwards while canvas y grows downwards.
    const int xMm = OffsetMm(offset(xField));
    const int yMm = OffsetMm(offset(yField));
    card.setFont(QStringLiteral("ＭＳ 明朝"), cellTenthMm);
    // Digit k sits k cells right of first: with 70-tenth cells, the third digit is 140 tenths
    // further right.
    for (int k = 0; k < digits.size(); ++k)
        card.textOut(first.x() + cellTenthMm * k + 10 * xMm, first.y() - 10 * yMm, digits.mid(k, 1));
}

void drawAt(CardCanvas& card, QPoint at, const QString& text) { card.textOut(at.x(), at.y(), text); }

} // namespace

int OffsetMm(double offsetMm)
{
    // For example, 0.5 gives 0, 1.5 gives 2 and -2.5 gives -2.
    return int(std::nearbyint(offsetMm));   // the default rounding mode takes halves to even
}

ReportPage AddressCard(const AddressLayout& layout, const QStringList& row, const AddressCardOptions& options)
{
    CardCanvas card = CardSheet(layout.sizeMm, options.target);
    if (options.target == CardTarget::Preview) {
        if (!layout.stampBox.isEmpty())
            card.rectangle(layout.stampBox.left(), layout.stampBox.top(), layout.stampBox.right(),
                           layout.stampBox.bottom());
        for (const QLine& line : layout.outlineLines)
            card.line(line.x1(), line.y1(), line.x2(), line.y2());
    }
    // Missing columns read as empty, so a short row draws blanks instead of indexing past the end.
    const auto cell = [&row](int i) { return i < row.size() ? row[i] : QString(); };

    const QString code = cell(1);
    // With no code, neither the digits are drawn nor the recipient offsets read.
    if (!code.isEmpty())
        drawDigits(card, code, layout.recipientCode, recipientDigitTenthMm, options.offset, "相手先郵便番号X",
                   "相手先郵便番号Y");

    SetVerticalFont(card, 60, options.faceChoice);
    // Recipient lines go to full-width before the kanji conversion; the temple lines below skip
    // that step.
    const auto address = [](const QString& line) { return AddressToKanji(AlnumToZenkaku(line)); };
    drawAt(card, layout.address1, address(cell(2)));
    drawAt(card, layout.address2, address(cell(3)));
    if (!cell(4).isEmpty())
        drawAt(card, layout.address3, address(cell(4)));
    SetVerticalFont(card, 100, options.faceChoice);
    // The honorific is appended directly, and its leading spaces set the gap after the name.
    drawAt(card, layout.name, cell(0) + layout.honorific);

    if (options.withSender) {
        const Sender& temple = options.sender;
        SetVerticalFont(card, 40, options.faceChoice);
        drawAt(card, layout.templeAddress1, AddressToKanji(temple.address1));
        if (!temple.address2.isEmpty())
            drawAt(card, layout.templeAddress2, AddressToKanji(temple.address2));
        SetVerticalFont(card, 50, options.faceChoice);
        drawAt(card, layout.templeName, temple.name);
        // The sender's stored code goes through PostalDigits, while the recipient's is drawn as
        // the row holds it.
        drawDigits(card, PostalDigits(temple.postalCode), layout.senderCode, senderDigitTenthMm, options.offset,
                   "差出人郵便番号X", "差出人郵便番号Y");
    }
    return card.page();
}

/*
 * Draws anniversary and perpetual-member postcards on a CardCanvas from a row of text cells. Each
 * text goes through CardPen::put, which skips blank text and otherwise sets the vertical font for
 * the chosen face and size before writing at the given position. Names and wording are converted
 * to full-width characters and then through AddressToKanji. Ages and dates are parsed from their
 * cells and turned into kanji, or left empty when they do not parse.
 */
#include "noticecards.h"

#include "era.h"
#include "facetable.h"
#include "kanjitext.h"
#include "memorialtext.h"
#include "noticepage.h"
#include "perpetualmembers.h"

namespace {

QString converted(const QString& text) { return AddressToKanji(AlnumToZenkaku(text)); }

// Columns past the row's end read as empty, so a short row just draws less.
QString cell(const QStringList& row, int i) { return i < row.size() ? row[i] : QString(); }

// Draws on a card with the face of choice; a text without a value draws nothing.
class CardPen {
public:
    CardPen(CardCanvas& card, int faceChoice) : card_(card), faceChoice_(faceChoice) {}

    void put(int cellTenthMm, int xTenthMm, int yTenthMm, const QString& text)
    {
        if (BlankCell(text))
            return;
        SetVerticalFont(card_, cellTenthMm, faceChoice_);
        card_.textOut(xTenthMm, yTenthMm, text);
    }

private:
    CardCanvas& card_;
    int faceChoice_;
};

// A secular name as the cards print it: nothing for 不明 or no name, else the converted name
// between before and after.
QString layName(const QString& cellText, const QString& before, const QString& after)
{
    const QString name = converted(cellText);
    if (BlankCell(cellText) || name == "不明")
        return {};
    return before + name + after;
}

} // namespace

bool BlankCell(const QString& cell) { return cell.trimmed().isEmpty(); }

// Only a whole number after trimming reaches NoticeAge: " 0 " gives 零歳, while "999" and "abc" give
// nothing.
QString CardAge(const QString& cell)
{
    bool whole = false;
    const int n = cell.trimmed().toInt(&whole);
    return whole ? NoticeAge(n) : QString();
}

QString CardEraDate(const QString& cell)
{
    // "2023/5/7" parses; "2023-05-07" does not and yields empty text.
    const QDate date = QDate::fromString(cell.trimmed(), "yyyy/M/d");
    return date.isValid() ? DateToKanji(FormatEraDate(date)) : QString();
}

ReportPage AnniversaryCard(const QStringList& row, const AnniversaryCardOptions& o)
{
    CardCanvas card = CardSheet(Paper::PostcardMm, o.target);
    CardPen pen(card, o.faceChoice);
    // The 続柄 caption and the relation value from column 6 are drawn only together.
    const bool relation = o.withRelation && !BlankCell(cell(row, 6));
    pen.put(35, 479, 170, converted(o.nameTerm));
    pen.put(35, 384, 170, "俗名");
    if (relation)
        pen.put(35, 384, 670, "続柄");
    pen.put(35, 294, 170, "ご命日");
    pen.put(35, 294, 960, converted(o.ageTerm));
    pen.put(65, 920, 170, NoticeTitle(o.year));
    // Wording lines that are missing come back empty and draw nothing.
    const auto wording = [&](int i) { return converted(o.wording.value(i)); };
    pen.put(65, 920, 650, wording(0));
    pen.put(40, 800, 120, wording(1));
    pen.put(40, 745, 120, wording(2));
    pen.put(40, 690, 120, wording(3));
    pen.put(35, 185, 120, wording(4));
    pen.put(35, 130, 120, wording(5));
    pen.put(65, 595, 170, converted(cell(row, 3)));
    pen.put(65, 495, 270, converted(cell(row, 1)));
    pen.put(40, 385, 270, layName(cell(row, 2), {}, "  様"));
    if (relation)
        pen.put(40, 385, 770, converted(cell(row, 6)));
    pen.put(40, 295, 310, CardEraDate(cell(row, 8)));
    pen.put(40, 295, 1060, CardAge(cell(row, 5)));
    return card.page();
}

ReportPage PerpetualCard(const QStringList& row, const PerpetualCardOptions& o)
{
    CardCanvas card = CardSheet(Paper::PostcardMm, o.target);
    CardPen pen(card, o.faceChoice);
    pen.put(40, 415, 600, "記");
    pen.put(65, 920, 330, converted(o.wording.value(0)));
    const int lineX[] {800, 745, 690, 635, 580, 525, 470};
    for (int i = 0; i < 7; ++i)
        pen.put(40, lineX[i], 120, converted(o.wording.value(i + 1)));
    const int memberX[perpetualCardMembers] {360, 305, 250, 195, 140, 85};
    // Member k takes column 2k-1 for the first text and column 2k for the lay name; k = 2, for
    // example, uses columns 3 and 4 at x 305.
    for (int k = 1; k <= perpetualCardMembers; ++k) {
        pen.put(40, memberX[k - 1], 160, converted(cell(row, 2 * k - 1)));
        pen.put(40, memberX[k - 1], 830, layName(cell(row, 2 * k), "俗名   ", o.withHonorific ? "  様" : ""));
    }
    return card.page();
}

#pragma once
#include "bandreport.h"

#include <QDate>
#include <functional>

class RecordView;

// The parts of the A4 lists of the register, which the cash book's counterparty lists share:
// the print date at the head of every page, the page number at its foot, cards of captioned
// values in two columns and the telephone book.
namespace ListPage {

inline const ReportFont body {"ＭＳ ゴシック", 10};
inline const ReportFont boldBody {"ＭＳ ゴシック", 10, true};
inline const ReportFont titleFont {"ＭＳ Ｐゴシック", 16, true};

// Rules span 168 mm from 9.3 mm of the printable area.
inline constexpr double ruleLeft = 9.3;
inline constexpr double ruleRight = ruleLeft + 168;
inline constexpr double linePitch = 4.5;
inline const Pen thinRule {0.1};
inline const Pen rule {0.2};
inline const Pen twoPointRule {2 * 25.4 / 72};

// Where a card's labels and values stand, in millimetres from the printable area's left edge.
struct CardColumns {
    double leftLabel;
    double leftValue;
    double rightLabel;
    double rightValue;
};
inline constexpr CardColumns standardColumns {10.6, 29.6, 97.4, 118.5};

// A caption and the value printed beside it.
struct Pair {
    QString label;
    QString value;
};

void addRule(Band& band, double y, const Pen& pen = rule, double from = ruleLeft, double to = ruleRight);
void addText(Band& band, double x, double y, const QString& text, const ReportFont& font = body);
// Centred between ruleLeft and right.
void addTitle(Band& band, double y, const QString& title, double right = ruleRight);
// Pairs one a line from top down.
void addColumn(Band& band, double top, double labelX, double valueX, const QList<Pair>& pairs,
               const ReportFont& labelFont = body);
void addCard(Band& band, double top, const CardColumns& at, const QList<Pair>& left, const QList<Pair>& right);
double cardHeight(const QList<Pair>& left, const QList<Pair>& right);

// A4 portrait (or the paper given) with the common margins; the print date heads every page at
// its right, the page number foots it in the middle. header adds the report's own heading below
// the date.
BandReport a4Report(const QDate& printDate, double headerHeightMm, const std::function<void(Band&)>& header,
                    QSizeF paperMm = Paper::A4Mm);
// The same with a heading that differs from page to page.
BandReport a4Report(const QDate& printDate, double headerHeightMm, const BandReport::PageBand& header,
                    QSizeF paperMm = Paper::A4Mm);
// The title under the date, and the rules below it where the report has them.
std::function<void(Band&)> titleHeader(const QString& title, const QList<Pen>& rules = {});

// A value of the telephone book: a field of the row, at x on one of its three lines.
struct PhoneCell {
    double x;
    int line;
    QString field;
};
// The telephone book's columns.
inline constexpr double phoneName = 10.6, phonePostalCode = 42.3, phoneAddress = 59.3, phonePhone = 118.5,
                        phoneFax = 148.2;
// The title and the heads "氏　名", "〒", "住　所", "ＴＥＬ／携帯", "ＦＡＸ" on every page,
// then three lines of cells per row, each row closed by a rule.
ReportDocument telephoneBook(const QString& title, RecordView& rows, const QList<PhoneCell>& cells,
                             const QDate& printDate);

} // namespace ListPage

#pragma once
#include "reportpage.h"

// A card or envelope picture drawn as the card screens draw it: in 0.1 mm from the picture's
// top-left corner, with a current font. Text put at a point starts there: a horizontal font's
// text at the top-left corner of its first cell, a vertical ("@") font's text as a column
// whose top-right corner is the point.
class CardCanvas {
public:
    explicit CardCanvas(QSizeF sizeMm) : page_(sizeMm) {}

    // cellHeightTenthMm is the height of the font's cell, as the card layouts give it.
    void setFont(const QString& face, int cellHeightTenthMm, bool bold = false);
    const ReportFont& font() const { return font_; }

    void textOut(int xTenthMm, int yTenthMm, const QString& text);
    void line(int x1TenthMm, int y1TenthMm, int x2TenthMm, int y2TenthMm);
    void rectangle(int leftTenthMm, int topTenthMm, int rightTenthMm, int bottomTenthMm,
                   const QColor& fill = Qt::transparent);

    const ReportPage& page() const { return page_; }

private:
    ReportPage page_;
    ReportFont font_ {QStringLiteral("ＭＳ 明朝"), 10, false};
};

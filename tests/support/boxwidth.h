#pragma once
// How much text a box shows without scrolling: the width inside its frame, less its own side
// margins and its cursor.
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

inline int ShownTextWidth(const QLineEdit& box)
{
    QStyleOptionFrame frame;
    frame.initFrom(&box);
    frame.lineWidth = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &box);
    const QMargins margins = box.textMargins();
    return box.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &box).width() - margins.left()
           - margins.right() - 2 * 2 - 1;
}

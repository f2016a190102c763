/*
 * Starts a card canvas, adding a white outline only for the preview target.
 */
#include "cardsheet.h"

CardCanvas CardSheet(QSizeF sizeMm, CardTarget target)
{
    CardCanvas card(sizeMm);
    if (target == CardTarget::Preview)
        card.rectangle(0, 0, qRound(sizeMm.width() * 10), qRound(sizeMm.height() * 10), Qt::white);
    return card;
}

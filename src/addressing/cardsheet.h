#pragma once
#include "cardcanvas.h"

// Where a card picture goes: the preview shows the card's outline, the printer page does not.
enum class CardTarget { Preview, Printer };

// The canvas of a card or envelope picture; on the preview it starts as the card's outline
// filled white.
CardCanvas CardSheet(QSizeF sizeMm, CardTarget target);

#pragma once
#include "reportpage.h"
#include "textshaper.h"

#include <QTransform>

// Where a text item's glyphs land: its shaped text, the transform from the shaped text's
// coordinates to the page's (millimetres) and the rectangle its cells cover on the page.
struct TextPlacement {
    ShapedText shaped;
    QTransform toPage;
    QRectF boundsMm;
};

// A text longer than its room is set closer: its pitch comes down to what fits, but not below
// this share; further, its size comes down (about its centre line).
inline constexpr double PitchFloor = 0.7;

// The text as it runs, set closer to end within roomMm along its line or column (0: no room
// to keep to).
TextPlacement PlaceText(const TextItem& item, double roomMm = 0);

// Every text item of the page, in order. Nothing is lost off the sheet: a text aligned in its
// box keeps to the box; any other ends before the first thing ahead of it on its line or
// column (another text, a rule across it, a frame's edge) and within the printable area.
QList<TextPlacement> PlaceTexts(const ReportPage& page);

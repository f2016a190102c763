#pragma once
#include <QSize>
#include <QString>

// The office as stored: blanks only (1-16 ASCII or 1-8 ideographic spaces) mean no office,
// so the look-ups can tell office holders by (役名<>Null). Anything else is kept as typed.
QString normalisedOffice(const QString& office);

// Top edge of the household screen on a screen of this size.
int householdWindowTop(const QSize& screen);

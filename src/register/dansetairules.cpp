/*
 * Normalises a stored office and gives the household screen's top edge by screen size.
 */
#include "dansetairules.h"

namespace {

// True only for non-empty text of at most most characters, all equal to c.
bool onlyOf(const QString& text, QChar c, int most)
{
    return !text.isEmpty() && text.size() <= most && text.count(c) == text.size();
}

} // namespace

QString normalisedOffice(const QString& office)
{
    if (office.isEmpty() || onlyOf(office, ' ', 16) || onlyOf(office, QChar(0x3000), 8))
        return {};
    return office;
}

int householdWindowTop(const QSize& screen)
{
    if (screen == QSize(1280, 720))
        return 8;
    if (screen == QSize(1280, 768))
        return 52;
    return 57;
}

/*
 * Shows a plain message saying the captioned screen cannot be used yet.
 */
#include "laterscreens.h"

#include "messages.h"

void openLaterScreen(const QString& caption)
{
    Messages::plain("   " + caption + " はまだ使えません。  ");
}

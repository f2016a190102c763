#pragma once
#include <QString>

// Screens that later work brings: until then their openers say so.
void openLaterScreen(const QString& caption);

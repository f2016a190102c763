#pragma once
// Buttons by caption, as the user finds them. A missing or disabled one fails the test instead
// of crashing the run.
#include "screens.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <stdexcept>

// The button with that caption. A missing one is a failure that also ends the test (or the
// screen action it was looked for in) through an exception.
inline QAbstractButton& buttonOf(QWidget& screen, const QString& caption)
{
    if (QAbstractButton* b = Screens::button(screen, caption))
        return *b;
    ADD_FAILURE() << "no button " << caption.toStdString();
    throw std::invalid_argument("no button " + caption.toStdString());
}

inline void press(QWidget& screen, const QString& caption)
{
    QAbstractButton& b = buttonOf(screen, caption);
    ASSERT_TRUE(b.isEnabled()) << caption.toStdString();
    b.click();
}

// The entry box a caption label names (its buddy), or null.
template <typename Box = QLineEdit>
Box* boxCaptioned(QWidget& screen, const QString& caption)
{
    for (QLabel* label : screen.findChildren<QLabel*>())
        if (label->text() == caption)
            if (auto* box = qobject_cast<Box*>(label->buddy()))
                return box;
    return nullptr;
}

#pragma once
#include "messages.h"

#include <QDialog>
#include <exception>
#include <functional>
#include <memory>

class QAbstractButton;
class QPushButton;

// Every modal screen (and file, print and printer dialog) runs through here: created, shown
// modally, destroyed. Tests install a driver that works the screen and closes it, so nested
// screens are tested without nested event loops.
namespace Screens {

using Driver = std::function<void(QDialog&)>;
void setDriver(Driver driver); // empty: real modal loops
int exec(QDialog& dialog);

// Mends the cause of an action's failure where the user agrees (a character without a code
// registered as a 外字) and returns true, so that the action runs again; false has the failure
// reported. What the mending itself fails on is reported instead. None is set unless the program
// sets one.
using Mender = std::function<bool(const std::exception&)>;
void setMender(Mender mender);

// Runs an action of a screen; what it throws (a failed table operation or conversion above all)
// shows the error box and aborts only this action, so the screen stays open.
void guarded(const std::function<void()>& action);

// The callable slot() makes: takes as many of a signal's arguments as the action does.
template <typename Action>
struct GuardedSlot {
    Action action;
    template <typename... Args>
    auto operator()(Args&&... args) const -> decltype(action(std::forward<Args>(args)...), void())
    {
        guarded([&] { action(std::forward<Args>(args)...); });
    }
};

// Every connection of a screen goes through here: an exception must never leave a Qt slot.
//   connect(list, &QTabBar::currentChanged, this, Screens::slot([this](int tab) { showTab(tab); }));
template <typename Action>
GuardedSlot<Action> slot(Action action)
{
    return {std::move(action)};
}

// Creates the screen and runs it modally. A screen whose tables cannot be opened is not
// shown: its error goes to the error box and false is returned.
template <typename Screen, typename... Args>
bool open(Args&&... args)
{
    std::unique_ptr<Screen> screen;
    bool created = false;
    guarded([&] {
        screen = std::make_unique<Screen>(std::forward<Args>(args)...);
        created = true;
    });
    if (!created)
        return false;
    exec(*screen);
    return true;
}

// One screen class made several by a value it is built with, so that each is a type of its own
// that open() creates and the menus name:  using TYakuForm = Screens::Configured<CategoryListEditor, CategoryList::Yaku>;
template <typename Form, auto setting>
class Configured : public Form {
public:
    explicit Configured(QWidget* parent = nullptr) : Form(setting, parent) {}
};

// Connects a button's click to an action run through guarded().
void onClick(QAbstractButton* button, std::function<void()> action);

// A push button with that caption whose click runs action through guarded().
QPushButton* actionButton(const QString& caption, std::function<void()> action);

// The button of a screen with this caption (tests press buttons by caption).
QAbstractButton* button(QWidget& screen, const QString& caption);

} // namespace Screens

#include "screens.h"

#include <QPushButton>
#include <stdexcept>

namespace Screens {

namespace {
Driver& driver()
{
    static Driver d;
    return d;
}
} // namespace

void setDriver(Driver d) { driver() = std::move(d); }

int exec(QDialog& dialog)
{
    if (driver()) {
        // The driver works the screen; a screen it leaves open counts as closed by its close box.
        Driver d = driver();
        d(dialog);
        if (dialog.isVisible())
            dialog.done(QDialog::Rejected);
        return dialog.result();
    }
    return dialog.exec();
}

void guarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::runtime_error& e) {
        // The engine's failures (DbError) carry a message written for the user.
        Messages::error(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        // A fault of the program: still reported, and the screen goes on.
        Messages::error("処理を続けられませんでした（" + QString::fromUtf8(e.what()) + "）。");
    }
}

void onClick(QAbstractButton* button, std::function<void()> action)
{
    QObject::connect(button, &QAbstractButton::clicked, button, slot(std::move(action)));
}

QPushButton* actionButton(const QString& caption, std::function<void()> action)
{
    auto* b = new QPushButton(caption);
    onClick(b, std::move(action));
    return b;
}

QAbstractButton* button(QWidget& screen, const QString& caption)
{
    for (QAbstractButton* b : screen.findChildren<QAbstractButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

} // namespace Screens

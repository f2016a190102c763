#include "screens.h"

#include <QPushButton>
#include <QSet>
#include <stdexcept>

namespace Screens {

namespace {
Driver& driver()
{
    static Driver d;
    return d;
}

Mender& mender()
{
    static Mender m;
    return m;
}

void report(const std::exception& e)
{
    if (dynamic_cast<const std::runtime_error*>(&e))
        Messages::error(QString::fromUtf8(e.what()));   // the engine's failures carry a message for the user
    else
        Messages::error("処理を続けられませんでした（" + QString::fromUtf8(e.what()) + "）。");   // a fault of the program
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

void setMender(Mender m) { mender() = std::move(m); }

void guarded(const std::function<void()>& action)
{
    QSet<QByteArray> mended;   // a failure met again after its mending is reported, not asked about twice
    for (;;) {
        try {
            action();
            return;
        } catch (const std::exception& e) {
            const QByteArray what(e.what());
            try {
                if (!mended.contains(what) && mender() && mender()(e)) {
                    mended.insert(what);
                    continue;
                }
            } catch (const std::exception& failed) {
                report(failed);
                return;
            }
            report(e);
            return;
        }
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

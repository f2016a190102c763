#include "screens.h"

#include "dberror.h"
#include "gaiji.h"
#include "table.h"

#include <QAbstractButton>
#include <stdexcept>

namespace Screens {

namespace {
Driver& driver()
{
    static Driver d;
    return d;
}

// Asks whether the character the text could not store is to be a 外字, and registers it on
// Yes. On No, or when it cannot be one, the text is refused as the error says.
bool registerAsGaiji(const UnencodableText& e)
{
    const QString character = e.character();
    if (!Gaiji::refusal(character).isEmpty()) {
        Messages::error(e.message());
        return false;
    }
    if (!Messages::ask(QString("　「%1」（%2）は、このままでは保存できない文字です。外字として登録しますか？　")
                           .arg(character, Gaiji::codePoints(character)))) {
        Messages::error(e.message());
        return false;
    }
    try {
        Gaiji::registerCharacter(character);
        return true;
    } catch (const DbError& failed) {
        Messages::error(failed.message());
        return false;
    }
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
    QStringList registered;
    for (;;) {
        try {
            action();
            return;
        } catch (const UnencodableText& e) {
            // Registered as a 外字, the character has a code: the action runs again and stores it.
            if (registered.contains(e.character()) || !registerAsGaiji(e))
                return;
            registered << e.character();
        } catch (const std::runtime_error& e) {
            // The engine's failures (DbError) carry a message written for the user.
            Messages::error(QString::fromUtf8(e.what()));
            return;
        } catch (const std::exception& e) {
            // A fault of the program: still reported, and the screen goes on.
            Messages::error("処理を続けられませんでした（" + QString::fromUtf8(e.what()) + "）。");
            return;
        }
    }
}

void onClick(QAbstractButton* button, std::function<void()> action)
{
    QObject::connect(button, &QAbstractButton::clicked, button, slot(std::move(action)));
}

void beginEdit(Table& table)
{
    if (table.state() != RecordView::State::Browse)
        return;
    table.refresh();
    table.edit();
}

QAbstractButton* button(QWidget& screen, const QString& caption)
{
    for (QAbstractButton* b : screen.findChildren<QAbstractButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

} // namespace Screens

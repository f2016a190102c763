/*
 * Sends every message box through one function that either passes kind and text to the installed
 * handler or builds a modal QMessageBox run by Screens::exec.
 */
#include "messages.h"

#include "screens.h"

#include <QApplication>
#include <QMessageBox>

namespace Messages {

namespace {
Handler& handler()
{
    static Handler h;
    return h;
}

bool show(Kind kind, const QString& text, const QString& caption = "確認メッセージ")
{
    // The handler receives only the kind and text, never the caption.
    if (handler())
        return handler()(kind, text);
    const bool titled = kind == Kind::Confirm || kind == Kind::Question;
    QMessageBox box(QApplication::activeWindow());
    // Plain and error boxes always carry the program's title; only confirmations and questions
    // take the given caption.
    box.setWindowTitle(titled ? caption : ProgramTitle);
    box.setText(text);
    switch (kind) {
    case Kind::Confirm: box.setIcon(QMessageBox::Information); break;
    case Kind::Question: box.setIcon(QMessageBox::Question); break;
    case Kind::Plain: box.setIcon(QMessageBox::NoIcon); break;
    case Kind::Error: box.setIcon(QMessageBox::Critical); break;
    }
    if (kind == Kind::Question) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // No is the default, so Enter alone never answers Yes.
        box.setDefaultButton(QMessageBox::No);
        return Screens::exec(box) == QMessageBox::Yes;
    }
    box.setStandardButtons(QMessageBox::Ok);
    Screens::exec(box);
    // Boxes with only OK always return true.
    return true;
}
} // namespace

void confirm(const QString& text) { show(Kind::Confirm, text); }
bool ask(const QString& text) { return show(Kind::Question, text); }
bool ask(const QString& text, const QString& caption) { return show(Kind::Question, text, caption); }
void plain(const QString& text) { show(Kind::Plain, text); }
void error(const QString& text) { show(Kind::Error, text); }
void setHandler(Handler h) { handler() = std::move(h); }

} // namespace Messages

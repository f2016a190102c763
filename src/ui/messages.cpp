#include "messages.h"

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
    if (handler())
        return handler()(kind, text);
    QWidget* parent = QApplication::activeWindow();
    switch (kind) {
    case Kind::Confirm:
        QMessageBox::information(parent, caption, text);
        return true;
    case Kind::Question:
        return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    case Kind::Plain: {
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
        box.exec();
        return true;
    }
    case Kind::Error:
        QMessageBox::critical(parent, QApplication::applicationDisplayName(), text);
        return true;
    }
    return true;
}
} // namespace

void confirm(const QString& text) { show(Kind::Confirm, text); }
bool ask(const QString& text) { return show(Kind::Question, text); }
bool ask(const QString& text, const QString& caption) { return show(Kind::Question, text, caption); }
void plain(const QString& text) { show(Kind::Plain, text); }
void error(const QString& text) { show(Kind::Error, text); }
void notAvailableYet() { plain("   この機能はまだ使えません。  "); }
void setHandler(Handler h) { handler() = std::move(h); }

} // namespace Messages

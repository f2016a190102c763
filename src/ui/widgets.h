#pragma once
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QDialog;
class QGroupBox;
class QLabel;
class QWidget;

// Small conventions shared by the entry screens.
namespace Ui {

// A screen's caption: "vuriv かすみわ - " followed by its name.
QString caption(const QString& name);

// The heading at the top of a screen.
QLabel* heading(const QString& text, QWidget* parent);

// A screen left only through its own buttons: no close box, Escape does nothing.
void withoutCloseBox(QDialog* screen);

// A picked value goes into a field through the clipboard, which keeps it afterwards.
QString throughClipboard(const QString& text);

// On an entry screen Enter moves the focus to the next field and is not passed on.
void enterMovesFocus(QWidget* screen);

// A mode button: the current one is drawn pressed and light cyan, at the size of any button.
// It stays a plain button (no check box to assistive technology): pressing it, by any means,
// runs its mode.
class ModeButton : public QPushButton {
    Q_OBJECT
public:
    explicit ModeButton(const QString& text, QWidget* parent = nullptr) : QPushButton(text, parent) {}
    void setCurrent(bool current);
    bool isCurrent() const { return current_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool current_ = false;
};

// A titled group of radio buttons, one a line, numbered from 0; the one at checked is chosen
// (-1: none). chosen(id) runs, guarded, when the user picks one.
struct RadioGroup {
    QGroupBox* box;
    QButtonGroup* buttons;
};
RadioGroup radioGroup(const QString& title, const QStringList& captions, int checked, QWidget* parent,
                      const std::function<void(int)>& chosen = {});

} // namespace Ui

/*
 * Small shared helpers for the entry screens. Two private event filters carry the key and close
 * handling: one refuses a dialog's close and swallows Escape, the other turns Enter into a move to
 * the next field. Each filter is parented to the screen it serves, so it lives and dies with that
 * screen. The helpers also build the screen caption and heading, pass a value through the
 * clipboard, and build a titled radio group. ModeButton changes only how the current button is
 * painted and what it reports to accessibility tools.
 */
#include "widgets.h"

#include "messages.h"
#include "screens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextEdit>
#include <QWidget>

namespace Ui {

QString caption(const QString& name) { return Messages::ProgramTitle + " - " + name; }

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    // Scales whatever size the label's font already has, so a 9 pt font becomes 14.4 pt.
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    label->setFont(font);
    return label;
}

namespace {
// Returning true stops the event before the dialog sees it, so the dialog is never closed from the
// title bar and Escape never triggers its reject.
class CloseBoxFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            // ignore() marks the close as refused as well, in case the event is also looked at
            // elsewhere.
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress)
            return static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        return false;
    }
};
} // namespace

void withoutCloseBox(QDialog* screen)
{
    // setWindowFlags replaces all flags, and Qt hides a window whose flags change, so this belongs
    // before the screen is shown.
    screen->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The filter's parent is the screen, so it is deleted along with it.
    screen->installEventFilter(new CloseBoxFilter(screen));
}

QString throughClipboard(const QString& text)
{
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(text);
    // What comes back is whatever the clipboard now holds, which can differ from what was set if
    // the platform converts it.
    const QString back = clipboard->text();
    // Some platforms (offscreen, no clipboard owner) hand nothing back; the value still stands.
    return back.isNull() ? text : back;
}

namespace {
class EnterFilter : public QObject {
public:
    using QObject::QObject;
    // Buttons keep Enter so it still presses them, and multi-line editors keep it so it still
    // breaks lines.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || qobject_cast<QAbstractButton*>(widget) || qobject_cast<QTextEdit*>(widget)
            || qobject_cast<QPlainTextEdit*>(widget))
            return false;
        // The box's own parts (the text of a choice box) are not the next field.
        QWidget* next = widget->nextInFocusChain();
        // The loop runs once round the focus chain at most: it stops on the first enabled,
        // visible, tab-focusable widget that is not inside the watched one, or when it arrives
        // back at the watched widget.
        while (next != widget
               && (widget->isAncestorOf(next)
                   || !((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisible())))
            next = next->nextInFocusChain();
        // If nothing qualified, next is the watched widget itself and focus stays put, but Enter
        // is still swallowed.
        next->setFocus(Qt::TabFocusReason);
        return true;
    }
};
} // namespace

void enterMovesFocus(QWidget* screen)
{
    // One filter serves every child and is owned by the screen; widgets created after this call do
    // not get it.
    auto* filter = new EnterFilter(screen);
    for (QWidget* child : screen->findChildren<QWidget*>())
        child->installEventFilter(filter);
}

RadioGroup radioGroup(const QString& title, const QStringList& captions, int checked, QWidget* parent,
                      const std::function<void(int)>& chosen)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    auto* buttons = new QButtonGroup(box);
    // The button id is the caption's index, so with captions A, B, C and checked 1 only B starts
    // checked; -1 or any value out of range leaves all unchecked.
    for (int i = 0; i < captions.size(); ++i) {
        auto* radio = new QRadioButton(captions[i], box);
        radio->setChecked(i == checked);
        buttons->addButton(radio, i);
        layout->addWidget(radio);
    }
    // idClicked fires on a click, not on setChecked, so the initial check never calls chosen; with
    // an empty function nothing is connected.
    if (chosen)
        QObject::connect(buttons, &QButtonGroup::idClicked, box, Screens::slot(chosen));
    return {box, buttons};
}

void ModeButton::setCurrent(bool current)
{
    current_ = current;
    // Only the description and the painting change, so the button still reports itself as an
    // ordinary push button.
    setAccessibleDescription(current ? QStringLiteral("選択中") : QString());
    update();
}

void ModeButton::paintEvent(QPaintEvent* event)
{
    // A button that is not current is painted entirely by QPushButton.
    if (!current_) {
        QPushButton::paintEvent(event);
        return;
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    // Forcing the sunken and on state and clearing raised makes the style draw the button pressed;
    // the size hint is untouched, so it keeps the size of any button.
    option.state |= QStyle::State_Sunken | QStyle::State_On;
    option.state &= ~QStyle::State_Raised;
    option.palette.setColor(QPalette::Button, QColor(0xc0, 0xff, 0xff));
    QStylePainter(this).drawControl(QStyle::CE_PushButton, option);
}

} // namespace Ui

/*
 * Small builders shared by the record screens: grey or white backgrounds, read-only number boxes,
 * the red hint for unknown values, and a frame that stacks the heading, the fields and two
 * buttons.
 */
#include "registerwidgets.h"

#include "screens.h"
#include "widgets.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void setGrey(QWidget* box, bool grey)
{
    box->setStyleSheet(grey ? "background-color: #c0c0c0;" : "background-color: white;");
}

QLineEdit* numberBox()
{
    auto* box = new QLineEdit;
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setMaximumWidth(120);
    return box;
}

QLabel* hintLabel(const QString& word)
{
    // The word is HTML-escaped because the label renders rich text.
    auto* label = new QLabel("(不明の場合：<span style=\"color: red;\">" + word.toHtmlEscaped() + "</span>と記入)");
    label->setTextFormat(Qt::RichText);
    return label;
}

QPushButton* frameRecordScreen(QDialog* screen, const QString& heading, QLayout* fields)
{
    QLabel* title = Ui::heading(heading, screen);
    // The action button gets no caption or handler here; the caller sets both through the returned
    // pointer.
    auto* action = new QPushButton;
    auto* back = new QPushButton("戻　　る");
    Screens::onClick(back, [screen] { screen->reject(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(action);
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(screen);
    layout->addWidget(title);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);
    Ui::enterMovesFocus(screen);
    return action;
}

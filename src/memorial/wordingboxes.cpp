/*
 * A panel of captioned line edits bound to fields of a one-record table. The constructor adds one
 * grid row per box, starting at row 1, which leaves row 0 for addRowAbove. It then calls reread so
 * the boxes open holding the stored text. save stores the record through StoreFirstRecord, and
 * reread cancels pending changes and loads the first record again. Both emit wordingChanged, so
 * listeners see the new text whichever button was pressed.
 */
#include "wordingboxes.h"

#include "fieldbinder.h"
#include "firstrecord.h"
#include "screens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int charWidthPx = 15;
constexpr int firstBoxRow = 1;
} // namespace

WordingBoxes::WordingBoxes(const QString& table, const QVector<Box>& boxes, QWidget* parent)
    : QWidget(parent), table_(table)
{
    binder_ = new FieldBinder(table_, this);
    grid_ = new QGridLayout;
    int row = firstBoxRow;
    for (const Box& b : boxes) {
        auto* box = new QLineEdit(this);
        binder_->bind(box, b.field);
        if (b.maxChars > 0)
            box->setMaxLength(b.maxChars);
        // The minimum width is at most 40 characters of 15 px. A 12-character box gets 180 px,
        // while a 60-character or unlimited box gets 600 px.
        box->setMinimumWidth(qMin(b.maxChars > 0 ? b.maxChars : 40, 40) * charWidthPx);
        auto* label = new QLabel(b.caption, this);
        label->setBuddy(box);
        grid_->addWidget(label, row, 0);
        grid_->addWidget(box, row++, 1);
        boxes_ << box;
    }

    auto* ok = new QPushButton("確　　定", this);
    auto* cancel = new QPushButton("取　　消", this);
    Screens::onClick(ok, [this] { save(); });
    Screens::onClick(cancel, [this] { reread(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid_);
    layout->addLayout(buttons);
    reread();
}

QStringList WordingBoxes::texts() const
{
    QStringList out;
    for (const QLineEdit* box : boxes_)
        out << box->text();
    return out;
}

void WordingBoxes::addRowAbove(const QString& caption, QWidget* widget)
{
    auto* label = new QLabel(caption, this);
    label->setBuddy(widget);
    // The caption and widget go into row 0, which the boxes never use.
    grid_->addWidget(label, firstBoxRow - 1, 0);
    grid_->addWidget(widget, firstBoxRow - 1, 1);
}

void WordingBoxes::save()
{
    StoreFirstRecord(table_, *binder_);
    emit wordingChanged();
}

void WordingBoxes::reread()
{
    // Cancelling before the refresh drops unsaved edits, so the boxes are reloaded from the stored
    // record.
    table_.cancel();
    table_.refresh();
    table_.first();
    binder_->load();
    emit wordingChanged();
}

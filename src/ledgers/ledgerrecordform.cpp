/*
 * Holds the common part of the visit and payment record dialogs. A subclass adds its rows beneath
 * the three fixed ones, then calls start(), which picks the record from the session, fills the
 * boxes through the binder and labels the action button. In add mode a numbered blank record is
 * appended at once; act() checks the required boxes, stores and posts, then starts another blank
 * record so several can be entered in a row. Edit posts and reopens the record for editing; delete
 * removes it and closes the dialog. recordShown() is called after every load.
 */
#include "ledgerrecordform.h"

#include "fieldbinder.h"
#include "filtertext.h"
#include "messages.h"
#include "numbering.h"
#include "registerwidgets.h"
#include "screens.h"
#include "session.h"
#include "terms.h"
#include "widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Both entry points of an action map to it; any other mode falls to Add.
LedgerAction ledgerAction(Mode::Ledger mode)
{
    switch (mode) {
    case Mode::Ledger::Edit:
    case Mode::Ledger::EditFromLedger: return LedgerAction::Edit;
    case Mode::Ledger::Delete:
    case Mode::Ledger::DeleteFromLedger: return LedgerAction::Delete;
    default: return LedgerAction::Add;
    }
}

LedgerRecordForm::LedgerRecordForm(Mode::Ledger mode, const QString& tableFile, const QString& name, QWidget* parent)
    : QDialog(parent), records_(tableFile), action_(ledgerAction(mode)), name_(name), households_("DANSETAI.dbf")
{
    setWindowTitle(Ui::caption(name));
    binder_ = new FieldBinder(records_, this);
    rows_ = new QGridLayout;
    // Column 1 holds the boxes and takes all spare width; column 2 is for an optional widget
    // beside a box.
    rows_->setColumnStretch(1, 1);

    auto* recordNo = numberBox();
    auto* householdNo = numberBox();
    head_ = new QLineEdit;
    head_->setReadOnly(true);
    // The head's name comes from the households table, not from records_, so it is only shown and
    // never bound.
    head_->setFocusPolicy(Qt::NoFocus);
    binder_->bind(recordNo, "管理番号");
    binder_->bind(householdNo, "檀家番号");
    addRow("管理番号", recordNo);
    addRow(Terms::read().S檀家 + "番号", householdNo);
    addRow("戸主氏名", head_);
}

void LedgerRecordForm::addRow(const QString& caption, QWidget* box, QWidget* beside)
{
    // rowCount() is the next free row, so rows appear in call order, with the three fixed rows
    // first.
    const int row = rows_->rowCount();
    auto* label = new QLabel(caption);
    label->setBuddy(box);
    rows_->addWidget(label, row, 0);
    rows_->addWidget(box, row, 1);
    if (beside)
        rows_->addWidget(beside, row, 2, Qt::AlignLeft);
}

void LedgerRecordForm::start(const QList<QWidget*>& entries, const QList<QWidget*>& required,
                             const QString& requiredMessage, const QList<QWidget*>& hiddenWhenDeleting)
{
    required_ = required;
    requiredMessage_ = requiredMessage;
    actionButton_ = frameRecordScreen(this, name_, rows_);
    Screens::onClick(actionButton_, [this] { act(); });

    const Session& s = session();
    // A new record goes to the household the opener showed; an existing one keeps the household
    // stored with the chosen record.
    household_ = action_ == LedgerAction::Add ? s.CurrentHouseholdNo : s.CurrentRecordHouseholdNo;
    households_.setFilter(FilterText::equals("檀家番号", household_).bracketed());
    // When no household matches, the head box is left empty.
    head_->setText(households_.isEmpty() ? QString() : households_.field("戸主氏名").asString());

    if (action_ == LedgerAction::Add) {
        actionButton_->setText("登　　録");
        startNew();
        return;
    }
    actionButton_->setText(action_ == LedgerAction::Edit ? "修　　正" : "削　　除");
    // Narrows records_ to the single record numbered CurrentRecordNo; edit() is called only when
    // that record exists.
    records_.setFilter(FilterText::allOf({FilterText::equals("管理番号", s.CurrentRecordNo)}));
    if (!records_.isEmpty())
        records_.edit();
    binder_->load();
    recordShown();
    if (action_ == LedgerAction::Delete) {
        for (QWidget* box : entries)
            box->setEnabled(false);
        for (QWidget* button : hiddenWhenDeleting)
            button->hide();
    }
}

// A new record of the household, numbered at once; left untouched, it is never written.
void LedgerRecordForm::startNew()
{
    const qint64 number = nextRecordNumber(records_.fileName(), "管理番号");
    records_.append();
    // Number and household are set before load(), so their boxes show them at once.
    records_.field("管理番号").setValue(number);
    records_.field("檀家番号").setValue(household_);
    binder_->load();
    recordShown();
}

bool LedgerRecordForm::requiredFilled() const
{
    for (QWidget* box : required_) {
        const auto* list = qobject_cast<QComboBox*>(box);
        const auto* line = qobject_cast<QLineEdit*>(box);
        // The first empty box stops the check with one message; a box that is neither a combo box
        // nor a line edit counts as empty.
        if ((list ? list->currentText() : line ? line->text() : QString()).isEmpty()) {
            Messages::confirm(requiredMessage_);
            return false;
        }
    }
    return true;
}

void LedgerRecordForm::act()
{
    switch (action_) {
    case LedgerAction::Add:
        if (!requiredFilled())
            return;
        binder_->store();
        records_.post();
        Messages::confirm(Messages::Registered);
        startNew();
        // After a registration the next blank record is ready and focus moves to the back button.
        Screens::button(*this, "戻　　る")->setFocus();
        break;
    case LedgerAction::Edit:
        if (!requiredFilled())
            return;
        beginEdit(records_);
        binder_->store();
        records_.post();
        Messages::confirm(Messages::Changed);
        // Reopens the posted record for editing so a further change can follow without reloading.
        records_.edit();
        break;
    case LedgerAction::Delete:
        records_.refresh();
        records_.deleteRecord();
        head_->clear();
        Messages::confirm("　　データが削除されました。　　");
        // accept() closes the dialog; a ledger list that opened it runs its statement again
        // afterwards.
        accept();
        break;
    }
}

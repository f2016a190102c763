#pragma once
#include "session.h"
#include "table.h"

#include <QDialog>

class FieldBinder;
class QGridLayout;
class QLineEdit;
class QPushButton;

// What a ledger record screen's mode asks for; opened from the household screen or from the
// ledger of all households, it behaves alike.
enum class LedgerAction { Add, Edit, Delete };
LedgerAction ledgerAction(Mode::Ledger mode);

// One visit or payment of a household. The household is CurrentHouseholdNo when adding, and
// CurrentRecordHouseholdNo with the record CurrentRecordNo when editing or deleting.
class LedgerRecordForm : public QDialog {
    Q_OBJECT
protected:
    // name: the caption's and heading's word ("お参り台帳"). The screen adds its own rows, then
    // calls start().
    LedgerRecordForm(Mode::Ledger mode, const QString& tableFile, const QString& name, QWidget* parent);

    void addRow(const QString& caption, QWidget* box, QWidget* beside = nullptr);

    // Shows the mode's record. In the delete mode the entries are locked and the buttons
    // hiddenWhenDeleting hidden; the required boxes must not be empty when the action button is pressed.
    void start(const QList<QWidget*>& entries, const QList<QWidget*>& required, const QString& requiredMessage,
               const QList<QWidget*>& hiddenWhenDeleting);

    // After a record came on screen (a new one too).
    virtual void recordShown() {}

    LedgerAction action() const { return action_; }

    Table records_;
    FieldBinder* binder_;

private:
    void startNew();
    void act();
    bool requiredFilled() const;

    LedgerAction action_;
    QString name_;
    qint64 household_ = 0;
    Table households_;
    QGridLayout* rows_;
    QLineEdit* head_;
    QList<QWidget*> required_;
    QString requiredMessage_;
    QPushButton* actionButton_ = nullptr;
};

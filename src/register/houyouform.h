#pragma once
#include "session.h"
#include "table.h"
#include "terms.h"

#include <QDialog>

class FieldBinder;
class QComboBox;
class QLineEdit;
class QPushButton;

// A memorial service held for a deceased member of the current household, in MemorialMode.
// The member is chosen by the name in life.
class THouyouForm : public QDialog {
    Q_OBJECT
public:
    explicit THouyouForm(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startNew();
    void nameEntered();
    void nameLeft();
    bool required();
    bool memberFound();
    void act();
    void refillOfficiants();

    Mode::Memorial mode_;
    Terms terms_;
    Table records_;
    Table members_;
    Table eras_;
    FieldBinder* binder_;
    qint64 keptNumber_ = 0;
    QComboBox* name_;
    QLineEdit* recordNo_;
    QLineEdit* personNo_;
    QComboBox* service_;
    QLineEdit* date_;
    QComboBox* time_;
    QComboBox* officiant_;
    QList<QWidget*> entryBoxes_;
    QPushButton* pickDate_;
    QPushButton* addOfficiant_;
    QPushButton* action_;
};

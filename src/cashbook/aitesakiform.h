#pragma once
#include "table.h"

#include <QDialog>

class FieldBinder;
class QLineEdit;
class QPushButton;

// One general counterparty: added (numbered at once, then the next after each registration),
// changed or deleted, by the screen's mode.
class CounterpartyForm : public QDialog {
    Q_OBJECT
protected:
    enum class Mode { Add, Edit, Delete };
    // number: the counterparty shown when editing or deleting.
    CounterpartyForm(Mode mode, qint64 number, QWidget* parent);

private:
    void startNew();
    bool requiredFilled() const;
    void act();

    Mode mode_;
    Table counterparties_;
    FieldBinder* binder_;
    QLineEdit* name_;
    QLineEdit* reading_;
};

class TAitesakiRegiForm : public CounterpartyForm {
    Q_OBJECT
public:
    explicit TAitesakiRegiForm(QWidget* parent = nullptr) : CounterpartyForm(Mode::Add, 0, parent) {}
};

class TAitesakiEditForm : public CounterpartyForm {
    Q_OBJECT
public:
    explicit TAitesakiEditForm(qint64 number, QWidget* parent = nullptr) : CounterpartyForm(Mode::Edit, number, parent) {}
};

class TAitesakiDelForm : public CounterpartyForm {
    Q_OBJECT
public:
    explicit TAitesakiDelForm(qint64 number, QWidget* parent = nullptr) : CounterpartyForm(Mode::Delete, number, parent) {}
};

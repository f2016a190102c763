#pragma once
#include "table.h"
#include "terms.h"

#include <QDialog>

class FieldBinder;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The fields both member screens show over one KAKOCHO.dbf record, and the steps they share.
// TKakochoForm (deceased) and TGenzaichoForm (living) add their modes.
class MemberForm : public QDialog {
    Q_OBJECT
protected:
    MemberForm(bool deceasedScreen, const QString& headName, QWidget* parent);

    void setAction(const QString& caption);
    void startNew();                 // the next person of the household, not yet written
    void openMember();               // the member CurrentPersonNo, kept in editing
    void lockDeathFields();          // the living screen: no date of death, age, mourner, relation
    void lockEntry();                // the delete modes
    bool filled(const QList<QLineEdit*>& boxes) const;
    void save();                     // writes the boxes into the record
    void addAndContinue(QWidget* next);  // saves a new member and starts the next one
    void saveAndKeep(const QString& message);
    void removeMember();             // deletes at once and closes

    virtual void act() = 0;

    Terms terms_;
    Table kakocho_;
    Table eras_;
    FieldBinder* binder_;
    QLineEdit* personNo_;
    QLineEdit* householdNo_;
    QLineEdit* kaimyou_;
    QLineEdit* reading_;
    QLineEdit* nameInLife_;
    QLineEdit* death_;
    QLineEdit* birth_;
    QLineEdit* age_;
    QComboBox* sex_;
    QLineEdit* mourner_;
    QComboBox* relation_;
    QLineEdit* note_;
    QPushButton* pickDeath_;
    QPushButton* pickBirth_;
    QPushButton* addRelation_ = nullptr;
    QPushButton* action_;
    QList<QWidget*> deathWidgets_;

private:
    void refillRelations();
};

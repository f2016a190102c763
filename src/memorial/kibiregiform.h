#pragma once
#include "sheetparts.h"
#include "table.h"

#include <QDate>
#include <QDialog>

class DigitsEdit;
class KanaEdit;
class KibiChoices;
class QLineEdit;

// 忌日表作成: the seven-day memorial table for a person typed in by hand. Opened from the main
// screen.
class TKibiRegiForm : public QDialog {
    Q_OBJECT
public:
    explicit TKibiRegiForm(QWidget* parent = nullptr);

private:
    void pickDeathDate();
    void print(PaperSize size);

    Table eras_;
    QDate died_;
    QLineEdit* layName_;
    QLineEdit* deathDate_;
    DigitsEdit* age_;
    QLineEdit* name_;
    KanaEdit* reading_;
    KibiChoices* choices_;
};

#pragma once
#include "householdsearch.h"
#include "table.h"
#include "terms.h"

#include <QDialog>

class DataGrid;
class KanaHouseholdList;
class MaskedEdit;
class QButtonGroup;
class QComboBox;

// The look-up: one household by kana row, or the households of some conditions, which can be
// edited in place and printed. The choice is left in CurrentHouseholdNo (0 when none).
class TDansetaiSrchForm : public QDialog {
    Q_OBJECT
public:
    explicit TDansetaiSrchForm(const QString& caption, QWidget* parent = nullptr);

private:
    SearchConditions conditions() const;
    void clearConditions();
    void confirm();
    void chooseFromKana(bool byDoubleClick);
    void chooseFromResult();
    void printResult();

    Terms terms_;
    Table result_;
    KanaHouseholdList* kana_;
    QComboBox* category_;
    QComboBox* district_;
    QComboBox* office_;
    MaskedEdit* joinedFrom_;
    MaskedEdit* joinedUntil_;
    QButtonGroup* contributions_;
    DataGrid* resultGrid_;
    SearchConditions searched_;   // what the result list was searched with
};

// The individual look-up: one household by kana row only.
class TDansetaiSrch2Form : public QDialog {
    Q_OBJECT
public:
    explicit TDansetaiSrch2Form(const QString& caption, QWidget* parent = nullptr);

private:
    void choose();

    KanaHouseholdList* kana_;
};

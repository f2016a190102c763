#pragma once
#include <QDialog>

#include "table.h"

class DataGrid;
class FieldBinder;

// Whether a date may be picked now: the era table's current row (then its first, newest row)
// must be today's era. When it is not, the user is asked to register the new era first.
// eraView: the calling screen's own view of GENGO.dbf in 西暦年 order.
bool ConfirmCurrentEra(Table& eraView);

// 元号設定: the era table in record order, edited in place.
class TGengoForm : public QDialog {
    Q_OBJECT
public:
    explicit TGengoForm(QWidget* parent = nullptr);

private:
    void back();

    Table gengo_;
    DataGrid* grid_;
};

// 元号の新規登録: a new row of the era table.
class TGengoRegiForm : public QDialog {
    Q_OBJECT
public:
    explicit TGengoRegiForm(QWidget* parent = nullptr);

private:
    void registerEra();

    Table gengo_;
    FieldBinder* binder_;
};

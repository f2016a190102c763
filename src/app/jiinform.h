#pragma once
#include <QDialog>

#include "table.h"

class FieldBinder;
class QLineEdit;

// 寺院の設定: the temple's name, address, telephone and two switches in JIIN.dbf.
class TJiinForm : public QDialog {
    Q_OBJECT
public:
    explicit TJiinForm(QWidget* parent = nullptr);

private:
    void save();

    Table jiin_;
    FieldBinder* binder_;
    QLineEdit* name_;
    QLineEdit* line1_;
    QLineEdit* phone_;
};

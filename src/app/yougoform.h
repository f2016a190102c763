#pragma once
#include <QDialog>

#include "table.h"

class QButtonGroup;

// 用語設定: the six choices of the temple's wording, written to YOUGO.dbf and YOUGO2.DBF.
class TYougoForm : public QDialog {
    Q_OBJECT
public:
    explicit TYougoForm(QWidget* parent = nullptr);

private:
    void save();

    Table yougo_;
    Table yougo2_;
    QList<QButtonGroup*> groups_;
};

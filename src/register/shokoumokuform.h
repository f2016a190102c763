#pragma once
#include <QDialog>

// 諸項目設定: one button per category list, each opening its editor.
class TShokoumokuForm : public QDialog {
    Q_OBJECT
public:
    explicit TShokoumokuForm(QWidget* parent = nullptr);
};

#pragma once
#include <QDialog>

// Asks before the label sheets: which label stock to use; "印刷プレビュー" goes on (accepted),
// "取　　消" stops.
class TAtenaPrnMSGForm : public QDialog {
    Q_OBJECT
public:
    explicit TAtenaPrnMSGForm(QWidget* parent = nullptr);
};

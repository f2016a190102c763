#pragma once
#include <QDialog>

// バージョン情報: the product, its version and the temple's name.
class TVersionForm : public QDialog {
    Q_OBJECT
public:
    explicit TVersionForm(QWidget* parent = nullptr);
};

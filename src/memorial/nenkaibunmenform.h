#pragma once
#include <QDialog>

// 年回忌案内文面編集: the heading and the two lines of the anniversary notice page
// (NenkaiReibun.dbf), the same for A4 and B5.
class TNenkaiBunmenForm : public QDialog {
    Q_OBJECT
public:
    explicit TNenkaiBunmenForm(QWidget* parent = nullptr);
};

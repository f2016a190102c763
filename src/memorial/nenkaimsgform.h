#pragma once
#include <QDialog>

// 印刷確認メッセージ: asks before the anniversary notices go to the printer without a preview.
// Accepted by "印刷実行", rejected by "取　　消" or the close box.
class TNenkai_MSGForm : public QDialog {
    Q_OBJECT
public:
    explicit TNenkai_MSGForm(QWidget* parent = nullptr);
};

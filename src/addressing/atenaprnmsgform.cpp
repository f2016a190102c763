/*
 * Shows the label-stock notice as four lines. 印刷プレビュー accepts and 取消 rejects, and printLabels goes
 * on only when the dialog is accepted.
 */
#include "atenaprnmsgform.h"

#include "screens.h"
#include "widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAtenaPrnMSGForm::TAtenaPrnMSGForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Ui::caption("あて名印刷確認ﾒｯｾｰｼﾞ"));
    auto* layout = new QVBoxLayout(this);
    for (const char* line : {"あて名ラベルを印刷します。", "ラベルは、ヒサゴの品番\"OP961\"相当品、またはＡ-ｏｎｅの",
                             "品番\"28382\"、\"28919\"相当品をご使用ください。",
                             "何れも１シートで、１２枚のあて名ラベルが作成できます。"})
        layout->addWidget(new QLabel(QString::fromUtf8(line), this));
    auto* go = new QPushButton("印刷プレビュー", this);
    auto* stop = new QPushButton("取　　消", this);
    // As the default button, preview is what Enter chooses.
    go->setDefault(true);
    Screens::onClick(go, [this] { accept(); });
    Screens::onClick(stop, [this] { reject(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(go);
    buttons->addWidget(stop);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}

/*
 * Shows three lines of explanation and ends with Accepted from 印刷実行 or Rejected from 取消.
 * printAllHouseholds goes on only on Accepted.
 */
#include "nenkaimsgform.h"

#include "screens.h"
#include "widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TNenkai_MSGForm::TNenkai_MSGForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Ui::caption("印刷確認メッセージ"));
    auto* layout = new QVBoxLayout(this);
    for (const char* line : {"指定された年に該当する年回忌表を、連続印刷します。",
                             "プレビュー画面は表示されませんので、個々に確認されたい場合は",
                             "\"戸別印刷\"で、プレビュー画面を確認しながら印刷してください。"})
        layout->addWidget(new QLabel(QString::fromUtf8(line), this));
    auto* print = new QPushButton("印刷実行", this);
    auto* cancel = new QPushButton("取　　消", this);
    // accept() and reject() end the dialog's exec with the result the caller tests.
    Screens::onClick(print, [this] { accept(); });
    Screens::onClick(cancel, [this] { reject(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

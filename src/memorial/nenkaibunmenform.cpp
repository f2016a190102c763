/*
 * Edits the notice wording kept in NenkaiReibun.dbf through WordingBoxes. There is a heading row
 * and two body rows, each bound to a field under a caption, below a read-only 指定年の表示 box; 戻る
 * closes the dialog.
 */
#include "nenkaibunmenform.h"

#include "screens.h"
#include "widgets.h"
#include "wordingboxes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TNenkaiBunmenForm::TNenkaiBunmenForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Ui::caption("年回忌案内文面編集"));
    auto* wording = new WordingBoxes("NenkaiReibun.dbf",
                                     {{"表 題 文", "年回表題", 20}, {"１行目文", "年回文1", 52}, {"２行目文", "年回文2", 52}}, this);
    // Shows fixed text only; it is read-only and bound to no field.
    auto* year = new QLineEdit("指定年の表示", this);
    year->setReadOnly(true);
    year->setMaximumWidth(140);
    wording->addRowAbove("", year);

    auto* back = new QPushButton("戻　　る", this);
    Screens::onClick(back, [this] { close(); });
    auto* foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(back);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading("年回忌案内文の編集 (A4,B5共通)", this));
    layout->addWidget(wording);
    layout->addLayout(foot);
}

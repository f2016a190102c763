#include "nenkaibunmenform.h"

#include "fieldbinder.h"
#include "firstrecord.h"
#include "screens.h"
#include "widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TNenkaiBunmenForm::TNenkaiBunmenForm(QWidget* parent) : QDialog(parent), reibun_("NenkaiReibun.dbf")
{
    setWindowTitle(Ui::caption("年回忌案内文面編集"));
    binder_ = new FieldBinder(reibun_, this);
    auto* boxes = new QGridLayout;
    const auto row = [&](int r, const QString& caption, QWidget* box) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        boxes->addWidget(label, r, 0);
        boxes->addWidget(box, r, 1);
    };
    auto* year = new QLineEdit("指定年の表示", this);
    year->setReadOnly(true);
    year->setMaximumWidth(140);
    row(0, "", year);
    const std::tuple<const char*, const char*, int> fields[] {
        {"表 題 文", "年回表題", 20}, {"１行目文", "年回文1", 52}, {"２行目文", "年回文2", 52}};
    int r = 1;
    for (const auto& [caption, field, length] : fields) {
        auto* box = new QLineEdit(this);
        box->setMaxLength(length);
        box->setMinimumWidth(length * 16);
        binder_->bind(box, QString::fromUtf8(field));
        row(r++, QString::fromUtf8(caption), box);
    }

    auto* ok = new QPushButton("確　　定", this);
    auto* cancel = new QPushButton("取　　消", this);
    auto* back = new QPushButton("戻　　る", this);
    Screens::onClick(ok, [this] { save(); });
    Screens::onClick(cancel, [this] { reread(); });
    Screens::onClick(back, [this] { close(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {ok, cancel, back})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading("年回忌案内文の編集 (A4,B5共通)", this));
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    reread();
}

void TNenkaiBunmenForm::save() { StoreFirstRecord(reibun_, *binder_); }

void TNenkaiBunmenForm::reread()
{
    reibun_.cancel();
    reibun_.refresh();
    reibun_.first();
    binder_->load();
}

/*
 * A seven-day memorial sheet for a person typed in by hand. The death date comes only from the era
 * date picker, which uses the GENGO.dbf table opened here. print requires a lay name and a date,
 * then passes the boxes and the KibiChoices selection to ShowKibiSheet.
 */
#include "kibiregiform.h"

#include "entryboxes.h"
#include "hizukeform.h"
#include "kibichoices.h"
#include "messages.h"
#include "screens.h"
#include "session.h"
#include "terms.h"
#include "widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TKibiRegiForm::TKibiRegiForm(QWidget* parent) : QDialog(parent), eras_("GENGO.dbf")
{
    setWindowTitle(Ui::caption("忌日表作成"));
    // The era table is ordered by 西暦年 and positioned at its first record before the picker uses
    // it.
    eras_.setIndex("西暦年");
    eras_.first();
    const Terms terms = Terms::read();

    layName_ = new QLineEdit(this);
    deathDate_ = new EraTextEdit(this);
    // The box is read-only, so its text and died_ change together and only through pickDeathDate.
    deathDate_->setReadOnly(true);
    age_ = new DigitsEdit(this);
    // Input method off and at most three digits keep the age to the whole numbers KibiAgeText
    // accepts.
    age_->setAttribute(Qt::WA_InputMethodEnabled, false);
    age_->setMaxLength(3);
    name_ = new QLineEdit(this);
    reading_ = new KanaEdit(this);
    auto* pick = new QPushButton("日付選択", this);

    auto* boxes = new QGridLayout;
    const auto row = [&](int r, const QString& caption, QWidget* box, QWidget* beside = nullptr) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        boxes->addWidget(label, r, 0);
        boxes->addWidget(box, r, 1);
        if (beside)
            boxes->addWidget(beside, r, 2);
    };
    row(0, "俗　名", layName_);
    row(1, "命　日", deathDate_, pick);
    row(2, Terms::choose(terms.S享年, "享年", "享　年", "行　年"), age_);
    // The name and its reading are optional; when the name is empty the sheet prints the lay name
    // larger in its place.
    row(3, Terms::choose(terms.S戒名, "戒名", "戒　名", "法　名"), name_, new QLabel("※印刷する場合のみ記入", this));
    row(4, "ﾌﾘｶﾞﾅ", reading_, new QLabel("※印刷する場合のみ記入", this));

    choices_ = new KibiChoices(this);
    auto* printA4 = new QPushButton("印 刷 (A4版)", this);
    auto* printB5 = new QPushButton("印 刷 (B5版)", this);
    auto* cancel = new QPushButton("取　　消", this);
    Screens::onClick(pick, [this] { pickDeathDate(); });
    Screens::onClick(printA4, [this] { print(PaperSize::A4); });
    Screens::onClick(printB5, [this] { print(PaperSize::B5); });
    Screens::onClick(cancel, [this] { reject(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {printA4, printB5, cancel})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading("忌日表作成", this));
    layout->addLayout(boxes);
    layout->addWidget(choices_);
    layout->addLayout(buttons);
    Ui::enterMovesFocus(this);
}

void TKibiRegiForm::pickDeathDate()
{
    const PickerExit exit = pickDate(eras_);
    // Any other way of leaving the picker keeps the text and the date as they were.
    if (exit != PickerExit::Confirmed && exit != PickerExit::Cancelled)
        return;
    // Empty after "取　消".
    deathDate_->setText(Ui::throughClipboard(session().PickedText));
    // Cancelling clears the date as well as the text, so print's empty-text check also catches an
    // unset date.
    died_ = exit == PickerExit::Confirmed ? session().PickedDate : QDate();
}

void TKibiRegiForm::print(PaperSize size)
{
    // Only the lay name and the date are checked; the age, name and reading may be empty.
    if (layName_->text().isEmpty() || deathDate_->text().isEmpty()) {
        Messages::confirm("　俗名および命日は必須です。　");
        return;
    }
    ShowKibiSheet(*this, size,
                  {died_, age_->text(), layName_->text(), name_->text(), reading_->text(), choices_->title(),
                   choices_->method()});
}

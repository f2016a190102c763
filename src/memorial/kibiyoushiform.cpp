/*
 * A seven-day memorial sheet for a member of the register. openFor reads the member by 個人番号,
 * refuses a member without a valid death date, and otherwise opens the screen. The screen's ticks
 * decide whether the name and its reading are printed, and print turns the member and the choices
 * into KibiSheetInputs for ShowKibiSheet.
 */
#include "kibiyoushiform.h"

#include "dberror.h"
#include "kibichoices.h"
#include "messages.h"
#include "screens.h"
#include "table.h"
#include "terms.h"
#include "widgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

KibiMember KibiMember::read(qint64 personNo)
{
    Table members("KAKOCHO.dbf");
    // A missing number throws DbError naming the number, before any screen is built.
    if (!members.locate("個人番号", personNo))
        throw DbError(QString("個人番号 %1 の記録が見つかりません。").arg(personNo));
    return {members.field("命日西暦").asDate(), members.field("享年").value(), members.field("俗名").asString(),
            members.field("戒名").asString(), members.field("ﾌﾘｶﾞﾅ").asString()};
}

KibiSheetInputs KibiMember::sheet(bool withName, bool withReading, KibiTitle title, KibiMethod method) const
{
    // A null age gives an empty text, which prints as blanks. Any other value is printed as a
    // whole number, for example 82.0 gives "82".
    const QString ageText = age.isNull() ? QString() : QString::number(age.toLongLong());
    // The reading goes through only together with the name.
    return {died, ageText, layName, withName ? name : QString(), withName && withReading ? reading : QString(), title,
            method};
}

void TKibiYoushiForm::openFor(qint64 personNo)
{
    Screens::guarded([personNo] {
        const KibiMember member = KibiMember::read(personNo);
        // An invalid date, null included, shows a message, and the screen is not opened.
        if (!member.died.isValid()) {
            Messages::confirm("　命日が登録されていないため、忌日表は作成できません。　");
            return;
        }
        Screens::open<TKibiYoushiForm>(member);
    });
}

TKibiYoushiForm::TKibiYoushiForm(const KibiMember& member, QWidget* parent) : QDialog(parent), member_(member)
{
    setWindowTitle(Ui::caption("忌日表の用紙選択"));
    const QString nameWord = Terms::choose(Terms::read().S戒名, "戒名", "戒名", "法名");

    auto* printLayName = new QCheckBox("俗名を印刷する。", this);
    printLayName->setChecked(true);
    // The lay name is always printed, so its tick stays on and cannot be changed.
    printLayName->setEnabled(false);
    printName_ = new QCheckBox(nameWord + "を印刷する。", this);
    printName_->setChecked(true);
    printReading_ = new QCheckBox(nameWord + "に\"ふりがな\"をつける。", this);
    // Unticking the name unticks and disables the reading, so sheet() never receives a reading
    // without a name.
    connect(printName_, &QCheckBox::toggled, this, Screens::slot([this](bool on) {
        if (!on)
            printReading_->setChecked(false);
        printReading_->setEnabled(on);
    }));
    choices_ = new KibiChoices(this);

    auto* printA4 = new QPushButton("印刷(A4版)", this);
    auto* printB5 = new QPushButton("印刷(B5版)", this);
    auto* cancel = new QPushButton("取　　消", this);
    Screens::onClick(printA4, [this] { print(PaperSize::A4); });
    Screens::onClick(printB5, [this] { print(PaperSize::B5); });
    Screens::onClick(cancel, [this] { reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("忌日表の、印刷プレビュー画面に移ります。", this));
    layout->addWidget(new QLabel("下記項目で印刷するものにチェックを入れてください。", this));
    auto* required = new QHBoxLayout;
    required->addWidget(printLayName);
    required->addWidget(new QLabel("(必須)", this));
    required->addStretch();
    layout->addLayout(required);
    layout->addWidget(printName_);
    layout->addWidget(printReading_);
    layout->addWidget(choices_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {printA4, printB5, cancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);
}

void TKibiYoushiForm::print(PaperSize size)
{
    // The ticks and choices are read when a print button is pressed, not when the screen opens.
    ShowKibiSheet(*this, size,
                  member_.sheet(printName_->isChecked(), printReading_->isChecked(), choices_->title(), choices_->method()));
}

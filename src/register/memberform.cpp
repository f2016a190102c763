/*
 * Shared base of the member screens over KAKOCHO.dbf; deceasedScreen picks the caption, the hints
 * and the 続柄 add button. A FieldBinder ties the boxes to the current record. A subclass sets the
 * button's caption with setAction, then calls startNew for a new member or openMember for the
 * session's CurrentPersonNo. Its act calls addAndContinue, saveAndKeep or removeMember, and the
 * first two post through save.
 */
#include "memberform.h"

#include "categorylisteditor.h"
#include "choices.h"
#include "entryboxes.h"
#include "fieldbinder.h"
#include "filtertext.h"
#include "hizukeform.h"
#include "messages.h"
#include "registernumbers.h"
#include "registerwidgets.h"
#include "screens.h"
#include "session.h"
#include "widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

MemberForm::MemberForm(bool deceasedScreen, const QString& headName, QWidget* parent)
    : QDialog(parent), terms_(Terms::read()), kakocho_("KAKOCHO.dbf"), eras_("GENGO.dbf")
{
    // eras_ is put in 西暦年 order at its first record before the date pickers receive it.
    eras_.setIndex("西暦年");
    eras_.first();
    setWindowTitle(Ui::caption(deceasedScreen ? terms_.S過去帳 : QString("現在帳")));
    binder_ = new FieldBinder(kakocho_, this);

    personNo_ = numberBox();
    householdNo_ = numberBox();
    kaimyou_ = new QLineEdit;
    reading_ = new KanaEdit;
    nameInLife_ = new QLineEdit;
    death_ = new EraTextEdit;
    birth_ = new EraTextEdit;
    // Dates cannot be typed; they are set only through the 日付選択 buttons.
    for (QLineEdit* date : {death_, birth_})
        date->setReadOnly(true);
    age_ = new DigitsEdit;
    // 享年 is limited to three digits.
    age_->setMaxLength(3);
    age_->setMaximumWidth(60);
    sex_ = new QComboBox;
    mourner_ = new QLineEdit;
    relation_ = new QComboBox;
    note_ = new QLineEdit;
    pickDeath_ = new QPushButton("日付選択");
    pickBirth_ = new QPushButton("日付選択");
    Screens::onClick(pickDeath_, [this] { pickDateInto(kakocho_, death_, "命日和暦", "命日西暦", eras_); });
    Screens::onClick(pickBirth_, [this] { pickDateInto(kakocho_, birth_, "生年月日和暦", "生年月日西暦", eras_); });

    binder_->bind(personNo_, "個人番号");
    binder_->bind(householdNo_, "檀家番号");
    binder_->bind(kaimyou_, "戒名");
    binder_->bind(reading_, "ﾌﾘｶﾞﾅ");
    binder_->bind(nameInLife_, "俗名");
    binder_->bind(death_, "命日和暦");
    binder_->bind(birth_, "生年月日和暦");
    binder_->bind(age_, "享年");
    binder_->bind(sex_, "性別");
    binder_->bind(mourner_, "喪主名");
    binder_->bind(relation_, "続柄");
    binder_->bind(note_, "備考");

    Table sexes("SEIKUBUN.dbf");
    Ui::fillChoices(sex_, sexes, "性別");
    refillRelations();

    auto* grid = new QGridLayout;
    int row = 0;
    // The lambda only places the label in column 0 and returns it. Each caller places its own box,
    // because some rows hold layouts or extra widgets.
    auto label = [&](const QString& caption, QWidget* box) {
        auto* l = new QLabel(caption);
        l->setBuddy(box);
        grid->addWidget(l, row, 0);
        return l;
    };
    label("個人番号", personNo_);
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(personNo_);
    auto* householdLabel = new QLabel(terms_.S檀家 + "番号");
    householdLabel->setBuddy(householdNo_);
    numbers->addSpacing(16);
    numbers->addWidget(householdLabel);
    numbers->addWidget(householdNo_);
    numbers->addWidget(new QLabel("(戸主 : " + headName + ")"));
    numbers->addStretch();
    // The number row spans columns 1 and 2.
    grid->addLayout(numbers, row++, 1, 1, 2);

    label(Terms::choose(terms_.S戒名, "戒名", "戒　名", "法　名"), kaimyou_);
    grid->addWidget(kaimyou_, row++, 1);
    label("ﾌﾘｶﾞﾅ", reading_);
    grid->addWidget(reading_, row++, 1);
    label("俗　名", nameInLife_);
    grid->addWidget(nameInLife_, row, 1);
    if (deceasedScreen)
        grid->addWidget(hintLabel("不明"), row, 2);
    ++row;
    // deathWidgets_ gathers the labels and boxes for 命日, 享年, 喪主名 and 続柄, which lockDeathFields
    // disables together.
    deathWidgets_ << label("命　日", death_) << death_;
    grid->addWidget(death_, row, 1);
    grid->addWidget(pickDeath_, row++, 2, Qt::AlignLeft);
    label("生年月日", birth_);
    grid->addWidget(birth_, row, 1);
    grid->addWidget(pickBirth_, row++, 2, Qt::AlignLeft);
    deathWidgets_ << label(Terms::choose(terms_.S享年, "享年", "享　年", "行　年"), age_) << age_;
    auto* ageRow = new QHBoxLayout;
    ageRow->addWidget(age_);
    if (deceasedScreen)
        ageRow->addWidget(hintLabel("999"));
    ageRow->addStretch();
    grid->addLayout(ageRow, row++, 1, 1, 2);
    label("性　別", sex_);
    grid->addWidget(sex_, row++, 1);
    deathWidgets_ << label("喪主名", mourner_) << mourner_;
    grid->addWidget(mourner_, row++, 1);
    deathWidgets_ << label("続　柄", relation_) << relation_;
    grid->addWidget(relation_, row, 1);
    // The add button exists only on the deceased screen; lockEntry hides it only when it is
    // present.
    if (deceasedScreen) {
        addRelation_ = new QPushButton("続柄区分 追加");
        auto* relationRow = new QHBoxLayout;
        relationRow->addWidget(new QLabel("(喪主から見た続柄)"));
        relationRow->addWidget(addRelation_);
        relationRow->addStretch();
        grid->addLayout(relationRow, row, 2);
        Screens::onClick(addRelation_, [this] {
            Screens::open<TTsuzukiForm>();
            // The 続柄 choices are refilled after TTsuzukiForm returns, so a newly added entry can
            // be chosen.
            refillRelations();
        });
    }
    ++row;
    label("備　考", note_);
    grid->addWidget(note_, row++, 1);
    grid->setColumnStretch(1, 1);

    // The action button runs the subclass's act.
    action_ = frameRecordScreen(this, deceasedScreen ? terms_.S過去帳 : QString("現在帳"), grid);
    Screens::onClick(action_, [this] { act(); });
    resize(640, 480);
}

void MemberForm::setAction(const QString& caption) { action_->setText(caption); }

void MemberForm::refillRelations()
{
    Table relations("TSUZUKI.dbf");
    Ui::fillChoices(relation_, relations, "続柄");
}

void MemberForm::startNew()
{
    // The new 個人番号 is stored in the session's CurrentPersonNo before the blank record is appended.
    // The record then gets that number, the current household and a false 生没区分, and load shows
    // them.
    const qint64 number = nextPersonNumber();
    session().CurrentPersonNo = number;
    kakocho_.append();
    kakocho_.field("個人番号").setValue(number);
    kakocho_.field("檀家番号").setValue(session().CurrentHouseholdNo);
    kakocho_.field("生没区分").setValue(false);
    binder_->load();
}

void MemberForm::openMember()
{
    // The record is put into edit only when the filter finds the member; load shows whatever
    // record is current.
    kakocho_.setFilter(FilterText::allOf({FilterText::equals("個人番号", session().CurrentPersonNo)}));
    if (!kakocho_.isEmpty())
        kakocho_.edit();
    binder_->load();
}

void MemberForm::lockDeathFields()
{
    for (QWidget* w : deathWidgets_) {
        w->setEnabled(false);
        // Labels are only disabled; line edits and combo boxes are greyed as well.
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            setGrey(w, true);
    }
    pickDeath_->hide();
}

void MemberForm::lockEntry()
{
    for (QWidget* box : std::initializer_list<QWidget*> {kaimyou_, reading_, nameInLife_, death_, birth_, age_, sex_,
                                                          mourner_, relation_, note_})
        box->setEnabled(false);
    pickDeath_->hide();
    pickBirth_->hide();
    if (addRelation_)
        addRelation_->hide();
}

bool MemberForm::filled(const QList<QLineEdit*>& boxes) const
{
    // True when no box is empty; an empty list also gives true.
    return std::none_of(boxes.begin(), boxes.end(), [](QLineEdit* box) { return box->text().isEmpty(); });
}

void MemberForm::save()
{
    // The record is put back into edit when it is only being browsed, so that store writes into an
    // editable record.
    if (kakocho_.state() == RecordView::State::Browse)
        kakocho_.edit();
    binder_->store();
    kakocho_.post();
}

void MemberForm::addAndContinue(QWidget* next)
{
    // Every record saved through this path gets a true 生没区分, replacing the false that startNew
    // set.
    kakocho_.field("生没区分").setValue(true);
    save();
    Messages::confirm(Messages::Registered);
    // A fresh number and a blank record follow, so the dialog stays open, and next gets the focus.
    startNew();
    next->setFocus();
}

void MemberForm::saveAndKeep(const QString& message)
{
    save();
    Messages::confirm(message);
    // Editing resumes after the post, so a second press saves the same record again.
    kakocho_.edit();
}

void MemberForm::removeMember()
{
    // The record is refreshed before it is deleted. accept then closes the dialog as a success.
    kakocho_.refresh();
    kakocho_.deleteRecord();
    Messages::confirm("　　データが削除されました。　　");
    accept();
}

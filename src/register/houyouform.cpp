/*
 * Records one memorial service in HOUYOUKIROKU.DBF for a deceased member of the current household,
 * in the mode read from the session when the dialog is built. A FieldBinder ties each entry box to
 * a field of records_: load copies the record into the boxes and store copies them back. In Add
 * mode a blank record is appended, and the name box's focus events search members_ among the
 * household's members with a 命日和暦 to fill 管理番号 and 個人番号. act then posts the record and starts the
 * next one. Edit and Delete open the record whose 管理番号 is the session's CurrentRecordNo, with the
 * name fixed; Delete disables entry, deletes the record and closes the dialog.
 */
#include "houyouform.h"

#include "categorylisteditor.h"
#include "choices.h"
#include "fieldbinder.h"
#include "filtertext.h"
#include "hizukeform.h"
#include "messages.h"
#include "numbering.h"
#include "registerwidgets.h"
#include "screens.h"
#include "session.h"
#include "widgets.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The household's deceased members, those with that name in life when one is given.
QString deceasedFilter(const QString& nameInLife = {})
{
    // Reads CurrentHouseholdNo at each call, so the filter follows whatever household the session
    // holds at that moment.
    QList<FilterText::Condition> conditions {FilterText::equals("檀家番号", session().CurrentHouseholdNo)};
    if (!nameInLife.isEmpty())
        conditions << FilterText::equals("俗名", nameInLife);
    // Only members whose 命日和暦 is set pass, so living members never appear as choices.
    conditions << FilterText::notNull("命日和暦");
    return FilterText::allOf(conditions);
}

} // namespace

THouyouForm::THouyouForm(QWidget* parent)
    : QDialog(parent), mode_(session().MemorialMode), terms_(Terms::read()), records_("HOUYOUKIROKU.DBF"),
      members_("KAKOCHO.dbf"), eras_("GENGO.dbf")
{
    // eras_ is put in 西暦年 order at its first record before it is handed to the date picker.
    eras_.setIndex("西暦年");
    eras_.first();
    setWindowTitle(Ui::caption("法要記録"));
    binder_ = new FieldBinder(records_, this);

    name_ = new QComboBox;
    name_->setEditable(true);
    // The dialog filters the name box's own focus events; see eventFilter.
    name_->installEventFilter(this);
    recordNo_ = numberBox();
    personNo_ = numberBox();
    service_ = new QComboBox;
    date_ = new EraTextEdit;
    // The date cannot be typed. It is set only through 日付選択, whose picker is given both the 法要日和暦
    // and 法要日西暦 field names.
    date_->setReadOnly(true);
    time_ = new QComboBox;
    officiant_ = new QComboBox;
    auto* sermon1 = new QLineEdit;
    auto* sermon2 = new QLineEdit;
    auto* sermon3 = new QLineEdit;
    auto* note = new QLineEdit;
    // These are the boxes Delete mode disables. recordNo_ and personNo_ are left out because they
    // are only greyed or filled by code.
    entryBoxes_ = {name_, service_, date_, time_, officiant_, sermon1, sermon2, sermon3, note};

    // recordNo_ and personNo_ are bound as well, so the numbers nameLeft writes into them are what
    // store saves.
    binder_->bind(recordNo_, "管理番号");
    binder_->bind(personNo_, "個人番号");
    binder_->bind(service_, "法要名");
    binder_->bind(date_, "法要日和暦");
    binder_->bind(time_, "時刻");
    binder_->bind(officiant_, "担当者");
    binder_->bind(sermon1, "法話記録1行");
    binder_->bind(sermon2, "法話記録2行");
    binder_->bind(sermon3, "法話記録3行");
    binder_->bind(note, "備考");

    Table services("HOUYOUKUBUN.DBF");
    Ui::fillChoices(service_, services, "法要名");
    Table times("JIKANTAI.dbf");
    Ui::fillChoices(time_, times, "時間帯");
    refillOfficiants();
    // The name box is not bound to a field. Its choices are the household's members with a 命日和暦,
    // and the name is used only to look up 個人番号.
    members_.setFilter(deceasedFilter());
    Ui::fillChoices(name_, members_, "俗名");

    pickDate_ = new QPushButton("日付選択");
    Screens::onClick(pickDate_, [this] { pickDateInto(records_, date_, "法要日和暦", "法要日西暦", eras_); });
    addOfficiant_ = new QPushButton("担当者区分 追加");
    // The officiant choices are refilled after TTantoshaForm returns, so a 担当者 added there can be
    // picked at once.
    Screens::onClick(addOfficiant_, [this] {
        Screens::open<TTantoshaForm>();
        refillOfficiants();
    });

    auto* grid = new QGridLayout;
    int row = 0;
    // Each call puts a buddy label in column 0 and the box in column 1, with an optional widget
    // beside it in column 2, then moves to the next row.
    auto add = [&](const QString& caption, QWidget* box, QWidget* beside = nullptr) {
        auto* label = new QLabel(caption);
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        if (beside)
            grid->addWidget(beside, row, 2, Qt::AlignLeft);
        ++row;
    };
    add("俗　名", name_);
    add("管理番号", recordNo_);
    add("個人番号", personNo_);
    add("法要名", service_);
    add("法要日", date_, pickDate_);
    add("時  刻", time_);
    add("担当者", officiant_, addOfficiant_);
    add("法話記録1", sermon1);
    add("法話記録2", sermon2);
    add("法話記録3", sermon3);
    add("備  考", note);
    grid->setColumnStretch(1, 1);
    action_ = frameRecordScreen(this, "法要記録", grid);
    Screens::onClick(action_, [this] { act(); });
    resize(620, 460);

    switch (mode_) {
    case Mode::Memorial::Add:
        action_->setText("登　　録");
        startNew();
        break;
    case Mode::Memorial::Edit:
    case Mode::Memorial::Delete:
        action_->setText(mode_ == Mode::Memorial::Edit ? "修　　正" : "削　　除");
        // The record is put into edit only when the 管理番号 filter finds it; load then shows whatever
        // record is current.
        records_.setFilter(FilterText::allOf({FilterText::equals("管理番号", session().CurrentRecordNo)}));
        if (!records_.isEmpty())
            records_.edit();
        binder_->load();
        // This replaces the household filter with the single member whose 個人番号 is the session's
        // CurrentPersonNo, only to show that member's name. The name box is then disabled, so the
        // member cannot change in these modes.
        members_.setFilter(FilterText::equals("個人番号", session().CurrentPersonNo).bracketed());
        name_->setEditText(members_.isEmpty() ? QString() : members_.field("俗名").asString());
        name_->setEnabled(false);
        // In Delete mode every entry box is disabled and both side buttons are hidden, leaving
        // only the action button.
        if (mode_ == Mode::Memorial::Delete) {
            for (QWidget* box : entryBoxes_)
                box->setEnabled(false);
            pickDate_->hide();
            addOfficiant_->hide();
        }
        break;
    }
}

void THouyouForm::refillOfficiants()
{
    Table officiants("TANTOSHA.dbf");
    Ui::fillChoices(officiant_, officiants, "担当者");
}

void THouyouForm::startNew()
{
    // The next 管理番号 is reserved here but not written into the record. nameLeft shows it in
    // recordNo_ once a name is chosen, and store saves it from there.
    keptNumber_ = nextRecordNumber("HOUYOUKIROKU.DBF", "管理番号");
    records_.append();
    binder_->load();
    name_->setEditText(QString());
    // Both numbers stay grey until a name is chosen.
    setGrey(recordNo_, true);
    setGrey(personNo_, true);
}

bool THouyouForm::eventFilter(QObject* watched, QEvent* event)
{
    // The drop-down list taking the focus neither enters nor leaves the box.
    const bool focusMove = (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
    // Entering the box runs nameEntered and leaving it runs nameLeft, each through
    // Screens::guarded. The event is always passed on, so the box still handles its focus
    // normally.
    if (watched == name_ && focusMove) {
        if (event->type() == QEvent::FocusIn)
            Screens::guarded([this] { nameEntered(); });
        else
            Screens::guarded([this] { nameLeft(); });
    }
    return QDialog::eventFilter(watched, event);
}

void THouyouForm::nameEntered()
{
    members_.setFilter(deceasedFilter());
    // When the household has no deceased member, a service cannot be recorded, so the message is
    // shown and reject closes the dialog.
    if (!members_.isEmpty())
        return;
    Messages::confirm(Terms::choose(terms_.S過去帳, "過去帳", "　俗名がありません。　先に、過去帳に登録してください。　",
                                    "　俗名がありません。　先に、法名帳に登録してください。　"));
    reject();
}

// The first deceased member of the household by that name; only deceased members have services.
void THouyouForm::nameLeft()
{
    const QString name = name_->currentText();
    const bool chosen = !name.isEmpty();
    // An empty name greys and clears both numbers. Any other name shows the reserved number: for
    // example, keptNumber_ 15 puts 15 in recordNo_.
    setGrey(recordNo_, !chosen);
    setGrey(personNo_, !chosen);
    if (!chosen) {
        recordNo_->clear();
        personNo_->clear();
        return;
    }
    recordNo_->setText(QString::number(keptNumber_));
    members_.setFilter(deceasedFilter(name));
    members_.first();
    // This takes the first match's 個人番号, or "0" when no deceased member of the household has that
    // name. memberFound treats "0" as a refusal.
    personNo_->setText(members_.isEmpty() ? "0" : members_.field("個人番号").asString());
}

bool THouyouForm::required()
{
    // Only name, service and date are checked; time, officiant, sermon lines and note may stay
    // empty.
    if (!name_->currentText().isEmpty() && !service_->currentText().isEmpty() && !date_->text().isEmpty())
        return true;
    Messages::confirm("　俗名、法要名、法要日は必須です。　");
    return false;
}

bool THouyouForm::memberFound()
{
    if (personNo_->text() != "0")
        return true;
    Messages::confirm("　「" + name_->currentText() + "」は" + terms_.S過去帳 + "に登録されていません。　俗名を選び直してください。　");
    name_->setFocus();
    return false;
}

void THouyouForm::act()
{
    switch (mode_) {
    case Mode::Memorial::Add:
        // This runs again so that both numbers match the name in the box at the moment of saving,
        // whatever focus events came before.
        nameLeft();
        if (!required() || !memberFound())
            return;
        binder_->store();
        records_.post();
        Messages::confirm(Messages::Registered);
        // startNew reserves a fresh number and appends a blank record, so the dialog stays open
        // for the next service.
        startNew();
        name_->setFocus();
        break;
    case Mode::Memorial::Edit:
        if (!required())
            return;
        // The record is put back into edit when it is only being browsed, so that store writes
        // into an editable record.
        if (records_.state() == RecordView::State::Browse)
            records_.edit();
        binder_->store();
        records_.post();
        Messages::confirm(Messages::Changed);
        // Editing resumes after the post, so a second press saves the same record again.
        records_.edit();
        break;
    case Mode::Memorial::Delete:
        // The record is refreshed before it is deleted. accept then closes the dialog as a
        // success.
        records_.refresh();
        records_.deleteRecord();
        name_->setEditText(QString());
        Messages::confirm("　　データが削除されました。　　");
        accept();
        break;
    }
}

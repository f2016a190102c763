/*
 * The contribution payment form binds the payment fields of FUTANKIN.dbf to editors. When the
 * contribution name box loses focus, it fills the read-only amount box from FUTANKUBUN.DBF. eras_
 * is opened on GENGO.dbf in 西暦年 order and handed to the date picker, which writes both the era
 * text and the Western date of the payment day.
 */
#include "futankinform.h"

#include "categorylisteditor.h"
#include "entryboxes.h"
#include "fieldbinder.h"
#include "filtertext.h"
#include "hizukeform.h"
#include "ledgerchoices.h"
#include "ledgerrange.h"
#include "messages.h"
#include "registerwidgets.h"
#include "screens.h"
#include "session.h"
#include "widgets.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

qint64 contributionAmount(const QString& name)
{
    // The table is opened afresh on every call and filtered to the rows whose 会費名 equals name; the
    // amount read is the current record's, rounded half away from zero, so 1500.5 gives 1501.
    Table kinds("FUTANKUBUN.DBF");
    kinds.setFilter(FilterText::equals("会費名", name).bracketed());
    return kinds.isEmpty() ? 0 : std::llround(kinds.field("会費金額").asFloat());
}

TFutankinForm::TFutankinForm(QWidget* parent)
    : LedgerRecordForm(session().ContributionMode, "FUTANKIN.dbf", "負担金台帳", parent), eras_("GENGO.dbf")
{
    // The era table is put in Western-year order and moved to its first row before the picker uses
    // it.
    eras_.setIndex("西暦年");
    eras_.first();
    name_ = choiceBox("FUTANKUBUN.DBF", "会費名", true);
    name_->installEventFilter(this);
    amount_ = new QLineEdit;
    amount_->setReadOnly(true);
    amount_->setFocusPolicy(Qt::NoFocus);
    auto* paid = new DigitsEdit(nullptr, true);
    paid->setMaxLength(10);
    auto* day = new EraTextEdit;
    day->setReadOnly(true);
    auto* note = new QLineEdit;
    binder_->bind(name_, "会費名");
    binder_->bind(amount_, "会費金額");
    binder_->bind(paid, "入金額");
    binder_->bind(day, "入金日和暦");
    binder_->bind(note, "備考");

    auto* pickDay = new QPushButton("日付選択");
    auto* addKind = categoryButton("負担金区分 追加", [] { Screens::open<TFutankubunForm>(); },
                                   name_, "FUTANKUBUN.DBF", "会費名");
    Screens::onClick(pickDay, [this, day] { pickDateInto(records_, day, "入金日和暦", "入金日西暦", eras_); });

    addRow("会費名", name_, addKind);
    addRow("会費金額", amount_);
    addRow("入金額", paid, new QLabel("（円）"));
    addRow("入金日", day, pickDay);
    addRow("備　考", note);
    resize(620, 380);
    start({name_, paid, day, note}, {name_, paid, day}, "　会費名、入金額、入金日は必須です。　", {pickDay, addKind});
}

bool TFutankinForm::eventFilter(QObject* watched, QEvent* event)
{
    // The drop-down list taking the focus does not leave the box.
    if (watched == name_ && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        Screens::guarded([this] { nameLeft(); });
    // The event always goes on to the base filter, whether or not nameLeft ran.
    return LedgerRecordForm::eventFilter(watched, event);
}

void TFutankinForm::nameLeft()
{
    const QString name = name_->currentText();
    // An empty name greys the amount box and empties it; any other name shows its amount, which is
    // 0 when the name is not listed.
    setGrey(amount_, name.isEmpty());
    amount_->setText(name.isEmpty() ? QString() : Ui::throughClipboard(QString::number(contributionAmount(name))));
}

// When a record is shown, only the grey state is renewed; the amount box keeps the bound stored
// value instead of a fresh lookup.
void TFutankinForm::recordShown() { setGrey(amount_, name_->currentText().isEmpty()); }

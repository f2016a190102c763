/*
 * Builds the one counterparty screen used for adding, changing and deleting; its mode picks the
 * heading, the action button's caption and what that button does. A FieldBinder ties each box to a
 * field of AITESAKI.DBF: load fills the boxes from the current record and store writes them back
 * before a post. Adding works on a freshly appended record that is numbered at once, and a new one
 * is started after every registration. Changing and deleting filter the table to the given number
 * and load that record; when deleting, every box is read-only.
 */
#include "aitesakiform.h"

#include "entryboxes.h"
#include "fieldbinder.h"
#include "filtertext.h"
#include "jyuushoform.h"
#include "messages.h"
#include "numbering.h"
#include "registerwidgets.h"
#include "screens.h"
#include "widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CounterpartyForm::CounterpartyForm(Mode mode, qint64 number, QWidget* parent)
    : QDialog(parent), mode_(mode), counterparties_("AITESAKI.DBF")
{
    setWindowTitle(Ui::caption("一般相手先"));
    binder_ = new FieldBinder(counterparties_, this);
    auto* rows = new QGridLayout;
    rows->setColumnStretch(1, 1);
    QList<QWidget*> entries;
    // Each row goes below the last one: rowCount gives the next free row, the caption takes column
    // 0, the box column 1 and an optional widget column 2.
    const auto addRow = [&](const QString& caption, QWidget* box, QWidget* beside = nullptr) {
        const int row = rows->rowCount();
        auto* label = new QLabel(caption);
        label->setBuddy(box);
        rows->addWidget(label, row, 0);
        rows->addWidget(box, row, 1);
        if (beside)
            rows->addWidget(beside, row, 2, Qt::AlignLeft);
        entries << box;
    };
    // Binds a line edit to the field and lays it out. A plain QLineEdit is made unless a box such
    // as a KanaEdit is passed in.
    const auto text = [&](const QString& caption, const QString& field, QLineEdit* box = nullptr) {
        box = box ? box : new QLineEdit;
        binder_->bind(box, field);
        addRow(caption, box);
        return box;
    };

    QLineEdit* numberShown = numberBox();
    binder_->bind(numberShown, "相手先番号");
    addRow("相手先番号", numberShown);
    name_ = text("相 手 先", "相手先");
    reading_ = text("ﾌﾘｶﾞﾅ", "ﾌﾘｶﾞﾅ", new KanaEdit);
    auto* postalCode = new MaskedEdit(MaskedEdit::Mask::PostalCode);
    postalCode->setMaxLength(8);
    postalCode->setMaximumWidth(110);
    binder_->bind(postalCode, "郵便番号");
    auto* lookup = new QPushButton("〒→住所");
    addRow("郵便番号", postalCode, lookup);
    QLineEdit* address1 = text("住  所 1", "住所1");
    QLineEdit* address2 = text("住  所 2", "住所2");
    text("住  所 3", "住所3");
    text("ＴＥＬ", "ＴＥＬ");
    text("ＦＡＸ", "ＦＡＸ");
    text("携帯電話", "携帯電話");
    text("E-mail", "Email");
    text("備  考", "備考");
    Screens::onClick(lookup, [this, postalCode, address1, address2] {
        PostalToAddress({counterparties_, postalCode, address1, address2});
    });

    // Indexed by int(mode) in the enum's order: Add 0, Edit 1, Delete 2.
    const QString headings[] {"一般相手先 追加登録", "一般相手先 修正", "一般相手先 削除"};
    const QString actions[] {"登　　録", "修　　正", "削　　除"};
    QPushButton* action = frameRecordScreen(this, headings[int(mode)], rows);
    action->setText(actions[int(mode)]);
    Screens::onClick(action, [this] { act(); });
    resize(560, 480);

    if (mode == Mode::Add) {
        startNew();
        return;
    }
    // Only the counterparty with this number stays visible, so load fills the boxes from it.
    counterparties_.setFilter(FilterText::allOf({FilterText::equals("相手先番号", number)}));
    binder_->load();
    if (mode == Mode::Delete) {
        binder_->setReadOnly(true);
        lookup->hide();
    }
}

// A new counterparty, numbered at once; left untouched, it is never written.
void CounterpartyForm::startNew()
{
    const qint64 number = nextRecordNumber(counterparties_.fileName(), "相手先番号");
    counterparties_.append();
    // The number is set on the appended record before load, so the number box shows it from the
    // start.
    counterparties_.field("相手先番号").setValue(number);
    binder_->load();
}

bool CounterpartyForm::requiredFilled() const
{
    // Both the name and the reading must be non-empty; otherwise the user sees a message and the
    // action stops.
    if (!name_->text().isEmpty() && !reading_->text().isEmpty())
        return true;
    Messages::confirm("　相手先、ﾌﾘｶﾞﾅ は必須です。　");
    return false;
}

void CounterpartyForm::act()
{
    switch (mode_) {
    case Mode::Add:
        if (!requiredFilled())
            return;
        // After the post the screen stays open on a new numbered record, with the focus on the
        // name.
        binder_->store();
        counterparties_.post();
        Messages::confirm(Messages::Registered);
        startNew();
        name_->setFocus();
        break;
    case Mode::Edit:
        if (!requiredFilled())
            return;
        // Puts the loaded record into editing before the boxes are stored into it.
        beginEdit(counterparties_);
        binder_->store();
        counterparties_.post();
        Messages::confirm(Messages::Changed);
        accept();
        break;
    case Mode::Delete:
        // The screen closes whether or not the deletion is confirmed.
        if (Messages::ask("　選択した相手先データを削除しますか。　")) {
            counterparties_.refresh();
            counterparties_.deleteRecord();
        }
        accept();
        break;
    }
}

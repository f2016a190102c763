/*
 * Edits the temple's single profile record in JIIN.dbf through a FieldBinder that copies between
 * the boxes and the record's fields. The constructor loads the record into the boxes, and save
 * checks the required texts, stores the boxes back and marks the profile settled. Until that mark
 * is set, the dialog opens with both switches turned on and cancel disabled, so the first profile
 * has to be saved.
 */
#include "jiinform.h"

#include "entryboxes.h"
#include "fieldbinder.h"
#include "jyuushoform.h"
#include "messages.h"
#include "screens.h"
#include "widgets.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

// binder_ is parented to the dialog and holds jiin_, so it must never outlive the form's own
// Table.
TJiinForm::TJiinForm(QWidget* parent) : QDialog(parent), jiin_("JIIN.dbf"), binder_(new FieldBinder(jiin_, this))
{
    setWindowTitle(Ui::caption("寺院の設定"));
    Ui::withoutCloseBox(this);

    name_ = new QLineEdit(this);
    auto* postal = new MaskedEdit(MaskedEdit::Mask::PostalCode, this);
    line1_ = new QLineEdit(this);
    auto* line2 = new QLineEdit(this);
    phone_ = new QLineEdit(this);
    auto* fax = new QLineEdit(this);
    auto* showName = new QCheckBox("寺院名をメニュー画面に表示する", this);
    auto* printName = new QCheckBox("寺院名、住所等を忌日表、年回忌表に印刷する", this);
    // The width is set to fit "0000-00000" plus a 16-pixel margin.
    postal->setMaximumWidth(postal->fontMetrics().horizontalAdvance("0000-00000") + 16);
    binder_->bind(name_, "寺院名");
    binder_->bind(postal, "郵便番号");
    binder_->bind(line1_, "住所1");
    binder_->bind(line2, "住所2");
    binder_->bind(phone_, "ＴＥＬ");
    binder_->bind(fax, "ＦＡＸ");
    binder_->bind(showName, "寺院名表示");
    binder_->bind(printName, "寺院名印刷");

    auto* pick = new QPushButton("住所選択", this);
    auto* lookup = new QPushButton("〒→住所", this);
    auto* ok = new QPushButton("設　　定", this);
    auto* cancel = new QPushButton("取　　消", this);
    // The address helpers get the table and the three boxes together, so picking an address or
    // looking up a postal code fills the same boxes that the binder stores.
    const AddressForm address {jiin_, postal, line1_, line2};
    Screens::onClick(pick, [address] { PickAddress(address); });
    Screens::onClick(lookup, [address] { PostalToAddress(address); });
    Screens::onClick(ok, [this] { save(); });
    // Cancel abandons any pending edit, including the one the constructor starts on an unsettled
    // profile.
    Screens::onClick(cancel, [this] {
        jiin_.cancel();
        reject();
    });

    auto* fields = new QGridLayout;
    const auto row = [&](int r, const char* caption, QWidget* box, const char* note = nullptr) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(box);
        fields->addWidget(label, r, 0);
        fields->addWidget(box, r, 1);
        if (note)
            fields->addWidget(new QLabel(QString::fromUtf8(note), this), r, 2);
    };
    row(0, "寺 院 名", name_, "※必須");
    row(1, "郵便番号", postal);
    auto* addressButtons = new QHBoxLayout;
    addressButtons->addWidget(lookup);
    addressButtons->addWidget(pick);
    addressButtons->addStretch();
    fields->addLayout(addressButtons, 1, 2);
    row(2, "住 所1", line1_, "※必須");
    row(3, "住 所2", line2);
    row(4, "ＴＥＬ", phone_, "※必須　例)1234-56-7890");
    row(5, "ＦＡＸ", fax);
    fields->addWidget(showName, 6, 1, 1, 2);
    fields->addWidget(printName, 7, 1, 1, 2);
    fields->setColumnMinimumWidth(1, 360);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading("寺院の設定", this));
    layout->addLayout(fields);
    layout->addLayout(buttons);
    Ui::enterMovesFocus(this);

    // The first profile must be saved: both switches on, no way to cancel.
    jiin_.first();
    // An empty table counts as unsettled, just as a record with 初期設定済 false does.
    const bool settled = !jiin_.isEmpty() && jiin_.field("初期設定済").asBoolean();
    if (!settled) {
        jiin_.edit();
        jiin_.field("寺院名表示").setValue(true);
        jiin_.field("寺院名印刷").setValue(true);
    }
    // load runs after the defaults are written, so the two checkboxes show them.
    binder_->load();
    cancel->setEnabled(settled);
}

void TJiinForm::save()
{
    // Only the name, the first address line and the telephone are required; text made only of
    // blanks counts as empty.
    if (name_->text().trimmed().isEmpty() || line1_->text().trimmed().isEmpty() || phone_->text().trimmed().isEmpty()) {
        Messages::confirm("  寺院名、住所およびＴＥＬは必須です。  ");
        return;
    }
    beginEdit(jiin_);
    binder_->store();
    // 初期設定済 is set on every save, and the constructor and the main menu both read it as a sign
    // that a profile exists.
    jiin_.field("初期設定済").setValue(true);
    jiin_.post();
    Messages::confirm("　寺院が設定されました。　");
    accept();
}

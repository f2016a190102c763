/*
 * One screen class serves six address-printing screens; each AddressScreen maps to an object name,
 * a stock and a title. The stock fixes both the layout and its offsets table. The constructor
 * reads the temple's sender details once, adds a sender choice and four offset boxes, and loads
 * rows from the hand-over CSV. An offset is checked when its box is left, rounded to 0.1 mm,
 * posted to the offsets table and shown again. card() builds an AddressCard from the current
 * choices, reading the offsets from the table at draw time.
 */
#include "addresslayoutform.h"

#include "fieldbinder.h"
#include "messages.h"
#include "scratchfiles.h"
#include "screens.h"
#include "tablepath.h"
#include "widgets.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double offsetLimitMm = 30.0;

const QString hint = "連続印刷を行う場合は最初の宛名をクリックし、最後の宛名を「Shift」キーを押しながらクリックします。";

Sender templeSender()
{
    // Only the first JIIN record is used; an empty table gives an all-empty Sender.
    Table jiin("JIIN.dbf");
    jiin.first();
    if (jiin.isEmpty())
        return {};
    return {jiin.field("寺院名").asString(), jiin.field("郵便番号").asString(), jiin.field("住所1").asString(),
            jiin.field("住所2").asString()};
}

} // namespace

struct AddressScreenDef {
    const char* objectName;
    AddressStock stock;
    const char* name;
};

namespace {

const AddressScreenDef& defOf(AddressScreen screen)
{
    // Indexed in AddressScreen's order. Each pair shares a stock and layout and differs only in
    // object name and title.
    static const AddressScreenDef defs[] {
        {"THagaki1Form", AddressStock::Postcard, "はがき印刷"},
        {"THagaki2Form", AddressStock::Postcard, "はがき印刷"},
        {"TFuutoNaga3Form", AddressStock::Naga3, "封筒長形３号印刷"},
        {"TFuutoNaga33Form", AddressStock::Naga3, "封筒長形３号(案内状)印刷"},
        {"TFuutoNaga4Form", AddressStock::Naga4, "封筒長形４号印刷"},
        {"TFuutoNaga44Form", AddressStock::Naga4, "封筒長形４号(案内状)印刷"}};
    return defs[int(screen)];
}

} // namespace

AddressLayoutForm::AddressLayoutForm(AddressScreen screen, QWidget* parent) : AddressLayoutForm(defOf(screen), parent) {}

// layout_ must be declared before offsets_ in the class, since offsets_ is opened with
// layout_.offsetsTable.
AddressLayoutForm::AddressLayoutForm(const AddressScreenDef& def, QWidget* parent)
    : CardPrintForm(QString::fromUtf8(def.name), {"名前", "〒", "住所1", "住所2", "住所3"},
                    LayoutOf(def.stock).previewRatio, hint, parent),
      layout_(LayoutOf(def.stock)), sender_(templeSender()), offsets_(layout_.offsetsTable)
{
    setObjectName(QString::fromLatin1(def.objectName));
    const Ui::RadioGroup senderChoice = Ui::radioGroup(" 差出人住所 ", {"印刷する", "印刷しない"}, 0, this,
                                                       [this](int) { redraw(); });
    senderChoice_ = senderChoice.buttons;
    addOptions(senderChoice.box);
    addOptions(offsetGroup());
    // showOffsets reads fields of the current record, so the table is positioned on its first
    // record beforehand.
    offsets_.first();
    showOffsets();
    showRows(ReadHandOverFile(TablePath::resolve("Hagakisakusei.csv")));
}

QWidget* AddressLayoutForm::offsetGroup()
{
    auto* group = new QGroupBox(" 郵便番号 位置調整  (単位:mm) ", this);
    auto* grid = new QGridLayout(group);
    const struct {
        const char* who;
        const char* prefix;
    } rows[] {{"送り先用", "相手先"}, {"差出人用", "差出人"}};
    for (int r = 0; r < 2; ++r) {
        grid->addWidget(new QLabel(QString::fromUtf8(rows[r].who), group), r, 0);
        const struct {
            const char* caption;
            const char* axis;
        } axes[] {{"右(＋) :", "X"}, {"上(＋) :", "Y"}};
        for (int a = 0; a < 2; ++a) {
            auto* box = new QLineEdit(group);
            box->setAlignment(Qt::AlignRight);
            box->setMaximumWidth(60);
            // Input methods are off, so digits are typed straight into the box.
            box->setAttribute(Qt::WA_InputMethodEnabled, false);
            auto* label = new QLabel(QString::fromUtf8(axes[a].caption), group);
            label->setBuddy(box);
            grid->addWidget(label, r, 1 + 2 * a);
            grid->addWidget(box, r, 2 + 2 * a);
            // For example, the field is 相手先郵便番号X and the caption 送り先用 右(＋), with " :" chopped off;
            // the field names match those AddressCard reads.
            const OffsetBox offset {box, QString::fromUtf8(rows[r].prefix) + "郵便番号" + axes[a].axis,
                                    QString::fromUtf8(rows[r].who) + " " + QString::fromUtf8(axes[a].caption).chopped(2)};
            offsetBoxes_ << offset;
            // editingFinished fires on Enter or when the box loses focus.
            connect(box, &QLineEdit::editingFinished, this, Screens::slot([this, offset] { leaveOffset(offset); }));
        }
    }
    auto* reset = new QPushButton("初期値", group);
    auto* confirm = new QPushButton("確　定", group);
    Screens::onClick(reset, [this] { resetOffsets(); });
    Screens::onClick(confirm, [this] { redraw(); });
    grid->addWidget(reset, 2, 1, 1, 2);
    grid->addWidget(confirm, 2, 3, 1, 2);
    return group;
}

// A box left with text saves its value when it is a number within ±30.0 mm, else says why and
// shows the stored value again; a box left empty stands for 0.
void AddressLayoutForm::leaveOffset(const OffsetBox& offset)
{
    // Clearing the flag means a later editingFinished with no new typing does nothing.
    if (!offset.box->isModified())
        return;
    offset.box->setModified(false);
    const QString text = offset.box->text().trimmed();
    bool number = true;
    // The C locale accepts 1.5 and rejects 1,5 whatever the system locale is.
    const double value = text.isEmpty() ? 0.0 : QLocale::c().toDouble(text, &number);
    // NaN and infinity are rejected, and 30.04 is rejected even though it would round to 30.0.
    if (!number || !std::isfinite(value) || std::abs(value) > offsetLimitMm) {
        showOffsets();
        Messages::error(QString("  %1 に「%2」は入力できません。-30.0 から 30.0 (mm) までの数値を入力してください。  ")
                            .arg(offset.caption, text));
        return;
    }
    storeOffset(offset.field, value);
    showOffsets();
    redraw();
}

void AddressLayoutForm::storeOffset(const QString& field, double valueMm)
{
    beginEdit(offsets_);
    // Rounds to one decimal, so 1.26 is stored as 1.3. Refreshing and returning to the first
    // record keep later field reads on the stored record.
    offsets_.field(field).setValue(std::round(valueMm * 10) / 10);
    offsets_.post();
    offsets_.refresh();
    offsets_.first();
}

void AddressLayoutForm::resetOffsets()
{
    for (const OffsetBox& offset : offsetBoxes_)
        storeOffset(offset.field, 0.0);
    showOffsets();
    redraw();
}

void AddressLayoutForm::showOffsets()
{
    for (const OffsetBox& offset : offsetBoxes_) {
        // An empty table shows 0.0; one decimal is always shown, as in -2.0.
        offset.box->setText(QString::number(offsets_.isEmpty() ? 0.0 : offsets_.field(offset.field).asFloat(), 'f', 1));
        offset.box->setModified(false);
    }
}

ReportPage AddressLayoutForm::card(const QStringList& row, CardTarget target) const
{
    AddressCardOptions options;
    options.faceChoice = faceChoice();
    // Button 0 is 印刷する, the option that draws the sender.
    options.withSender = senderChoice_->checkedId() == 0;
    options.sender = sender_;
    // Offsets come from the table when the card is drawn, so only stored values count, not text
    // still sitting in a box.
    options.offset = [this](const QString& field) { return offsets_.isEmpty() ? 0.0 : offsets_.field(field).asFloat(); };
    options.target = target;
    return AddressCard(layout_, row, options);
}

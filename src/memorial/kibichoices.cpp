/*
 * Holds the title and date-method radio groups of the seven-day screens and keeps the method
 * consistent with the title. ShowKibiSheet composes the sheet from the inputs, the temple profile
 * and the terms, previews it, and then accepts the calling screen.
 */
#include "kibichoices.h"

#include "reportpreview.h"
#include "screens.h"
#include "widgets.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>

namespace {

QButtonGroup* radioGroup(const QString& title, const QStringList& captions, QWidget* parent, QBoxLayout* into)
{
    const Ui::RadioGroup group = Ui::radioGroup(title, captions, 0, parent);
    into->addWidget(group.box);
    return group.buttons;
}

} // namespace

KibiChoices::KibiChoices(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    titles_ = radioGroup(" 忌日表の表題名 ", {"表題無し", "忌日表", "法要日表", "中陰逮夜表"}, this, layout);
    methods_ = radioGroup(" 日付の計算方法 ", {"当日", "逮夜日(前日)", "両日共に表記"}, this, layout);
    // Button ids are the enum values in caption order, so the id casts straight to KibiTitle. Only
    // the button being turned on acts; the one turning off is ignored.
    connect(titles_, &QButtonGroup::idToggled, this, Screens::slot([this](int id, bool on) {
        if (!on)
            return;
        if (KibiTitle(id) == KibiTitle::Chuuin)
            methods_->button(int(KibiMethod::Eve))->setChecked(true);
        else if (method() == KibiMethod::Eve)
            methods_->button(int(KibiMethod::Day))->setChecked(true);
    }));
}

KibiTitle KibiChoices::title() const { return KibiTitle(titles_->checkedId()); }
KibiMethod KibiChoices::method() const { return KibiMethod(methods_->checkedId()); }

void ShowKibiSheet(QDialog& screen, PaperSize size, const KibiSheetInputs& inputs)
{
    ReportPreview preview({"忌日表", {FillKibiSheet(size, inputs, TempleProfile::read(), Terms::read())}});
    Screens::exec(preview);
    // The screen is accepted once the preview returns, however the preview was left.
    screen.accept();
}

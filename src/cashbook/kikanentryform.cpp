/*
 * Runs the shared period-entry dialog and its two configurations, the new period and the
 * carry-forward. The constructor appends a blank KIKAN.DBF record and lays out the name and day
 * boxes. act checks the boxes, hands them to RegisterPeriod and reports success through the
 * opener's bool. The carry-forward screen reads the latest period once, when it opens, and both
 * the notes it shows and the chart it copies come from that reading.
 */
#include "kikanentryform.h"

#include "entryboxes.h"
#include "fieldbinder.h"
#include "listscreens.h"
#include "messages.h"
#include "screens.h"
#include "widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PeriodEntryForm::PeriodEntryForm(const Wording& wording, Chart chart, bool& done, QWidget* parent)
    : QDialog(parent), wording_(wording), chart_(chart), done_(done), periods_("KIKAN.DBF")
{
    // Cleared first, so a screen closed by 取消, or one whose registration throws, leaves the
    // opener's flag false.
    done_ = false;
    // Only the carry-forward needs a source period; the template chart is copied without one.
    if (chart_ == Chart::CarriedForward)
        latest_ = LatestPeriod();
    // This is the record RegisterPeriod fills and posts; it exists before any value is typed.
    periods_.append();

    setWindowTitle(Ui::caption(wording.name));
    name_ = new QLineEdit;
    (new FieldBinder(periods_, this))->bind(name_, "会計領域名");
    start_ = new MaskedEdit(MaskedEdit::Mask::Date);
    end_ = new MaskedEdit(MaskedEdit::Mask::Date);

    rows_ = new QGridLayout;
    auto* nameLabel = new QLabel("会計対象領域名");
    nameLabel->setBuddy(name_);
    rows_->addWidget(nameLabel, 0, 0);
    rows_->addWidget(name_, 0, 1, 1, 3);
    rows_->addWidget(new QLabel("(例: ;令和２年度会計)"), 0, 4);
    auto* rangeLabel = new QLabel("会計対象期間");
    rangeLabel->setBuddy(start_);
    auto* until = new QLabel("～");
    until->setBuddy(end_);
    rows_->addWidget(rangeLabel, 1, 0);
    rows_->addWidget(start_, 1, 1);
    rows_->addWidget(until, 1, 2);
    rows_->addWidget(end_, 1, 3);
    rows_->addWidget(new QLabel("(例: 2020/04/01 ～ 2021/03/31)"), 1, 4);
    rows_->setColumnStretch(5, 1);

    auto* action = new QPushButton(wording.action);
    auto* cancel = new QPushButton("取   消");
    Screens::onClick(action, [this] { act(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading(wording.name, this));
    layout->addSpacing(12);
    layout->addLayout(rows_);
    layout->addStretch();
    layout->addLayout(ButtonRow({action, cancel}));
    Ui::enterMovesFocus(this);
    resize(680, 260);
}

// Each note takes the next free grid row, under the boxes in columns 1 to 4.
void PeriodEntryForm::addNote(const QString& text) { rows_->addWidget(new QLabel(text), rows_->rowCount(), 1, 1, 4); }

void PeriodEntryForm::act()
{
    if (name_->text().trimmed().isEmpty() || start_->isBlank() || end_->isBlank()) {
        Messages::confirm("　３項目とも設定してください。　");
        return;
    }
    // A carry-forward on a screen that found no period when it opened is refused here, since there
    // is no chart to copy.
    if (chart_ == Chart::CarriedForward && !latest_) {
        Messages::confirm(NoPeriodText());
        return;
    }
    RegisterPeriod(periods_, {name_->text(), start_->value(), end_->value()}, latest_);
    // Reached only when RegisterPeriod returned without throwing, so a true done_ means a period
    // was posted.
    done_ = true;
    Messages::confirm(wording_.confirmation);
    accept();
}

TKikanRegiForm::TKikanRegiForm(bool& registered, QWidget* parent)
    : PeriodEntryForm({"会計年新規作成", "登   録", "　　会計年が新規に登録されました。　　"}, Chart::Template, registered,
                      parent)
{
}

TKikanNextForm::TKikanNextForm(bool& carriedForward, QWidget* parent)
    : PeriodEntryForm({"次年度繰越処理", "実　　行", "　　次年度会計処理が完了しました。　　"}, Chart::CarriedForward,
                      carriedForward, parent)
{
    // With no period the notes show an empty name and empty days, because PeriodDateText gives an
    // empty text for an invalid day.
    const Period current = latest().value_or(Period {});
    addNote("(本年領域名: " + current.name + ")");
    addNote("(本年期間  : " + PeriodDateText(current.start) + " ～ " + PeriodDateText(current.end) + ")");
}

/*
 * Keeps the era table GENGO.dbf current. ConfirmCurrentEra compares the caller's current row with
 * today's era name from ICU and opens the registration form on a mismatch. It then refreshes the
 * view and checks the first row again. TGengoForm edits the table through a DataGrid, where every
 * button acts on gengo_ and then reloads the grid. TGengoRegiForm appends one row, binds three
 * boxes to it and posts it on 登録.
 */
#include "gengoform.h"

#include "datagrid.h"
#include "entryboxes.h"
#include "era.h"
#include "fieldbinder.h"
#include "messages.h"
#include "screens.h"
#include "widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

bool ConfirmCurrentEra(Table& eraView)
{
    const QString today = EraName(QDate::currentDate());
    // A lambda, so the row can be read again after the refresh; an empty view counts as having no
    // era and never matches.
    const auto rowEra = [&] { return eraView.isEmpty() ? QString() : eraView.field("元号").asString(); };
    if (rowEra() != today) {
        Messages::confirm("　最新の元号を登録してください。　");
        // The check below runs whether or not a row was registered, so closing the registration
        // form without saving still gives false.
        Screens::open<TGengoRegiForm>();
    }
    // The registration form posts through its own Table, so this view is refreshed and moved to
    // its first row before the second comparison.
    eraView.refresh();
    eraView.first();
    return rowEra() == today;
}

namespace {

QHBoxLayout* buttonRow(const QList<QPushButton*>& buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons)
        row->addWidget(b);
    return row;
}

} // namespace

TGengoForm::TGengoForm(QWidget* parent) : QDialog(parent), gengo_("GENGO.dbf")
{
    setWindowTitle(Ui::caption("元号設定"));
    gengo_.first();
    grid_ = new DataGrid(gengo_, {{"元号", {}, {}, false, 100}, {"よみ", {}, {}, false, 140}, {"西暦年", {}, {}, false, 80}},
                         this);
    grid_->reload();

    auto* add = new QPushButton("登　録", this);
    auto* edit = new QPushButton("編　集", this);
    auto* remove = new QPushButton("削　除", this);
    auto* back = new QPushButton("戻　る", this);
    Screens::onClick(add, [this] {
        // The grid is flushed before gengo_ is refreshed, appended to, edited or deleted from;
        // back() keeps the same order.
        grid_->flush();
        gengo_.refresh();
        gengo_.append();
        grid_->gridModel()->reload();
        // recordCount() serves as the row index of the freshly appended row, which is then opened
        // for editing.
        grid_->selectRow(gengo_.recordCount());
        grid_->setFocus();
        grid_->edit(grid_->currentIndex());
    });
    Screens::onClick(edit, [this] {
        grid_->flush();
        gengo_.refresh();
        gengo_.edit();
        grid_->reload();
        grid_->setFocus();
        grid_->edit(grid_->currentIndex());
    });
    Screens::onClick(remove, [this] {
        // Nothing is removed when the table is empty or the user declines.
        if (gengo_.isEmpty() || !Messages::ask("　データを削除しますか。　"))
            return;
        grid_->flush();
        gengo_.deleteRecord();
        grid_->reload();
    });
    Screens::onClick(back, [this] { this->back(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading("元号設定", this));
    layout->addWidget(grid_, 1);
    layout->addLayout(buttonRow({add, edit, remove, back}));
    resize(440, 360);
}

// Leaving saves a row that was typed into and drops an untouched one.
void TGengoForm::back()
{
    grid_->flush();
    // Only a row still being appended or edited is cancelled; rows already posted stay.
    if (gengo_.state() != RecordView::State::Browse)
        gengo_.cancel();
    gengo_.first();
    accept();
}

TGengoRegiForm::TGengoRegiForm(QWidget* parent)
    : QDialog(parent), gengo_("GENGO.dbf"), binder_(new FieldBinder(gengo_, this))
{
    setWindowTitle(Ui::caption("元号の新規登録"));
    // The form works on a new row from the start; only registerEra() posts it.
    gengo_.append();

    auto* name = new QLineEdit(this);
    auto* reading = new QLineEdit(this);
    auto* firstYear = new DigitsEdit(this);
    firstYear->setMaxLength(4);
    binder_->bind(name, "元号");
    binder_->bind(reading, "よみ");
    binder_->bind(firstYear, "西暦年");
    // clear() makes the three bound boxes start empty.
    binder_->clear();

    auto* boxes = new QGridLayout;
    const std::tuple<const char*, QLineEdit*, const char*> rows[] {
        {"元 号", name, "(例：令和)"}, {"よ み", reading, "(例：れいわ)"}, {"元 年", firstYear, "(例：2019)"}};
    int r = 0;
    for (const auto& [caption, box, example] : rows) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        // The buddy lets the label's mnemonic move focus to its box.
        label->setBuddy(box);
        boxes->addWidget(label, r, 0);
        boxes->addWidget(box, r, 1);
        boxes->addWidget(new QLabel(QString::fromUtf8(example), this), r++, 2);
    }

    auto* ok = new QPushButton("登　　録", this);
    auto* cancel = new QPushButton("取　　消", this);
    Screens::onClick(ok, [this] { registerEra(); });
    Screens::onClick(cancel, [this] { reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading("元号の新規登録", this));
    layout->addLayout(boxes);
    layout->addLayout(buttonRow({ok, cancel}));
    Ui::enterMovesFocus(this);
}

void TGengoRegiForm::registerEra()
{
    // Covers all three boxes (DigitsEdit is a QLineEdit here), so any empty one stops registration
    // before anything is stored.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (box->text().isEmpty()) {
            Messages::confirm("　全ての項目を入力してください。　");
            return;
        }
    // The boxes are stored into the appended row before post() writes it.
    binder_->store();
    gengo_.post();
    Messages::confirm("　元号が登録されました。　");
    accept();
}

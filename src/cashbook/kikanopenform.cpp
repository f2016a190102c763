/*
 * Lists KIKAN.DBF in a read-only grid and carries out open, edit or delete on the grid's current
 * record, recording each in the opener's PeriodOpenOutcome. Each action settles the grid, so that
 * pending edits reach the table before a record is read or deleted. Opening and deleting close the
 * screen; editing leaves it open with editing turned on.
 */
#include "kikanopenform.h"

#include "datagrid.h"
#include "listscreens.h"
#include "messages.h"
#include "periods.h"
#include "screens.h"
#include "widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString NoPeriods = "  会計領域が設定されていません。  ";
}

TKikanOpenForm::TKikanOpenForm(PeriodOpenOutcome& outcome, QWidget* parent)
    : QDialog(parent), outcome_(outcome), periods_("KIKAN.DBF")
{
    // Reset so that only what this visit does is reported.
    outcome_ = {};
    setWindowTitle(Ui::caption("会計年開く"));
    periods_.last();
    grid_ = new DataGrid(periods_,
                         {{"会計領域名", {}, {}, false, 240}, {"会計期首日", {}, {}, false, 110},
                          {"会計期末日", {}, {}, false, 110}, {"更新日", {}, {}, false, 110}},
                         this);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setDropUntouchedRows(true);
    grid_->reload();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading("会計年開く", this));
    layout->addWidget(grid_, 1);
    layout->addLayout(ButtonRow({Screens::actionButton("開　く", [this] { openPeriod(); }),
                                 Screens::actionButton("編　集", [this] { editPeriods(); }),
                                 Screens::actionButton("削　除", [this] { deletePeriod(); }),
                                 Screens::actionButton("戻　る", [this] { accept(); })}));
    resize(640, 400);
}

void TKikanOpenForm::done(int result)
{
    grid_->settle();
    QDialog::done(result);
}

void TKikanOpenForm::openPeriod()
{
    // Settling before PeriodAt makes an edit still held in the grid part of the period made
    // current.
    grid_->settle();
    if (periods_.isEmpty()) {
        Messages::plain("  会計領域名が選択されていません。  ");
        return;
    }
    MakeCurrent(PeriodAt(periods_));
    outcome_.opened = true;
    accept();
}

void TKikanOpenForm::editPeriods()
{
    if (periods_.isEmpty()) {
        Messages::plain(NoPeriods);
        return;
    }
    Messages::plain("  会計領域の編集は十分注意して行ってください。  ");
    grid_->settle();
    // The table is reread and the grid reloaded before editing is enabled, so edits start from the
    // table as it now stands.
    periods_.refresh();
    grid_->reload();
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    grid_->setFocus();
    // Set as soon as editing is enabled, whether or not anything is changed afterwards.
    outcome_.edited = true;
}

void TKikanOpenForm::deletePeriod()
{
    grid_->settle();
    if (periods_.isEmpty()) {
        Messages::plain(NoPeriods);
        return;
    }
    if (!Messages::ask("　選択した会計年を、当該年の出納データと共に削除しますか。　"))
        return;
    // DeletePeriod acts on the table's current record, which is the row chosen in the grid.
    DeletePeriod(periods_);
    outcome_.deleted = true;
    accept();
}

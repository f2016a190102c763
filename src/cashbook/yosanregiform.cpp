/*
 * Lets the user type the 予算額 of each account of the current period into two side-by-side grids,
 * one for income and one for expenditure, and print or preview the budget sheet. Both grids sit on
 * their own Table over the same accounts file, each filtered to its part. Edits stay in the grids
 * until post() flushes them. Printing, previewing and closing all post first, so the sheet and the
 * file see what was typed.
 */
#include "yosanregiform.h"

#include "accountingreports.h"
#include "accounts.h"
#include "datagrid.h"
#include "filtertext.h"
#include "listscreens.h"
#include "periods.h"
#include "printing.h"
#include "reportpreview.h"
#include "screens.h"
#include "session.h"
#include "widgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The grid of one part: number and name as they are, the budget typed on a shade.
DataGrid* budgetGrid(Table& accounts, const QString& title, QBoxLayout* into)
{
    // The grid reads and writes through the Table it is given, so each of the two grids shows only
    // the rows its table's filter lets through.
    auto* grid = new DataGrid(accounts, {{"科目番号", {}, {}, true, 80},
                                         {"科目名", {}, {}, true, 220},
                                         {"予算額", {}, "#,##0", false, 130, {}, QColor(0xff, 0xff, 0xe1)}});
    // Any edit trigger opens the editor, so typing on a 予算額 cell starts entering the amount
    // without a double click first.
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    auto* box = new QGroupBox(title);
    (new QVBoxLayout(box))->addWidget(grid);
    // Both group boxes get stretch 1, so the income and expenditure parts share the width equally.
    into->addWidget(box, 1);
    return grid;
}

} // namespace

TYosanRegiForm::TYosanRegiForm(QWidget* parent)
    : QDialog(parent), income_(CurrentAccountsFile()), expenditure_(CurrentAccountsFile())
{
    setWindowTitle(Ui::caption("予算書作成"));
    // An account is in the income part when either filter matches: the income kind's filter, or
    // the number range built from LoansReceivedAccount and BroughtForwardAccount.
    income_.setFilter(FilterText::eitherOf({accountKind(AccountKind::Income).filter,
                                            AccountNumbersBetween(LoansReceivedAccount - 1, BroughtForwardAccount + 1)}));
    expenditure_.setFilter(accountKind(AccountKind::Expenditure).filter);
    auto* parts = new QHBoxLayout;
    incomeGrid_ = budgetGrid(income_, "収入の部", parts);
    expenditureGrid_ = budgetGrid(expenditure_, "支出の部", parts);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading(session().CurrentPeriodName + " 予算書作成", this));
    layout->addLayout(parts, 1);
    layout->addLayout(ButtonRow({Screens::actionButton("印　　刷", [this] { print(false); }),
                                 Screens::actionButton("プレビュー", [this] { print(true); }),
                                 Screens::actionButton("戻　　る", [this] { accept(); })}));
    resize(1000, 560);
}

void TYosanRegiForm::post()
{
    // Each grid is flushed on its own, so edits pending in either part are written.
    incomeGrid_->flush();
    expenditureGrid_->flush();
}

void TYosanRegiForm::done(int result)
{
    // Every way of closing comes through done(), including 戻る (accept) and Escape (reject), so
    // typed amounts are posted in each case.
    post();
    QDialog::done(result);
}

void TYosanRegiForm::print(bool preview)
{
    // The report document is built only after posting, so amounts still held in a grid editor are
    // written before it is made.
    post();
    const ReportDocument document = TRepYosan1Form().document();
    if (preview)
        Screens::open<ReportPreview>(document);
    else
        PrintDirect(document, this);
}

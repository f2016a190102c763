/*
 * Shows the accounts whose stored 入金合計, 出金合計 or 残高 differ from values recomputed from the journal
 * and the opening balances, and can overwrite them. RecomputeBalancesCommand opens the journal and
 * the current accounts file, gets the differences for the current period's first and last day, and
 * opens the dialog only when there is at least one. The dialog keeps its differences for its
 * lifetime and lays them out as one row per account, with a stored and a recomputed column for
 * each of the three amounts. 書き換え asks first, then hands the same list to WriteBalances and closes
 * the dialog.
 */
#include "zandakasaikeisanform.h"

#include "datagrid.h"
#include "listscreens.h"
#include "messages.h"
#include "periods.h"
#include "screens.h"
#include "session.h"
#include "table.h"
#include "widgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

TZandakaSaikeisanForm::TZandakaSaikeisanForm(QVector<BalanceDifference> differences, QWidget* parent)
    : QDialog(parent), differences_(std::move(differences))
{
    setWindowTitle(Ui::caption("残高の再計算"));
    auto* note = new QLabel("出納データと期首残高から計算し直した値が、記録されている値と異なる科目です。"
                            "赤字が異なる値です。");
    note->setWordWrap(true);

    const QStringList headings {"科目番号", "科目名", "入金合計\n(記録)", "入金合計\n(再計算)", "出金合計\n(記録)",
                                "出金合計\n(再計算)", "残高\n(記録)", "残高\n(再計算)"};
    // One row per difference and eight columns: number, name, then a stored/recomputed pair for
    // each of the three amounts.
    auto* list = new QTableWidget(int(differences_.size()), int(headings.size()), this);
    list->setHorizontalHeaderLabels(headings);
    list->verticalHeader()->hide();
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Only column 1, the name, keeps the default alignment; numbers and amounts are right-aligned.
    // A differing value turns its text red.
    const auto cell = [list](int row, int column, const QString& text, bool differs = false) {
        auto* item = new QTableWidgetItem(text);
        if (column != 1)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (differs)
            item->setForeground(Qt::red);
        list->setItem(row, column, item);
    };
    const auto amount = [](qint64 value) { return DatasetModel::formatNumber(double(value), "#,##0"); };
    for (int row = 0; row < differences_.size(); ++row) {
        const AccountBalance& stored = differences_[row].stored;
        const AccountBalance& recomputed = differences_[row].recomputed;
        cell(row, 0, QString::number(stored.number));
        cell(row, 1, stored.name);
        // Row i holds the stored and recomputed value of one amount; pair i lands in columns 2 +
        // 2i and 3 + 2i. For example, stored.in 1000 and recomputed.in 1200 give "1,000" in column
        // 2 and "1,200" in column 3, both red; equal balances leave columns 6 and 7 in the default
        // colour.
        const qint64 values[][2] {{stored.in, recomputed.in}, {stored.out, recomputed.out},
                                  {stored.balance, recomputed.balance}};
        for (int i = 0; i < 3; ++i) {
            const bool differs = values[i][0] != values[i][1];
            cell(row, 2 + 2 * i, amount(values[i][0]), differs);
            cell(row, 3 + 2 * i, amount(values[i][1]), differs);
        }
    }
    list->resizeColumnsToContents();
    // Resizing to contents can make the name column narrow; it is kept at no less than 200 pixels.
    list->setColumnWidth(1, std::max(list->columnWidth(1), 200));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading("残高の再計算 (" + session().CurrentPeriodName + ")", this));
    layout->addWidget(note);
    layout->addWidget(list, 1);
    layout->addLayout(ButtonRow({Screens::actionButton("書き換え", [this] { write(); }),
                                 Screens::actionButton("戻　る", [this] { reject(); })}));
    resize(780, 420);
}

void TZandakaSaikeisanForm::write()
{
    // Declining returns with nothing written and the dialog still open.
    if (!Messages::ask("　一覧の科目の入金合計、出金合計、残高を再計算した値に書き換えますか。　"))
        return;
    // A fresh Table on the current accounts file receives every listed difference.
    Table accounts(CurrentAccountsFile());
    WriteBalances(accounts, differences_);
    Messages::confirm("　　再計算した値を書き込みました。　　");
    accept();
}

void RecomputeBalancesCommand()
{
    Table journal("SHIWAKE.DBF");
    Table accounts(CurrentAccountsFile());
    // The accounts table is given the 科目番号 index before it is passed to RecomputeBalances.
    accounts.setIndex("科目番号");
    QVector<BalanceDifference> differences =
        RecomputeBalances(journal, accounts, CurrentPeriodFirstDay(), CurrentPeriodLastDay());
    // An empty result means every account matches, so a message replaces the dialog.
    if (differences.isEmpty()) {
        Messages::confirm("　　すべての科目の入金合計、出金合計、残高は出納データと一致しています。　　");
        return;
    }
    // The differences are moved into the dialog, which keeps them for 書き換え.
    Screens::open<TZandakaSaikeisanForm>(std::move(differences));
}

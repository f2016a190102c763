#pragma once
#include "balancecheck.h"

#include <QDialog>

// 残高の再計算: the accounts whose totals or balance differ from the journal, listed with both
// values; "書き換え" writes the recomputed ones once the user confirms.
class TZandakaSaikeisanForm : public QDialog {
    Q_OBJECT
public:
    explicit TZandakaSaikeisanForm(QVector<BalanceDifference> differences, QWidget* parent = nullptr);

private:
    void write();

    QVector<BalanceDifference> differences_;
};

// The menu item on the current period: recomputes, then lists the differences or says there are none.
void RecomputeBalancesCommand();

#pragma once
#include "table.h"

#include <QDialog>

class DataGrid;

// The budget of the current period: 予算額 of the income accounts with the budget lines, and
// of the expenditure accounts, typed into two grids; printed as the budget sheet.
class TYosanRegiForm : public QDialog {
    Q_OBJECT
public:
    explicit TYosanRegiForm(QWidget* parent = nullptr);
    void done(int result) override;   // what was typed is posted first

private:
    void post();
    void print(bool preview);

    Table income_;
    Table expenditure_;
    DataGrid* incomeGrid_;
    DataGrid* expenditureGrid_;
};

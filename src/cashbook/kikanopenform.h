#pragma once
#include "table.h"

#include <QDialog>

class DataGrid;

// What happened on the periods screen, for the opener to act on in this order.
struct PeriodOpenOutcome {
    bool opened = false;    // the chosen period was made current
    bool edited = false;    // names or days were changed
    bool deleted = false;   // a period was deleted with its journal entries
};

// 会計年開く: the periods in the order they were made, to open one as the current period,
// to edit their names and days, or to delete one with its journal entries.
class TKikanOpenForm : public QDialog {
    Q_OBJECT
public:
    explicit TKikanOpenForm(PeriodOpenOutcome& outcome, QWidget* parent = nullptr);
    void done(int result) override;   // a pending edit is written however the screen closes

private:
    void openPeriod();
    void editPeriods();
    void deletePeriod();

    PeriodOpenOutcome& outcome_;
    Table periods_;
    DataGrid* grid_;
};

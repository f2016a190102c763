#pragma once
#include "table.h"

#include <QDialog>

class CounterpartyReport;
class DataGrid;

// 一般相手先マスター: every counterparty, by reading or in the order entered, with the screens
// that add, change and delete one and the two printed lists.
class TAitesakiAllForm : public QDialog {
    Q_OBJECT
public:
    explicit TAitesakiAllForm(QWidget* parent = nullptr);

private:
    void showOrder(int choice);
    bool emptyRefused();
    template <typename Screen, typename... Args>
    void openRecordScreen(Args... args);
    void print(const CounterpartyReport& report);

    Table counterparties_;
    DataGrid* grid_;
};

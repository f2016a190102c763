#pragma once
#include "table.h"

#include <QDialog>

class DataGrid;
class KanaTabBar;

// The household chooser: heads of household by the kana row of their reading. The result is
// left in CurrentHouseholdNo, ChosenHeadName and ChooserCancelled for the opener to read.
class TDansetaisrSRForm : public QDialog {
    Q_OBJECT
public:
    explicit TDansetaisrSRForm(const QString& caption, QWidget* parent = nullptr);

private:
    void showRow(int tab);
    void choose();
    void cancel();

    Table households_;
    KanaTabBar* tabs_;
    DataGrid* grid_;
};

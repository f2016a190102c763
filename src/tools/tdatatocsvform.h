#pragma once
#include "csvexport.h"

#include <QDialog>

class QCheckBox;

// Writes the registered data to CSV files, one button per export.
class TDataToCsvForm : public QDialog {
    Q_OBJECT
public:
    explicit TDataToCsvForm(QWidget* parent = nullptr);

private:
    void exportTo(CsvExport which);

    QCheckBox* utf8_;
};

#pragma once
#include <QDialog>

#include "pickerexit.h"
#include "table.h"

class DataGrid;
class MaskedEdit;
class QLineEdit;

// The address boxes of a household, temple or counterparty form and the fields of its record
// they show. The third address line is never touched.
struct AddressForm {
    Table& record;
    MaskedEdit* postalCode;
    QLineEdit* line1;
    QLineEdit* line2;
    QString postalField = "郵便番号";
    QString line1Field = "住所1";
    QString line2Field = "住所2";
};

// "〒→住所": the postal code typed in the form fills both address lines. The record is put
// into editing; the form's own save button writes it.
void PostalToAddress(const AddressForm& form);

// "住所選択": the address picker, then its choice into both lines and the postal code
// ("取　　消" empties all three; the close box leaves them as they were).
void PickAddress(const AddressForm& form);

// 住所選択: prefecture, city and town from three lists. Leaves its choice in session().
class TJyuushoForm : public QDialog {
    Q_OBJECT
public:
    explicit TJyuushoForm(PickerExit& exit, QWidget* parent = nullptr);

private:
    void choosePrefecture();
    void chooseCity();
    void confirm();

    PickerExit& exit_;
    Table prefectures_;
    Table cities_;
    Table towns_;
    DataGrid* prefectureList_;
    DataGrid* cityList_;
    DataGrid* townList_;
    QString prefecture_;
    QString city_;
    bool prefectureAfterCity_ = false;
};

#pragma once
#include "ledgerzentoform.h"
#include "table.h"

#include <QDate>

// 負担金台帳 (全檀家): the payments of every household.
class TFutankinZentoForm : public LedgerZentoForm {
    Q_OBJECT
public:
    explicit TFutankinZentoForm(const QString& caption, QWidget* parent = nullptr);

    // The statements of the four orders: registration, contribution, household and payment day.
    static const QList<LedgerOrder>& orders();

private:
    RangeOption paymentDayRange();
    ReportDocument report(RecordView& rows, const LedgerRange& range) override;

    Table eras_;
    QDate from_;
    QDate to_;
};

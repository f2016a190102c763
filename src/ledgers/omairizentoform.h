#pragma once
#include "ledgerzentoform.h"

// お参り台帳 (全檀家): the visits of every household.
class TOmairiZentoForm : public LedgerZentoForm {
    Q_OBJECT
public:
    explicit TOmairiZentoForm(const QString& caption, QWidget* parent = nullptr);

    // The statements of the four orders: registration, month, household and visit kind.
    static const QList<LedgerOrder>& orders();

private:
    ReportDocument report(RecordView& rows, const LedgerRange& range) override;
};

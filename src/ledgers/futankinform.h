#pragma once
#include "ledgerrecordform.h"

class QComboBox;
class QLineEdit;

// 負担金台帳: one payment of a household, in ContributionMode.
class TFutankinForm : public LedgerRecordForm {
    Q_OBJECT
public:
    explicit TFutankinForm(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void recordShown() override;

private:
    void nameLeft();

    Table eras_;
    QComboBox* name_;
    QLineEdit* amount_;
};

// The standard amount of a contribution in FUTANKUBUN.DBF as a whole number; 0 for a name it
// does not list.
qint64 contributionAmount(const QString& name);

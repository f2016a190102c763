#pragma once
#include "kanatabs.h"

// 一般相手先検索: counterparties by the kana row of their reading. result is the chosen
// 相手先, empty when the search is cancelled.
class TAitesakisrSRForm : public KanaChooserForm {
    Q_OBJECT
public:
    explicit TAitesakisrSRForm(QString& result, QWidget* parent = nullptr);

private:
    void chosen(RecordView& counterparty) override;

    QString& result_;
};

// The journal's "一 般": the search, then the chosen name (empty when cancelled).
QString ChooseCounterparty();

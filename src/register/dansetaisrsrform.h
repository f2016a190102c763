#pragma once
#include "kanatabs.h"

// The household chooser: heads of household by the kana row of their reading. The result is
// left in CurrentHouseholdNo, ChosenHeadName and ChooserCancelled for the opener to read.
class TDansetaisrSRForm : public KanaChooserForm {
    Q_OBJECT
public:
    explicit TDansetaisrSRForm(const QString& caption, QWidget* parent = nullptr);

private:
    void chosen(RecordView& household) override;
    void cancelled() override;
};

#pragma once
#include "memberform.h"

// A living member of the current household, in LivingMode: 310 add, 320 edit, 330 delete,
// 340 transfer to the deceased register (the same record, its number kept).
class TGenzaichoForm : public MemberForm {
    Q_OBJECT
public:
    explicit TGenzaichoForm(const QString& headName, QWidget* parent = nullptr);

private:
    void act() override;
    bool nameGiven();

    int mode_;
};

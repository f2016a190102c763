#pragma once
#include "memberform.h"
#include "session.h"

// A living member of the current household, in LivingMode; the transfer moves it to the
// deceased register (the same record, its number kept).
class TGenzaichoForm : public MemberForm {
    Q_OBJECT
public:
    explicit TGenzaichoForm(const QString& headName, QWidget* parent = nullptr);

private:
    void act() override;
    bool nameGiven();

    Mode::Living mode_;
};

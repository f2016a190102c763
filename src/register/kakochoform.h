#pragma once
#include "memberform.h"
#include "session.h"

// A deceased member of the current household, in DeceasedMode.
class TKakochoForm : public MemberForm {
    Q_OBJECT
public:
    explicit TKakochoForm(const QString& headName, QWidget* parent = nullptr);

private:
    void act() override;
    bool required();

    Mode::Deceased mode_;
};

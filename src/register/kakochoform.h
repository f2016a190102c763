#pragma once
#include "memberform.h"

// A deceased member of the current household, in DeceasedMode: 210 add, 220 edit, 230 delete.
class TKakochoForm : public MemberForm {
    Q_OBJECT
public:
    explicit TKakochoForm(const QString& headName, QWidget* parent = nullptr);

private:
    void act() override;
    bool required();

    int mode_;
};

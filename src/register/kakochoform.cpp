/*
 * Deceased-member screen built on MemberForm's shared boxes. The mode read from the session at
 * construction picks the caption and either starts a new record, opens the session's member, or
 * opens that member and locks entry. act sends each mode to the matching MemberForm helper.
 */
#include "kakochoform.h"

#include "messages.h"
#include "session.h"

#include <QLineEdit>
#include <QPushButton>

TKakochoForm::TKakochoForm(const QString& headName, QWidget* parent)
    : MemberForm(true, headName, parent), mode_(session().DeceasedMode)
{
    switch (mode_) {
    case Mode::Deceased::Add:
        setAction("登　　録");
        startNew();
        kaimyou_->setFocus();
        break;
    case Mode::Deceased::Edit:
        setAction("修　　正");
        openMember();
        break;
    case Mode::Deceased::Delete:
        setAction("削　　除");
        openMember();
        lockEntry();
        break;
    }
}

bool TKakochoForm::required()
{
    // 生年月日, 性別, 喪主名, 続柄 and 備考 may stay empty.
    if (filled({kaimyou_, reading_, nameInLife_, death_, age_}))
        return true;
    Messages::confirm(Terms::choose(terms_.S享年, "享年", "　個人番号から命日まで、及び享年の項目は必須です。　",
                                    "　個人番号から命日まで、及び行年の項目は必須です。　"));
    return false;
}

void TKakochoForm::act()
{
    switch (mode_) {
    case Mode::Deceased::Add:
        // kaimyou_ is the box that gets the focus on the next blank record.
        if (required())
            addAndContinue(kaimyou_);
        break;
    case Mode::Deceased::Edit:
        if (required())
            saveAndKeep(Messages::Changed);
        break;
    case Mode::Deceased::Delete:
        removeMember();
        break;
    }
}

#include "genzaichoform.h"

#include "messages.h"
#include "session.h"

#include <QLineEdit>
#include <QPushButton>

TGenzaichoForm::TGenzaichoForm(const QString& headName, QWidget* parent)
    : MemberForm(false, headName, parent), mode_(session().LivingMode)
{
    switch (mode_) {
    case 310:
        setAction("登　　録");
        startNew();
        lockDeathFields();
        nameInLife_->setFocus();
        break;
    case 320:
        setAction("修　　正");
        openMember();
        lockDeathFields();
        break;
    case 330:
        setAction("削　　除");
        openMember();
        lockDeathFields();
        lockEntry();
        break;
    case 340:
        setAction(terms_.S過去帳 + "転記");
        openMember();
        break;
    }
}

bool TGenzaichoForm::nameGiven()
{
    if (!nameInLife_->text().isEmpty())
        return true;
    Messages::confirm("　俗名を登録してください。　");
    nameInLife_->setFocus();
    return false;
}

void TGenzaichoForm::act()
{
    switch (mode_) {
    case 310:
        if (nameGiven())
            addAndContinue(nameInLife_);
        break;
    case 320:
        if (nameGiven())
            saveAndKeep("　　データが修正されました。　　");
        break;
    case 330:
        removeMember();
        break;
    case 340:
        if (filled({kaimyou_, reading_, nameInLife_, death_}))
            saveAndKeep("　　転記されました。　　");
        else
            Messages::confirm("　個人番号 から 命日 までの項目は必須です。　");
        break;
    }
}

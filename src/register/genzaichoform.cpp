/*
 * Runs the living-member form in the session's LivingMode, read once in the constructor. For each
 * mode, the constructor sets the action button's text and either starts a blank member or opens
 * the current one, and act carries out the same mode. The death fields are locked in every mode
 * except Transfer. Delete also locks all entry, and Transfer requires 戒名, reading, 俗名 and 命日 to be
 * filled.
 */
#include "genzaichoform.h"

#include "messages.h"
#include "session.h"

#include <QLineEdit>
#include <QPushButton>

TGenzaichoForm::TGenzaichoForm(const QString& headName, QWidget* parent)
    : MemberForm(false, headName, parent), mode_(session().LivingMode)
{
    switch (mode_) {
    case Mode::Living::Add:
        setAction("登　　録");
        startNew();
        lockDeathFields();
        nameInLife_->setFocus();
        break;
    case Mode::Living::Edit:
        setAction("修　　正");
        openMember();
        lockDeathFields();
        break;
    case Mode::Living::Delete:
        setAction("削　　除");
        openMember();
        lockDeathFields();
        lockEntry();
        break;
    case Mode::Living::Transfer:
        setAction(terms_.S過去帳 + "転記");
        openMember();
        break;
    }
}

// An empty 俗名 shows a message and puts focus back on it. Add and Edit then stop without saving.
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
    case Mode::Living::Add:
        if (nameGiven())
            addAndContinue(nameInLife_);
        break;
    case Mode::Living::Edit:
        if (nameGiven())
            saveAndKeep(Messages::Changed);
        break;
    case Mode::Living::Delete:
        removeMember();
        break;
    case Mode::Living::Transfer:
        // All four boxes must be non-empty before the transfer is saved; otherwise only the
        // message appears.
        if (filled({kaimyou_, reading_, nameInLife_, death_}))
            saveAndKeep("　　転記されました。　　");
        else
            Messages::confirm("　個人番号 から 命日 までの項目は必須です。　");
        break;
    }
}

/*
 * Offers to register a character that could not be encoded as a 外字, asking the user first.
 */
#include "gaijiquestion.h"

#include "dberror.h"
#include "gaiji.h"
#include "messages.h"

bool RegisterAsGaiji(const std::exception& failure)
{
    const auto* unencodable = dynamic_cast<const UnencodableText*>(&failure);
    // Any other failure, or a character Gaiji::refusal objects to, is left to be reported.
    if (!unencodable || !Gaiji::refusal(unencodable->character()).isEmpty())
        return false;
    const QString character = unencodable->character();
    if (!Messages::ask(QString("　「%1」（%2）は、このままでは保存できない文字です。外字として登録しますか？　")
                           .arg(character, Gaiji::codePoints(character))))
        return false;
    Gaiji::registerCharacter(character);
    return true;
}

#pragma once
#include <QString>
#include <functional>

// The boxes every screen speaks through: the "確認メッセージ" box (OK, or Yes/No), the plain
// box, and the error box of the engine. Tests install a handler that reads each text and answers;
// without one, each box runs as a modal screen (Screens::exec).
namespace Messages {

// The program's title: the caption of the plain and the error box.
inline const QString ProgramTitle = QStringLiteral("vuriv かすみわ");

// What a record screen says once a new record or a change is stored.
inline const QString Registered = QStringLiteral("　　新規に登録されました。　　");
inline const QString Changed = QStringLiteral("　　データが修正されました。　　");

enum class Kind { Confirm, Question, Plain, Error };

void confirm(const QString& text);   // "確認メッセージ" with OK
bool ask(const QString& text);       // "確認メッセージ" with Yes/No; true for Yes
bool ask(const QString& text, const QString& caption); // a question under a caption of its own
void plain(const QString& text);     // a plain message window
void error(const QString& text);     // a failed table operation or conversion

// Receives every box instead of showing it; the return value answers a question.
using Handler = std::function<bool(Kind, const QString&)>;
void setHandler(Handler handler);    // an empty handler shows real boxes again

} // namespace Messages

#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

// The data folder's 外字: characters code page 932 cannot hold, each given a code of the code
// page's user-defined area and kept in GAIJI.dbf (the code as "F040", the character as code
// points "U+20BB7", a variation selector after it where there is one, the day). Loaded, they
// are the code page's: stored text holds the code, text in memory the character.
namespace Gaiji {

inline const QString TableName = QStringLiteral("GAIJI.dbf");

struct Entry {
    quint16 code = 0;
    QString character;
    QDate registered;
};

// Reads GAIJI.dbf of the data folder into the code page; a folder without one has no 外字.
// Returns why it could not be read whole (what could be read is used); empty when it was.
QString load();
const QVector<Entry>& entries();   // as last read, in the order of the codes

// Why character cannot be a 外字 (it is not one character, the code page holds it, it is a
// control or private-use character); empty when it can.
QString refusal(const QString& character);

// The code of character: the one it has, or the lowest of the area that is neither
// registered nor found in a table of the data folder, recorded in GAIJI.dbf (made when the
// folder has none). Throws DbError when it cannot be a 外字, every code is taken, or
// GAIJI.dbf cannot be read or written.
quint16 registerCharacter(const QString& character);

// Gives a code the character it stands for: a code found in old data, or a correction. The
// register's tables stay as they are. Throws DbError as registerCharacter does, and when the
// character stands for another code already.
void assign(quint16 code, const QString& character);

QString codeText(quint16 code);                 // "F040"
QString codePoints(const QString& character);   // "U+20BB7", "U+845B U+E0100"
// The character code points name ("U+20BB7", "20bb7", "U+845B U+E0100"); empty when they name none.
QString fromCodePoints(const QString& text);

// Where the codes of the user area are used in the tables of a folder and its subfolders
// (scratch tables left out): per code, the records holding it and where.
struct Use {
    QString file;      // relative to the folder
    QString field;
    int records = 0;
};
struct Found {
    quint16 code = 0;
    int records = 0;
    QVector<Use> uses;
};
struct Survey {
    QVector<Found> codes;       // ascending
    QStringList unreadable;     // tables that could not be read, with why
};
Survey survey(const QString& folder);

} // namespace Gaiji

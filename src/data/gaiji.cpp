/*
 * Keeps the data folder's registered 外字 in step with GAIJI.dbf. load reads the table, drops rows
 * with an unreadable code, an unusable character or an earlier row's code, sorts the rest by code
 * and installs them into the code page's user characters and into a static list that entries,
 * entryFor and refusal read. registerCharacter and assign reload before working and again after
 * posting a row, so later lookups see the change. survey scans a folder's tables, one subfolder
 * level deep, for user-area codes in character fields, so registration never hands out a code that
 * old data already uses.
 */
#include "gaiji.h"

#include "catalogue.h"
#include "cp932.h"
#include "dberror.h"
#include "dbffile.h"
#include "table.h"
#include "tablepath.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace Gaiji {

namespace {

QVector<Entry>& loaded()
{
    // A function-local static, built on first use; install replaces it whole on every load.
    static QVector<Entry> entries;
    return entries;
}

quint16 parseCode(const QString& text)
{
    bool ok = false;
    const uint code = text.trimmed().toUInt(&ok, 16);
    // 0 means unreadable: text that is not hex, is wider than 16 bits, or lies outside the user
    // area gives 0, and load treats a 0 code as a bad row.
    return ok && code <= 0xFFFF && Cp932::userAreaIndex(quint16(code)) >= 0 ? quint16(code) : 0;
}

void install(const QVector<Entry>& entries)
{
    // The code page is handed characters keyed by user-area index, not by code, and is set before
    // the list, both from the same entries.
    QHash<int, QString> characters;
    for (const Entry& e : entries)
        characters.insert(Cp932::userAreaIndex(e.code), e.character);
    Cp932::setUserCharacters(characters);
    loaded() = entries;
}

// The table, made when the data folder has none yet.
Table openTable()
{
    const QString path = TablePath::resolve(TableName);
    // Made from the catalogue's fields for GAIJI.dbf, so Table can open it right after.
    if (!QFileInfo::exists(path))
        DbfFile::create(path, Catalogue::find(TableName)->fields);
    return Table(TableName);
}

void requireLoaded()
{
    // A register that could not be read whole stops registration and assignment here, instead of
    // letting them work from part of the list.
    if (const QString why = load(); !why.isEmpty())
        throw DbError(why);
}

const Entry* entryFor(const QString& character)
{
    // Linear search of the loaded list; the pointer it returns stays valid only until the next
    // load replaces that list.
    for (const Entry& e : loaded())
        if (e.character == character)
            return &e;
    return nullptr;
}

void write(Table& table, quint16 code, const QString& character)
{
    // Fills whichever record append or edit made current, then posts; the character is stored as
    // code points, since the code page cannot hold its bytes.
    table.field("外字コード").setValue(codeText(code));
    table.field("文字").setValue(codePoints(character));
    table.field("登録日").setValue(QDate::currentDate());
    table.post();
}

// Files whose contents are the copies a screen made for one run, or the empty templates of them.
bool isScratch(const QString& fileName)
{
    const TableDef* def = Catalogue::find(fileName);
    // A catalogued table that names a template file counts as scratch; a file the catalogue does
    // not know counts as real data.
    return def && !def->templateFile.isEmpty();
}

// The codes of the user area in one text field's bytes.
void codesIn(const char* p, int length, QSet<quint16>& codes)
{
    // A lead byte takes its trail byte with it, so a trail byte that happens to lie in F0 to F9 is
    // never read as a lead; a lead byte in the last position is left unread, as the loop needs i +
    // 1 < length.
    for (int i = 0; i + 1 < length; ++i) {
        const auto b = uint8_t(p[i]);
        if (!Cp932::isLeadByte(b))
            continue;
        if (b >= 0xF0 && b <= 0xF9) {
            // Only lead bytes F0 to F9 can begin a user-area code: bytes F0 40 give 0xF040, which
            // is kept if userAreaIndex accepts it.
            const quint16 code = quint16((b << 8) | uint8_t(p[i + 1]));
            if (Cp932::userAreaIndex(code) >= 0)
                codes.insert(code);
        }
        ++i;
    }
}

} // namespace

QString load()
{
    const QString path = TablePath::resolve(TableName);
    QVector<Entry> entries;
    QString problem;
    // A folder without the table is no problem: the list stays empty and an empty mapping is
    // installed.
    if (QFileInfo::exists(path)) {
        try {
            Table table(TableName);
            QSet<quint16> codes;
            for (table.first(); !table.eof(); table.next()) {
                const QString codeField = table.field("外字コード").asString();
                const Entry e {parseCode(codeField), fromCodePoints(table.field("文字").asString()),
                               table.field("登録日").asDate()};
                // refusal runs against the list of the previous load, which is still installed;
                // for a character registered then, the code page already encodes it, and only
                // entryFor keeps it from being refused as an ordinary one. When two rows share a
                // code, the first one read is kept.
                if (e.code == 0 || e.character.isEmpty() || codes.contains(e.code) || !refusal(e.character).isEmpty()) {
                    if (problem.isEmpty())
                        problem = QString("%1 の %2 件目（外字コード「%3」）を読めません。")
                                      .arg(TableName).arg(table.position() + 1).arg(codeField.trimmed());
                    continue;
                }
                codes.insert(e.code);
                entries.append(e);
            }
        } catch (const DbError& e) {
            // A read error keeps the rows read before it; they are still sorted and installed.
            problem = e.message();
        }
    }
    // Sorted so that entries() is in code order, whatever the row order of the table.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.code < b.code; });
    install(entries);
    return problem;
}

const QVector<Entry>& entries() { return loaded(); }

QString refusal(const QString& character)
{
    if (character.isEmpty())
        return "文字が入力されていません。";
    // The first character, as Cp932::characterLength measures it, must cover the whole text;
    // anything longer is refused as several characters.
    if (Cp932::characterLength(character, 0) != character.size())
        return QString("外字には 1 文字ずつ登録してください: %1").arg(character);
    // The category checks look only at the first code point.
    const char32_t c = character.toUcs4().constFirst();
    const QChar::Category kind = QChar::category(c);
    if (kind == QChar::Other_Control || kind == QChar::Other_Format || kind == QChar::Other_NotAssigned
        || kind == QChar::Other_Surrogate || kind == QChar::Other_PrivateUse || QChar::isSpace(c))
        return QString("%1 は外字として登録できない文字です。").arg(codePoints(character));
    // A character the code page encodes needs no 外字, unless it encodes only because it is already
    // registered and installed.
    if (Cp932::encode(character).unmappable.isEmpty() && !entryFor(character))
        return QString("「%1」はそのまま保存できる文字です。外字にする必要はありません。").arg(character);
    return {};
}

quint16 registerCharacter(const QString& character)
{
    requireLoaded();
    // Registering a character again writes nothing and returns the code it already has.
    if (const Entry* e = entryFor(character))
        return e->code;
    if (const QString why = refusal(character); !why.isEmpty())
        throw DbError(why);
    // A code counts as taken if it is registered or appears in any table of the data folder, so a
    // code left in old data is not given a second meaning.
    QSet<quint16> taken;
    for (const Entry& e : loaded())
        taken.insert(e.code);
    for (const Found& f : survey(TablePath::dataFolder()).codes)
        taken.insert(f.code);
    // The area is searched from index 0 up, so the lowest free code wins: with indexes 0 and 1
    // taken, the code of index 2 is used.
    for (int index = 0; index < Cp932::UserAreaSize; ++index) {
        const quint16 code = Cp932::userAreaCode(index);
        if (taken.contains(code))
            continue;
        // The table is opened, and made if missing, only once a free code is found.
        Table table = openTable();
        table.append();
        write(table, code, character);
        // Reloads so the new code is installed and listed before it is returned; a problem reading
        // the table now throws, though the row is already posted.
        requireLoaded();
        return code;
    }
    throw DbError(QString("外字の領域（F040～F9FC の %L1 文字）はすべて使われています。「%2」は外字として登録できません。")
                      .arg(Cp932::UserAreaSize)
                      .arg(character));
}

void assign(quint16 code, const QString& character)
{
    requireLoaded();
    // The character may already stand for this same code, but not for another one.
    if (const Entry* e = entryFor(character); e && e->code != code)
        throw DbError(QString("「%1」は既に外字 %2 として登録されています。").arg(character, codeText(e->code)));
    if (const QString why = refusal(character); !why.isEmpty())
        throw DbError(why);
    if (Cp932::userAreaIndex(code) < 0)
        throw DbError(QString("%1 は外字のコードではありません。").arg(codeText(code)));
    Table table = openTable();
    table.first();
    // Rows whose stored code does not parse never match; if no row holds the code, a new one is
    // appended.
    while (!table.eof() && parseCode(table.field("外字コード").asString()) != code)
        table.next();
    if (table.eof())
        table.append();
    else
        table.edit();
    write(table, code, character);
    requireLoaded();
}

// Four upper-case hex digits, zero-padded: 0xF040 gives F040.
QString codeText(quint16 code) { return QString("%1").arg(code, 4, 16, QChar('0')).toUpper(); }

QString codePoints(const QString& character)
{
    QStringList points;
    for (char32_t c : character.toUcs4())
        points << QString("U+%1").arg(uint(c), 4, 16, QChar('0')).toUpper();
    return points.join(' ');
}

QString fromCodePoints(const QString& text)
{
    static const QRegularExpression point("^(?:U\\+)?([0-9A-F]{4,6})$", QRegularExpression::CaseInsensitiveOption);
    QString character;
    // Parts are split on blanks or commas, and each must be 4 to 6 hex digits with an optional U+;
    // an empty text gives an empty result.
    for (const QString& part : text.split(QRegularExpression("[\\s,]+"), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = point.match(part);
        const uint c = m.hasMatch() ? m.captured(1).toUInt(nullptr, 16) : 0;
        // One bad part, zero, a value above 0x10FFFF or a surrogate empties the whole result, so
        // "U+845B zz" gives nothing rather than half a character.
        if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return {};
        character += QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
    }
    return character;
}

Survey survey(const QString& folder)
{
    Survey result;
    QMap<quint16, Found> found;
    const QDir dir(folder);
    QStringList files;
    // Tables of the folder itself, then those one subfolder deep under a relative path; deeper
    // folders are not searched.
    for (const QString& name : dir.entryList({"*.dbf"}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        files << name;
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        for (const QString& name : QDir(dir.filePath(sub)).entryList({"*.dbf"}, QDir::Files, QDir::Name | QDir::IgnoreCase))
            files << sub + '/' + name;
    for (const QString& file : files) {
        if (file.compare(TableName, Qt::CaseInsensitive) == 0 || isScratch(file))
            continue;
        std::unique_ptr<DbfFile> table;
        try {
            // A table that cannot be inspected is listed with its reason, and the survey goes on
            // with the next.
            table = DbfFile::inspect(dir.filePath(file));
        } catch (const DbError& e) {
            result.unreadable << e.message();
            continue;
        }
        const QVector<FieldDef>& fields = table->layout().fields;
        QHash<quint16, QHash<int, int>> byField;   // code -> field -> records
        QHash<quint16, int> byRecord;
        for (int recno = 1; recno <= table->recordCount(); ++recno) {
            if (table->isDeleted(recno))
                continue;
            // codesIn fills a set, so a code counts once per field per record in byField and,
            // through inRecord, once per record in byRecord however many fields hold it.
            QSet<quint16> inRecord;
            for (int f = 0; f < fields.size(); ++f) {
                if (fields[f].type != 'C')
                    continue;
                QSet<quint16> inField;
                codesIn(table->record(recno) + fields[f].offset, fields[f].length, inField);
                for (quint16 code : inField)
                    ++byField[code][f];
                inRecord.unite(inField);
            }
            for (quint16 code : inRecord)
                ++byRecord[code];
        }
        for (auto it = byField.cbegin(); it != byField.cend(); ++it) {
            // found is a QMap, so the codes come out ascending, and counts for one code from
            // several files add up.
            Found& f = found[it.key()];
            f.code = it.key();
            f.records += byRecord.value(it.key());
            // A code's uses in one table are listed in field order.
            QList<int> fieldIndexes = it.value().keys();
            std::sort(fieldIndexes.begin(), fieldIndexes.end());
            for (int field : fieldIndexes)
                f.uses.append({file, fields[field].name, it.value().value(field)});
        }
    }
    result.codes = found.values();
    return result;
}

} // namespace Gaiji

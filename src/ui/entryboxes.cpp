/*
 * Converts typed kana to half-width katakana through a lookup table built on first use, and
 * supplies entry boxes that limit, mask or reshape their text: byte-width refusal, postal and date
 * masks read back with blanks, kana rewritten as the user types, and digits only.
 */
#include "entryboxes.h"

#include "cp932.h"
#include "dberror.h"

#include <QHash>
#include <QRegularExpressionValidator>

namespace {

// Full-width katakana → half-width, voiced and semi-voiced forms as two characters.
const QHash<QChar, QString>& halfWidthTable()
{
    // Each group's two strings pair characters by position, so both strings of a group must keep
    // the same order and length.
    static const QHash<QChar, QString> table = [] {
        QHash<QChar, QString> t;
        const QString full = "ァアィイゥウェエォオカキクケコサシスセソタチッツテトナニヌネノハヒフヘホマミムメモャヤュユョヨラリルレロワヲンー・「」、。";
        const QString half = "ｧｱｨｲｩｳｪｴｫｵｶｷｸｹｺｻｼｽｾｿﾀﾁｯﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓｬﾔｭﾕｮﾖﾗﾘﾙﾚﾛﾜｦﾝｰ･｢｣､｡";
        for (int i = 0; i < full.size(); ++i)
            t.insert(full[i], QString(half[i]));
        // A voiced form maps to its half-width base letter followed by the separate voiced mark,
        // so one character becomes two.
        const QString voiced = "ガギグゲゴザジズゼゾダヂヅデドバビブベボ";
        const QString base = "ｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾊﾋﾌﾍﾎ";
        for (int i = 0; i < voiced.size(); ++i)
            t.insert(voiced[i], QString(base[i]) + "ﾞ");
        const QString semi = "パピプペポ";
        const QString semiBase = "ﾊﾋﾌﾍﾎ";
        for (int i = 0; i < semi.size(); ++i)
            t.insert(semi[i], QString(semiBase[i]) + "ﾟ");
        t.insert(QChar(0x30F4), "ｳﾞ"); // ヴ
        t.insert(QChar(0x30EE), "ﾜ");   // ヮ
        t.insert(QChar(0x3000), " ");
        return t;
    }();
    return table;
}

} // namespace

QString toHalfWidthKana(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        ushort u = c.unicode();
        // Hiragana sits 0x60 below its katakana, so 0x3042 becomes 0x30A2 and one table serves
        // both scripts.
        if (u >= 0x3041 && u <= 0x3096) // hiragana → katakana
            c = QChar(u + 0x60);
        auto it = halfWidthTable().constFind(c);
        out += it != halfWidthTable().constEnd() ? *it : QString(c);
    }
    return out;
}

// Invalid rather than Intermediate, so a keystroke that would overflow the field's byte width is
// refused outright.
QValidator::State ByteWidthValidator::validate(QString& input, int&) const
{
    return Cp932::storedLength(input) <= width_ ? Acceptable : Invalid;
}

MaskedEdit::MaskedEdit(Mask mask, QWidget* parent) : QLineEdit(parent)
{
    // An empty date box shows blanks, as it stores them.
    setInputMask(mask == Mask::PostalCode ? "000-0000;_" : "0000/00/00; ");
}

QString MaskedEdit::value() const { return displayText().replace('_', ' '); }

void MaskedEdit::setValue(const QString& text)
{
    QString digits = text;
    digits.remove(QRegularExpression("[^0-9 ]"));
    setText(digits);
}

QDate MaskedEdit::date() const
{
    const QDate day = QDate::fromString(value(), "yyyy/MM/dd");
    if (!day.isValid())
        throw DbError(QString("'%1' は日付ではありません").arg(value()));
    return day;
}

bool MaskedEdit::isBlank() const { return text().remove('-').remove('/').trimmed().isEmpty(); }

KanaEdit::KanaEdit(QWidget* parent) : QLineEdit(parent)
{
    setInputMethodHints(Qt::ImhPreferLatin);
    // textEdited fires only on the user's typing, not on setText, so rewriting the text here does
    // not re-enter the handler.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString half = toHalfWidthKana(text);
        if (half != text) {
            // The cursor keeps its distance from the end because conversion can lengthen the text:
            // "がa" with the cursor at 1 has tail 1, becomes "ｶﾞa" of size 3, and the cursor goes
            // to 2.
            const int tail = int(text.size()) - cursorPosition();
            setText(half);
            setCursorPosition(int(half.size()) - tail);
        }
    });
}

DigitsEdit::DigitsEdit(QWidget* parent, bool allowMinus) : QLineEdit(parent)
{
    setValidator(new QRegularExpressionValidator(QRegularExpression(allowMinus ? "-?[0-9]*" : "[0-9]*"), this));
    setInputMethodHints(Qt::ImhDigitsOnly);
}

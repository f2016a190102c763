/*
 * Rewrites digits, parentheses, hyphens and half-width kana for printing. Each function runs a
 * fixed list of replace-all steps in order, so a later step works on the output of the earlier
 * ones. Each list is built once, on the first call of its function. AlnumToZenkaku instead maps
 * each character through a parallel key and value table.
 */
#include "kanjitext.h"

#include <QList>

#include <array>

namespace {

// One replace-all step: every occurrence, left to right, exact case, never rescanning
// what the step has just written.
struct Step {
    QString from;
    QString to;
};
using Steps = QList<Step>;

QString applySteps(QString text, const Steps& steps)
{
    // Order matters: each step sees the text as the steps before it left it.
    for (const Step& s : steps)
        text.replace(s.from, s.to, Qt::CaseSensitive);
    return text;
}

using DigitTable = std::array<const char*, 10>;

constexpr DigitTable kanjiDigit {"〇", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr DigitTable dateUnits {"　", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr DigitTable dateTens {"　　", "　十", "二十", "三十", "四十", "五十", "六十", "七十", "八十", "九十"};
constexpr DigitTable ageUnits {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr DigitTable ageTens {"", "十", "二十", "三十", "四十", "五十", "六十", "七十", "八十", "九十"};
constexpr DigitTable hundredsWord {"", "百", "二百", "三百", "四百", "五百", "六百", "七百", "八百", "九百"};

// Each digit d from 9 down to 0 followed by unit, to units[d] followed by unit.
void addUnitSteps(Steps& steps, const QString& unit, const DigitTable& units)
{
    // Each digit gets its own step, from 9 down to 0.
    for (int d = 9; d >= 0; --d)
        steps.append({QString::number(d) + unit, QString::fromUtf8(units[d]) + unit});
}

void addDigitSteps(Steps& steps, const DigitTable& table)
{
    addUnitSteps(steps, QString(), table);
}

Steps dateSteps()
{
    Steps steps;
    for (const char* unit : {"日", "月", "年"})
        addUnitSteps(steps, QString::fromUtf8(unit), dateUnits);
    addDigitSteps(steps, dateTens);
    return steps;
}

Steps ageSteps()
{
    Steps steps;
    // "85歳" first gives "8五歳" and then "八十五歳". "80歳" loses its 0 through the empty unit and
    // becomes "8歳", and then "八十歳".
    addUnitSteps(steps, QStringLiteral("歳"), ageUnits);
    addDigitSteps(steps, ageTens);
    return steps;
}

Steps phoneSteps()
{
    // "(03)" becomes "（〇三）": parentheses go to full-width, then each ASCII digit goes to its kanji
    // digit.
    Steps steps {{"(", "（"}, {")", "）"}};
    addDigitSteps(steps, kanjiDigit);
    return steps;
}

Steps addressSteps()
{
    // Hyphens become の, and every zero form becomes ASCII 0. The full-width digits below become
    // ASCII, and the final digit steps turn all ASCII digits into kanji: "３－５" becomes "3の5" and
    // then "三の五".
    Steps steps {{"-", "の"}, {"－", "の"}, {"○", "0"}, {"〇", "0"}, {"０", "0"}};
    for (int d = 1; d <= 9; ++d)
        steps.append({QString(QChar(0xFF10 + d)), QString::number(d)});
    addDigitSteps(steps, kanjiDigit);
    return steps;
}

Steps halfKanaSteps()
{
    // Voiced pairs first, so that ｶﾞ becomes が and never か and a stray mark.
    static const char* const pairs[][2] {
        {"ｶﾞ", "が"}, {"ｷﾞ", "ぎ"}, {"ｸﾞ", "ぐ"}, {"ｹﾞ", "げ"}, {"ｺﾞ", "ご"},
        {"ｻﾞ", "ざ"}, {"ｼﾞ", "じ"}, {"ｽﾞ", "ず"}, {"ｾﾞ", "ぜ"}, {"ｿﾞ", "ぞ"},
        {"ﾀﾞ", "だ"}, {"ﾁﾞ", "ぢ"}, {"ﾂﾞ", "づ"}, {"ﾃﾞ", "で"}, {"ﾄﾞ", "ど"},
        {"ﾊﾞ", "ば"}, {"ﾋﾞ", "び"}, {"ﾌﾞ", "ぶ"}, {"ﾍﾞ", "べ"}, {"ﾎﾞ", "ぼ"},
        {"ｱ", "あ"}, {"ｲ", "い"}, {"ｳ", "う"}, {"ｴ", "え"}, {"ｵ", "お"},
        {"ｶ", "か"}, {"ｷ", "き"}, {"ｸ", "く"}, {"ｹ", "け"}, {"ｺ", "こ"},
        {"ｻ", "さ"}, {"ｼ", "し"}, {"ｽ", "す"}, {"ｾ", "せ"}, {"ｿ", "そ"},
        {"ﾀ", "た"}, {"ﾁ", "ち"}, {"ﾂ", "つ"}, {"ﾃ", "て"}, {"ﾄ", "と"},
        {"ﾅ", "な"}, {"ﾆ", "に"}, {"ﾇ", "ぬ"}, {"ﾈ", "ね"}, {"ﾉ", "の"},
        {"ﾊ", "は"}, {"ﾋ", "ひ"}, {"ﾌ", "ふ"}, {"ﾍ", "へ"}, {"ﾎ", "ほ"},
        {"ﾏ", "ま"}, {"ﾐ", "み"}, {"ﾑ", "む"}, {"ﾒ", "め"}, {"ﾓ", "も"},
        {"ﾔ", "や"}, {"ﾕ", "ゆ"}, {"ﾖ", "よ"},
        {"ﾗ", "ら"}, {"ﾘ", "り"}, {"ﾙ", "る"}, {"ﾚ", "れ"}, {"ﾛ", "ろ"},
        {"ﾜ", "わ"}, {"ｦ", "を"}, {"ﾝ", "ん"},
        {"ｧ", "ぁ"}, {"ｨ", "ぃ"}, {"ｩ", "ぅ"}, {"ｪ", "ぇ"}, {"ｫ", "ぉ"},
        {"ｬ", "ゃ"}, {"ｭ", "ゅ"}, {"ｮ", "ょ"},
    };
    Steps steps;
    for (const auto& p : pairs)
        steps.append({QString::fromUtf8(p[0]), QString::fromUtf8(p[1])});
    return steps;
}

// Each list is built once.
template <Steps (*make)()>
const Steps& steps()
{
    // One static per instantiation, so each list is built on the first call of its own function.
    static const Steps built = make();
    return built;
}

} // namespace

QString DateToKanji(const QString& text)
{
    return applySteps(text, steps<dateSteps>());
}

QString AgeToKanji(const QString& text)
{
    return applySteps(text, steps<ageSteps>());
}

QString KanjiHundreds(int n)
{
    // Only the hundreds digit counts: 250 gives 二百, 1250 also gives 二百 (mod 10), and 50 gives
    // empty text.
    return n < 0 ? QString() : QString::fromUtf8(hundredsWord[(n / 100) % 10]);
}

QString PhoneToKanji(const QString& text)
{
    return applySteps(text, steps<phoneSteps>());
}

QString AddressToKanji(const QString& text)
{
    return applySteps(text, steps<addressSteps>());
}

QString HalfKanaToHiragana(const QString& text)
{
    return applySteps(text, steps<halfKanaSteps>());
}

QString AlnumToZenkaku(const QString& text)
{
    static const QString key = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The value string lines up with the key by position: ten digit characters, then Ａ to Ｚ twice,
    // once for lowercase and once for uppercase. So "a1" becomes "Ａ一", with a at index 10 and A at
    // index 36 both giving Ａ.
    static const QString value = [] {
        QString v = QStringLiteral("０一二三四五六七八九");
        for (int round = 0; round < 2; ++round)
            for (char16_t c = u'Ａ'; c <= u'Ｚ'; ++c)
                v += QChar(c);
        return v;
    }();
    QString result = text;
    for (QChar& c : result) {
        const qsizetype i = key.indexOf(c);
        // Characters not in the key are left unchanged.
        if (i >= 0)
            c = value.at(i);
    }
    return result;
}

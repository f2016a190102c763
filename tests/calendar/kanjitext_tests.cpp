/*
 * Checks the text conversion functions against a table of inputs and expected outputs: era dates,
 * ages, phone numbers and addresses turned into kanji numerals, half-width kana turned into
 * hiragana, and letters and digits widened. Each table row names the operation, holds the
 * callable, and gives input and expected result as UTF-8 text; the table test converts both and
 * compares them. Further tests pin empty input to empty output and record how three-digit numbers
 * come out of the two-digit steps.
 */
#include "kanjitext.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Case {
    const char* operation;
    std::function<QString(const QString&)> apply;
    const char* input;
    const char* result;   // ␣ stands for U+3000
};

// Splits an age of 100 or more into its hundreds, given to KanjiHundreds, and the rest below 100,
// given with 歳 to AgeToKanji. For 250, n/100 is 2 and the rest is 50, so the result is
// KanjiHundreds(2) followed by 五十歳, expected as 二百五十歳.
QString ageWithHundreds(const QString& digits)
{
    const int n = digits.toInt();
    // The subtraction keeps the part below 100. For 100 the rest is 0, and AgeToKanji turns "0歳"
    // into "歳", so the expected 百歳 needs KanjiHundreds(1) to supply 百.
    return KanjiHundreds(n) + AgeToKanji(QString::number(n - 100 * (n / 100)) + "歳");
}

// In the DateToKanji rows each two-digit field becomes three characters: the count of tens, 十,
// then the units, with U+3000 in each empty place. So 05 gives ␣␣五, 10 gives ␣十␣, 20 gives 二十␣ and
// 31 gives 三十一.
const Case cases[] {
    {"DateToKanji", DateToKanji, "令和 05年03月07日", "令和 ␣␣五年␣␣三月␣␣七日"},
    {"DateToKanji", DateToKanji, "令和 10年10月10日", "令和 ␣十␣年␣十␣月␣十␣日"},
    {"DateToKanji", DateToKanji, "令和 11年12月31日", "令和 ␣十一年␣十二月三十一日"},
    {"DateToKanji", DateToKanji, "令和 20年01月20日", "令和 二十␣年␣␣一月二十␣日"},
    {"DateToKanji", DateToKanji, "令和 05年", "令和 ␣␣五年"},
    {"DateToKanji", DateToKanji, "03月07日", "␣␣三月␣␣七日"},
    {"AgeToKanji", AgeToKanji, "5歳", "五歳"},
    {"AgeToKanji", AgeToKanji, "10歳", "十歳"},
    {"AgeToKanji", AgeToKanji, "15歳", "十五歳"},
    {"AgeToKanji", AgeToKanji, "20歳", "二十歳"},
    {"AgeToKanji", AgeToKanji, "99歳", "九十九歳"},
    {"AgeToKanji", AgeToKanji, "0歳", "歳"},
    {"KanjiHundreds", ageWithHundreds, "100", "百歳"},
    {"KanjiHundreds", ageWithHundreds, "105", "百五歳"},
    {"KanjiHundreds", ageWithHundreds, "250", "二百五十歳"},
    {"KanjiHundreds", ageWithHundreds, "999", "九百九十九歳"},
    {"PhoneToKanji", PhoneToKanji, "(0123)45-6789", "（〇一二三）四五-六七八九"},
    {"AddressToKanji", AddressToKanji, "3-12-5", "三の一二の五"},
    {"AddressToKanji", AddressToKanji, "１０番地", "一〇番地"},
    {"AddressToKanji", AddressToKanji, "〇〇町1－2", "〇〇町一の二"},
    {"AddressToKanji", AddressToKanji, "○丁目９", "〇丁目九"},
    {"HalfKanaToHiragana", HalfKanaToHiragana, "ｼﾞｮｳﾄﾞ", "じょうど"},
    {"HalfKanaToHiragana", HalfKanaToHiragana, "ﾊﾟﾝ", "はﾟん"},
    {"HalfKanaToHiragana", HalfKanaToHiragana, "ｳﾞｯｰ", "うﾞｯｰ"},
    {"HalfKanaToHiragana", HalfKanaToHiragana, "ｶﾞｶﾞｶ", "ががか"},
    {"AlnumToZenkaku", AlnumToZenkaku, "Room 3b", "ＲＯＯＭ 三Ｂ"},
    {"AlnumToZenkaku", AlnumToZenkaku, "z0Z", "Ｚ０Ｚ"},
    {"AlnumToZenkaku+AddressToKanji", [](const QString& t) { return AddressToKanji(AlnumToZenkaku(t)); },
     "1-10", "一の一〇"},
    {"AlnumToZenkaku+AddressToKanji", [](const QString& t) { return AddressToKanji(AlnumToZenkaku(t)); },
     "2-15-3 ABCﾋﾞﾙ", "二の一五の三 ＡＢＣﾋﾞﾙ"},
};

TEST(KanjiText, TableOfInputsAndResults)
{
    for (const Case& c : cases) {
        // The table writes U+3000 as ␣ so the blanks can be seen; it is swapped back here before
        // comparing.
        const QString expected = QString::fromUtf8(c.result).replace(u'␣', u'\u3000');
        // The operation name and input are streamed with a failure so the failing row can be
        // found.
        EXPECT_EQ(c.apply(QString::fromUtf8(c.input)), expected) << c.operation << " of " << c.input;
    }
}

TEST(KanjiText, EmptyInputGivesEmptyResult)
{
    // All six functions take and return a QString, so one loop covers them.
    for (const auto& op : {DateToKanji, AgeToKanji, PhoneToKanji, AddressToKanji, AlnumToZenkaku,
                           HalfKanaToHiragana})
        EXPECT_EQ(op(QString()), QString());
    // Zero hundreds gives no text at all.
    EXPECT_EQ(KanjiHundreds(0), QString());
}

TEST(KanjiText, ThreeDigitNumbersStayAsTheStepsGiveThem)
{
    // Callers never pass these; the steps turn 100歳 into 十歳.
    EXPECT_EQ(AgeToKanji("100歳"), "十歳");
    EXPECT_EQ(DateToKanji("123年"), QString::fromUtf8("　十二十三年"));
}

} // namespace

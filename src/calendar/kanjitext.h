#pragma once
#include <QString>

// Text transformations for vertical printing. Each is an ordered list of replace-all steps;
// the order is part of the result (see kanjitext.cpp).

// Era date texts with two-digit numbers ("令和 05年03月07日") to fixed-width kanji, three
// characters per number.
QString DateToKanji(const QString& text);
// "15歳" to "十五歳"; the callers pass 1 to 99 without leading zeros.
QString AgeToKanji(const QString& text);
// The hundreds word of an age of 100 to 999 (百, 二百, ...); empty below 100.
QString KanjiHundreds(int n);
QString PhoneToKanji(const QString& text);
// Address lines and other vertical texts: hyphens to の, every digit and zero to a kanji digit.
QString AddressToKanji(const QString& text);
// ASCII letters to full-width capitals, 0 to ０ and 1-9 to 一-九.
QString AlnumToZenkaku(const QString& text);
QString HalfKanaToHiragana(const QString& text);

#pragma once
#include <QDate>
#include <QString>

// Era text of Western dates, from the Japanese era calendar of ICU (a new era arrives with
// ICU's data). Digits are ASCII, the first year of an era is 01, never 元年. An empty
// (invalid) date gives empty text.

QString EraName(const QDate& date);          // 令和
int EraYear(const QDate& date);              // 5 for 2023-04-01
QString FormatEraDate(const QDate& date);    // 令和 05年04月01日
QString FormatEraYear(const QDate& date);    // 令和 05年
QString FormatMonthDay(const QDate& date);   // 04月01日

// The Western year of an era year, firstYear being the era's 西暦年 in the era table.
int EraToWesternYear(int firstYear, int eraYear);

// What the date picker returns: Western text (1868/09/07) before 明治 began, era date after.
QString PickedDateText(const QDate& date);

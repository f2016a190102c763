#pragma once
#include <QDate>
#include <QString>

// What a ledger of all households shows after "確　定": the filter over the order it switches
// to, and the condition its report prints.
struct LedgerRange {
    QString name;       // "全て表示", "戸主氏名", "参 り 月", ...
    QString value;      // the chosen value as the report's condition box shows it
    QString filter;     // empty: every row
    int order = -1;     // the order switched to; -1 keeps the one shown

    static LedgerRange all() { return {"全て表示", {}, {}, -1}; }
};

// A visit month: that month's visits and every-month visits ("毎  月").
QString visitMonthFilter(const QString& month);

// Payments from, to or between two days (either may be null, not both).
QString paymentDayFilter(const QDate& from, const QDate& to);

#pragma once
#include "reportpage.h"

#include <QDate>

class RecordView;

// The days a cash book report covers, both included.
struct ReportDays {
    QDate from;
    QDate to;
};

// The journal entries of those days: ((出納日>='from') and (出納日<='to')).
QString JournalDaysFilter(const ReportDays& days);

// The statement's sums over a period's chart of accounts.
struct StatementSums {
    qint64 incomeBudget = 0;        // 予算額 of the income accounts and the two budget lines
    qint64 incomeActual = 0;        // income received + loans + balance brought forward
    qint64 loans = 0;               // 出金合計 of the loans: the actual of 借入金収入
    qint64 broughtForward = 0;      // 期首残高 of the cash accounts: the actual of 前年度繰越金
    qint64 expenditureBudget = 0;
    qint64 expenditureActual = 0;   // 入金合計 of the expenditure accounts

    qint64 incomeDifference() const { return incomeActual - incomeBudget; }
    qint64 expenditureDifference() const { return expenditureActual - expenditureBudget; }
    qint64 balance() const { return incomeActual - expenditureActual; }
    qint64 budgetBalance() const { return incomeBudget - expenditureBudget; }
};
StatementSums SumStatement(RecordView& accounts);

// A report of the current period's cash book: the journal of SHIWAKE.DBF and the period's
// chart of accounts, laid out on A4.
class CashReport {
public:
    virtual ~CashReport() = default;
    virtual ReportDocument document(const QDate& printDate = QDate::currentDate()) const = 0;
};

// A report over chosen days of the current period.
class JournalReport : public CashReport {
public:
    explicit JournalReport(const ReportDays& days) : days_(days) {}

protected:
    ReportDays days_;
};

// 現預金出納帳 (日付順): every entry of the days in date order, A4 landscape, totals at the end.
class TRepSuito1Form : public JournalReport {
public:
    using JournalReport::JournalReport;
    ReportDocument document(const QDate& printDate = QDate::currentDate()) const override;
};

// 現預金出納帳(科目別): the entries of each own account on pages of their own, with totals and
// a count per account.
class TRepSuito2Form : public JournalReport {
public:
    using JournalReport::JournalReport;
    ReportDocument document(const QDate& printDate = QDate::currentDate()) const override;
};

// 科目別仕訳帳: as by account, with each account's opening and running balance.
class TRepShiwake1Form : public JournalReport {
public:
    using JournalReport::JournalReport;
    ReportDocument document(const QDate& printDate = QDate::currentDate()) const override;
};

// 科目別集計表: the chart's balances grouped by kind of account, and the year's net receipts.
class TRepShukei1Form : public JournalReport {
public:
    using JournalReport::JournalReport;
    ReportDocument document(const QDate& printDate = QDate::currentDate()) const override;
};

// 収支計算書: budget against actual, income (the income accounts, then the budget lines) and
// expenditure, in the chart's stored order.
class TRepKeisansho1Form : public JournalReport {
public:
    using JournalReport::JournalReport;
    ReportDocument document(const QDate& printDate = QDate::currentDate()) const override;
};

// 予算書: the same layout with the budget only.
class TRepYosan1Form : public CashReport {
public:
    ReportDocument document(const QDate& printDate = QDate::currentDate()) const override;
};

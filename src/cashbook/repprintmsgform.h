#pragma once
#include "accountingreports.h"
#include "screens.h"

#include <QDialog>
#include <memory>

class MaskedEdit;

// The reports of the cash book's print dialogs.
enum class CashReportKind { ByDate, ByAccount, JournalByAccount, TotalsByAccount, Statement };

// A print dialog: the current period's name and days, the days to print where the report
// takes them (the period's days at first, refused outside the period or reversed), and the
// buttons to print straight away or to preview.
class CashReportPrintForm : public QDialog {
    Q_OBJECT
public:
    explicit CashReportPrintForm(CashReportKind kind, QWidget* parent = nullptr);

    // The report of the days chosen; none (after the message) when they are refused.
    std::unique_ptr<CashReport> report() const;

private:
    void print(bool preview);

    CashReportKind kind_;
    ReportDays period_;
    MaskedEdit* from_ = nullptr;
    MaskedEdit* to_ = nullptr;
};

// The five dialogs by the names the journal's menu 印 刷 opens them with.
using TRepSuito1_MSGForm = Screens::Configured<CashReportPrintForm, CashReportKind::ByDate>;
using TRepSuito2_MSGForm = Screens::Configured<CashReportPrintForm, CashReportKind::ByAccount>;
using TRepShiwake1_MSGForm = Screens::Configured<CashReportPrintForm, CashReportKind::JournalByAccount>;
using TRepShukei1_MSGForm = Screens::Configured<CashReportPrintForm, CashReportKind::TotalsByAccount>;
using TRepKeisansho1_MSGForm = Screens::Configured<CashReportPrintForm, CashReportKind::Statement>;

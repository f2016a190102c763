/*
 * Builds the print dialog that the five cash book reports share. reportDef maps each
 * CashReportKind to a title, whether the days can be chosen, and a factory. The constructor shows
 * the current period from the session and, for the two cash book reports, date boxes that start at
 * its first and last day. report checks the chosen days against the period, and print sends the
 * resulting report's document to the printer or to a preview screen.
 */
#include "repprintmsgform.h"

#include "entryboxes.h"
#include "listscreens.h"
#include "messages.h"
#include "printing.h"
#include "reportpreview.h"
#include "screens.h"
#include "session.h"
#include "widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <functional>

namespace {

struct CashReportDef {
    QString name;
    bool chooseDays;   // from and to boxes; otherwise the whole period
    // Builds the report for the days given; each report type gets its own instantiation of make.
    std::function<std::unique_ptr<CashReport>(const ReportDays&)> make;
};

template <typename Report>
std::unique_ptr<CashReport> make(const ReportDays& days)
{
    return std::make_unique<Report>(days);
}

const CashReportDef& reportDef(CashReportKind kind)
{
    // Indexed by the enum's value, so the entries must stay in CashReportKind's order: ByDate is 0
    // and Statement is 4.
    static const CashReportDef defs[] {
        {"現預金出納帳(日付順)", true, make<TRepSuito1Form>},
        {"現預金出納帳(科目別)", true, make<TRepSuito2Form>},
        {"科目別仕訳帳", false, make<TRepShiwake1Form>},
        {"科目別集計表", false, make<TRepShukei1Form>},
        {"収支計算書", false, make<TRepKeisansho1Form>},
    };
    return defs[int(kind)];
}

QDate periodDay(const QString& text) { return QDate::fromString(text, "yyyy/MM/dd"); }

} // namespace

CashReportPrintForm::CashReportPrintForm(CashReportKind kind, QWidget* parent)
    : QDialog(parent), kind_(kind),
      period_ {periodDay(session().CurrentPeriodStart), periodDay(session().CurrentPeriodEnd)}
{
    const CashReportDef& def = reportDef(kind);
    setWindowTitle(Ui::caption(def.name + "　印刷"));
    const QString start = session().CurrentPeriodStart, end = session().CurrentPeriodEnd;

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("印刷対象領域名："), 0, 0);
    fields->addWidget(new QLabel(session().CurrentPeriodName), 0, 1, 1, 3);
    auto* periodLabel = new QLabel("印刷対象期間　：");
    fields->addWidget(periodLabel, 1, 0);
    // from_ and to_ are created only here; otherwise they stay null, which is how report() knows
    // the days are fixed.
    if (def.chooseDays) {
        from_ = new MaskedEdit(MaskedEdit::Mask::Date);
        to_ = new MaskedEdit(MaskedEdit::Mask::Date);
        from_->setValue(start);
        to_->setValue(end);
        periodLabel->setBuddy(from_);
        auto* until = new QLabel("～");
        until->setBuddy(to_);
        fields->addWidget(from_, 1, 1);
        fields->addWidget(until, 1, 2);
        fields->addWidget(to_, 1, 3);
        fields->addWidget(new QLabel("(当該期間最大幅: " + start + " ～ " + end + ")"), 2, 1, 1, 3);
    } else {
        fields->addWidget(new QLabel(start + " ～ " + end), 1, 1, 1, 3);
    }
    fields->setColumnStretch(4, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading(def.name, this));
    layout->addLayout(fields);
    layout->addSpacing(12);
    layout->addWidget(new QLabel("希望する印刷対象領域(会計年)を選択してください。"));
    layout->addWidget(new QLabel("備考) 印刷対象領域名の変更は、現預金出納帳メニューの \"ファイル(F)\" - \"開く\"から"));
    layout->addLayout(ButtonRow({Screens::actionButton("印　　刷", [this] { print(false); }),
                                 Screens::actionButton("プレビュー", [this] { print(true); }),
                                 Screens::actionButton("戻　　る", [this] { reject(); })}));
    Ui::enterMovesFocus(this);
}

std::unique_ptr<CashReport> CashReportPrintForm::report() const
{
    ReportDays days = period_;
    if (from_) {
        days = {from_->date(), to_->date()};
        // A from day before the period's first day, a to day after its last day, or a from day
        // later than the to day each shows the message and gives no report.
        if (days.from < period_.from || days.to > period_.to || days.from > days.to) {
            Messages::confirm("  日付は対象領域の範囲内で設定してください。  ");
            return nullptr;
        }
    }
    return reportDef(kind_).make(days);
}

void CashReportPrintForm::print(bool preview)
{
    const std::unique_ptr<CashReport> chosen = report();
    // A refused range has already shown its message, so nothing is printed.
    if (!chosen)
        return;
    if (preview)
        Screens::open<ReportPreview>(chosen->document());
    else
        PrintDirect(chosen->document(), this);
}

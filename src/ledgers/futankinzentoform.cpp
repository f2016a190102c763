/*
 * The contribution ledger listing offers four orders of payments joined with their households and
 * a range chosen by contribution name or by payment day, and it prints through
 * PrintContributionLedger. Each order is a complete SQL text built from the shared pieces below.
 * The three orders other than registration also select the Western payment day, which the
 * payment-day range filters on. from_ and to_ hold the picked days from the picker buttons until
 * the range is checked.
 */
#include "futankinzentoform.h"

#include "filtertext.h"
#include "hizukeform.h"
#include "ledgerchoices.h"
#include "ledgerreport.h"
#include "messages.h"
#include "screens.h"
#include "session.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The values follow the order of the list in orders().
enum Order { Registration, Contribution, Household, PaymentDay };

const QString paymentColumns = "SELECT F.\"管理番号\", F.\"檀家番号\"   , D.\"戸主氏名\", F.\"会費名\", F.\"会費金額\",\n"
                        "F.\"入金額\"  , F.\"入金日和暦\" , F.\"備考\"    , D.\"ﾌﾘｶﾞﾅ\"";
// The join is written in the WHERE clause, so a payment whose household number has no matching
// Dansetai.dbf row is left out of every order.
const QString paymentSource = "\nFROM \"Futankin.dbf\" F, \"Dansetai.dbf\" D\n"
                     "WHERE (F.\"檀家番号\" = D.\"檀家番号\")\n";
// The orders by day carry the Western day, which the payment-day range filters on.
const QString withDay = paymentColumns + ", F.\"入金日西暦\"" + paymentSource;

} // namespace

const QList<LedgerOrder>& TFutankinZentoForm::orders()
{
    // The list is built once, on the first call; each entry pairs the caption shown with the full
    // query, and ties are broken by furigana, day or contribution name.
    static const QList<LedgerOrder> all {
        {"登 録 順", paymentColumns + paymentSource + "ORDER BY F.\"管理番号\""},
        {"会費名順", withDay + "ORDER BY F.\"会費名\", D.\"ﾌﾘｶﾞﾅ\", F.\"入金日西暦\""},
        {"戸主名順", withDay + "ORDER BY D.\"ﾌﾘｶﾞﾅ\", F.\"入金日西暦\", F.\"会費名\""},
        {"入金日順", withDay + "ORDER BY F.\"入金日西暦\", D.\"ﾌﾘｶﾞﾅ\", F.\"会費名\""},
    };
    return all;
}

TFutankinZentoForm::TFutankinZentoForm(const QString& caption, QWidget* parent)
    : LedgerZentoForm(LedgerKind::Contributions, caption, "負担金台帳", parent), eras_("GENGO.dbf")
{
    eras_.setIndex("西暦年");
    eras_.first();
    const QList<RangeOption> options {
        listRange("会 費 名", choiceBox("FUTANKUBUN.DBF", "会費名", false), "　会費名を選択してください。　", Contribution,
                  [](const QString& name) { return FilterText::equals("会費名", name).bracketed(); }),
        paymentDayRange(),
    };
    // The household-number column heading is the session's term terms_.S檀家 followed by 番号.
    const QString householdNo = terms_.S檀家 + "番号";
    start(orders(), Registration, Household,
          {column("管理番号"), column("檀家番号", householdNo), column("戸主氏名", {}, {}, 140), column("会費名", {}, {}, 110),
           column("会費金額", {}, "currency"), column("入金額", {}, "currency"), column("入金日和暦", "入金日", {}, 130),
           column("備考", {}, {}, 200)},
          options);
}

// Two days, from and to, each picked through the date picker; one of them is enough.
RangeOption TFutankinZentoForm::paymentDayRange()
{
    auto* fromBox = new EraTextEdit;
    auto* toBox = new EraTextEdit;
    for (QLineEdit* box : {fromBox, toBox})
        box->setReadOnly(true);
    fromBox->setAccessibleName("入 金 日（開始）");
    toBox->setAccessibleName("入 金 日（終了）");
    auto* pickFrom = new QPushButton("日付選択");
    auto* pickTo = new QPushButton("日付選択");
    // Confirming stores the picker's text and date, and cancelling clears both; any other exit
    // leaves the box and the day unchanged.
    const auto pick = [this](QLineEdit* box, QDate& day) {
        switch (pickDate(eras_)) {
        case PickerExit::Confirmed:
            box->setText(session().PickedText);
            day = session().PickedDate;
            break;
        case PickerExit::Cancelled:
            box->clear();
            day = {};
            break;
        default: break;
        }
    };
    // Each button writes only its own member, so the two days can be picked one at a time; the
    // capture copies the box pointers and the pick lambda.
    Screens::onClick(pickFrom, [=, this] { pick(fromBox, from_); });
    Screens::onClick(pickTo, [=, this] { pick(toBox, to_); });
    return {"入 金 日", inputRow({fromBox, pickFrom, new QLabel("～"), toBox, pickTo}), {fromBox, pickFrom, toBox, pickTo},
            [=, this] {
                fromBox->clear();
                toBox->clear();
                from_ = to_ = {};
            },
            [=, this]() -> std::optional<LedgerRange> {
                // Only when neither day is picked does the range ask for one and return none; a
                // single day passes, with the other left null for paymentDayFilter, and the
                // caption then has one side of " ～ " empty.
                if (from_.isNull() && to_.isNull()) {
                    Messages::confirm("　入金日を選択してください。　");
                    return {};
                }
                return LedgerRange {"入 金 日", fromBox->text() + " ～ " + toBox->text(), paymentDayFilter(from_, to_),
                                    PaymentDay};
            }};
}

ReportDocument TFutankinZentoForm::report(RecordView& rows, const LedgerRange& range)
{
    // The rows and range go to printing as they were chosen, together with the same terms_ that
    // name the columns.
    return PrintContributionLedger(rows, range, terms_);
}

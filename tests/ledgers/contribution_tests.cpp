/*
 * Drives the contribution ledger forms through the LedgerTest fixture. Each test sets the
 * session's mode and household numbers before it builds a form. TFutankinForm is checked for how
 * the standard amount follows the typed 会費名, for registering a payment with a picked date, for
 * refusing incomplete input and for deleting in Delete mode. ContributionLedgerOfAll stores four
 * payments for households 7 and 8 and checks the all-household ledger's sort buttons, amount
 * formatting, filter by 会費名 and filter by payment-day range. The last test checks that the range
 * boxes of both all-household ledgers are named and that the day boxes fit their text.
 */
#include "boxwidth.h"
#include "futankinform.h"
#include "futankinzentoform.h"
#include "ledgertest.h"
#include "omairizentoform.h"

#include <QFocusEvent>
#include <QPushButton>

namespace {

class ContributionLedger : public LedgerTest {
protected:
    // Leaves the 会費名 list having typed name.
    static void enterName(TFutankinForm& form, const QString& name)
    {
        QComboBox* list = box<QComboBox>(form, "会費名");
        list->setEditText(name);
        // A focus-out event is what makes the form act on the typed name, as when the user tabs
        // away.
        QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(list, &left);
    }

    // The standard-amount box counts as grey when its style sheet holds #c0c0c0.
    static bool grey(QWidget* box) { return box->styleSheet().contains("#c0c0c0"); }
};

TEST_F(ContributionLedger, StandardAmountComesFromTheContributionKinds)
{
    session().ContributionMode = Mode::Ledger::Add;
    session().CurrentHouseholdNo = 7;
    TFutankinForm form;
    QLineEdit* amount = box<QLineEdit>(form, "会費金額");
    EXPECT_TRUE(grey(amount));
    EXPECT_TRUE(amount->isReadOnly());
    const struct { const char* name; const char* amount; bool grey; } cases[] {
        {"年会費", "12000", false}, {"墓地管理料", "5000", false}, {"未登録の会", "0", false}, {"", "", true}};
    for (const auto& c : cases) {
        enterName(form, c.name);
        EXPECT_EQ(amount->text(), c.amount) << c.name;
        EXPECT_EQ(grey(amount), c.grey) << c.name;
    }
    // With a trailing quote, the name matches no kind, so the amount is 0.
    EXPECT_EQ(contributionAmount("年会費'"), 0);
}

TEST_F(ContributionLedger, RegistersPaymentsDatedThroughThePicker)
{
    session().ContributionMode = Mode::Ledger::AddFromLedger;
    session().CurrentHouseholdNo = 8;
    TFutankinForm form;
    EXPECT_EQ(form.windowTitle(), "vuriv かすみわ - 負担金台帳");
    EXPECT_EQ(box<QLineEdit>(form, "戸主氏名")->text(), "井上花子");
    enterName(form, "年会費");
    box<QLineEdit>(form, "入金額")->setText("12000");
    // The picker actions are set before the press that opens the picker.
    then<THizukeForm>([](THizukeForm& picker) { pickDay(picker, "令和", 5, 4, 1); });
    press(form, "日付選択");
    // The picked era date is shown with a zero-padded year, month and day.
    EXPECT_EQ(box<QLineEdit>(form, "入金日")->text(), "令和 05年04月01日");
    press(form, "登　　録");

    Table stored("FUTANKIN.dbf");
    ASSERT_EQ(stored.recordCount(), 1);
    stored.first();
    EXPECT_EQ(stored.field("管理番号").asInteger(), 1);
    EXPECT_EQ(stored.field("檀家番号").asInteger(), 8);
    EXPECT_EQ(stored.field("会費名").asString(), "年会費");
    EXPECT_EQ(stored.field("会費金額").asInteger(), 12000);
    EXPECT_EQ(stored.field("入金額").asInteger(), 12000);
    // Reiwa 5 is 2023, so the Western date and the era text are stored side by side.
    EXPECT_EQ(stored.field("入金日西暦").asDate(), QDate(2023, 4, 1));
    EXPECT_EQ(stored.field("入金日和暦").asString(), "令和 05年04月01日");
    EXPECT_EQ(texts(), QStringList({"　　新規に登録されました。　　"}));

    // The next payment starts empty, its standard amount grey.
    EXPECT_EQ(box<QLineEdit>(form, "管理番号")->text(), "2");
    EXPECT_TRUE(box<QLineEdit>(form, "会費金額")->text().isEmpty());
    EXPECT_TRUE(grey(box<QLineEdit>(form, "会費金額")));
    EXPECT_TRUE(box<QLineEdit>(form, "入金日")->text().isEmpty());
}

TEST_F(ContributionLedger, RefusesAPaymentWithoutNameAmountOrDay)
{
    session().ContributionMode = Mode::Ledger::Add;
    session().CurrentHouseholdNo = 7;
    TFutankinForm form;
    const struct { const char* name; const char* paid; const char* day; } cases[] {
        {"", "3000", "令和 05年04月01日"}, {"年会費", "", "令和 05年04月01日"}, {"年会費", "3000", ""}};
    for (const auto& c : cases) {
        box<QComboBox>(form, "会費名")->setEditText(c.name);
        box<QLineEdit>(form, "入金額")->setText(c.paid);
        box<QLineEdit>(form, "入金日")->setText(c.day);
        press(form, "登　　録");
    }
    EXPECT_EQ(texts(), QStringList(3, "　会費名、入金額、入金日は必須です。　"));
    EXPECT_TRUE(stored("FUTANKIN.dbf", "管理番号").isEmpty());
}

TEST_F(ContributionLedger, DeleteModeLocksThePaymentAndRemovesIt)
{
    // The arguments are 管理番号, 檀家番号, 会費名, 会費金額, 入金額, the Western date and the era text.
    addPayment(1, 7, "年会費", 12000, 12000, {2023, 4, 1}, "令和 05年04月01日");
    session().ContributionMode = Mode::Ledger::Delete;
    session().CurrentRecordNo = 1;
    session().CurrentRecordHouseholdNo = 7;
    TFutankinForm form;
    EXPECT_FALSE(grey(box<QLineEdit>(form, "会費金額")));
    // In Delete mode every editable box is disabled, and the picker buttons are hidden.
    for (const char* caption : {"会費名", "入金額", "入金日", "備　考"})
        EXPECT_FALSE(box<QWidget>(form, caption)->isEnabled()) << caption;
    EXPECT_TRUE(buttonOf(form, "日付選択").isHidden());
    EXPECT_TRUE(buttonOf(form, "負担金区分 追加").isHidden());
    press(form, "削　　除");
    EXPECT_TRUE(stored("FUTANKIN.dbf", "管理番号").isEmpty());
    EXPECT_EQ(texts(), QStringList({"　　データが削除されました。　　"}));
}

class ContributionLedgerOfAll : public ContributionLedger {
protected:
    void SetUp() override
    {
        ContributionLedger::SetUp();
        // Four payments: household 7 has one, household 8 has three, and payment 4 has a standard
        // amount of 0.
        addPayment(1, 7, "年会費", 12000, 12000, {2023, 4, 2}, "令和 05年04月02日");
        addPayment(2, 8, "護持会費", 10000, 5000, {2023, 3, 31}, "令和 05年03月31日");
        addPayment(3, 8, "年会費", 12000, 12000, {2023, 4, 1}, "令和 05年04月01日");
        addPayment(4, 8, "寄付金", 0, 30000, {2023, 5, 1}, "令和 05年05月01日");
    }

    QList<QPushButton*> dayButtons(QWidget& ledger)
    {
        QList<QPushButton*> buttons;
        for (QPushButton* b : ledger.findChildren<QPushButton*>())
            if (b->text() == "日付選択")
                buttons << b;
        return buttons;
    }

    const QString caption = "vuriv かすみわ - 負担金台帳 (全檀家)";
};

TEST_F(ContributionLedgerOfAll, OpensInRegistrationOrderWithAmountsInYen)
{
    TFutankinZentoForm ledger(caption);
    EXPECT_TRUE(pressed(ledger, "登 録 順"));
    EXPECT_EQ(shown(ledger, "管理番号"), QStringList({"1", "2", "3", "4"}));
    const QAbstractItemModel* grid = ledger.findChild<DataGrid*>()->model();
    EXPECT_EQ(grid->headerData(1, Qt::Horizontal).toString(), "檀家番号");
    EXPECT_EQ(grid->headerData(6, Qt::Horizontal).toString(), "入金日");
    // Column 4 is 会費金額 and column 5 is 入金額. Both show the yen sign and thousands separators, so
    // 12000 reads ￥12,000 and 0 reads ￥0.
    EXPECT_EQ(grid->index(0, 4).data().toString(), "￥12,000");
    EXPECT_EQ(grid->index(3, 4).data().toString(), "￥0");
    EXPECT_EQ(grid->index(3, 5).data().toString(), "￥30,000");

    press(ledger, "入金日順");
    // In day order, 3/31 (payment 2), 4/1 (3), 4/2 (1) and 5/1 (4).
    EXPECT_EQ(shown(ledger, "管理番号"), QStringList({"2", "3", "1", "4"}));
    press(ledger, "戸主名順");
    // Household 8's three payments come before household 7's single one.
    EXPECT_EQ(shown(ledger, "管理番号"), QStringList({"2", "3", "4", "1"}));
    press(ledger, "会費名順");
    EXPECT_EQ(shown(ledger, "会費名"), QStringList({"寄付金", "護持会費", "年会費", "年会費"}));
}

TEST_F(ContributionLedgerOfAll, ContributionRangeSwitchesToContributionOrder)
{
    TFutankinZentoForm ledger(caption);
    narrow(ledger, "会 費 名", "年会費");
    EXPECT_TRUE(pressed(ledger, "会費名順"));
    // Only payments 3 and 1 are 年会費, and they are shown in the order of their payment days, 4/1
    // then 4/2.
    EXPECT_EQ(shown(ledger, "管理番号"), QStringList({"3", "1"}));
}

TEST_F(ContributionLedgerOfAll, PaymentDayRangeWithOneOrBothDays)
{
    const struct { int from; int to; QStringList rows; } cases[] {
        {0, 1, {"2", "3"}},              // up to and including the to-day
        {1, 0, {"3", "1", "4"}},
        {1, 2, {"3", "1"}},
    };
    for (const auto& c : cases) {
        TFutankinZentoForm ledger(caption);
        // The day buttons stay disabled until the 入 金 日 range is chosen.
        EXPECT_FALSE(dayButtons(ledger)[0]->isEnabled());
        press(ledger, "入 金 日");
        if (c.from) {
            then<THizukeForm>([&](THizukeForm& picker) { pickDay(picker, "令和", 5, 4, c.from); });
            dayButtons(ledger)[0]->click();
        }
        if (c.to) {
            then<THizukeForm>([&](THizukeForm& picker) { pickDay(picker, "令和", 5, 4, c.to); });
            dayButtons(ledger)[1]->click();
        }
        press(ledger, "確　定");
        EXPECT_TRUE(pressed(ledger, "入金日順"));
        EXPECT_EQ(shown(ledger, "管理番号"), c.rows) << c.from << "-" << c.to;
    }

    TFutankinZentoForm ledger(caption);
    press(ledger, "入 金 日");
    // Confirming with neither day picked shows a prompt and leaves all four payments listed.
    press(ledger, "確　定");
    EXPECT_EQ(texts().last(), "　入金日を選択してください。　");
    EXPECT_EQ(shown(ledger, "管理番号").size(), 4);
}

} // namespace

namespace {

// The boxes of the ledgers of all households are named by their captions, and the day boxes
// show the whole of the longest era date.
TEST_F(ContributionLedgerOfAll, RangeBoxesAreNamedAndDayBoxesFitTheirText)
{
    TFutankinZentoForm contributions(caption);
    TOmairiZentoForm visits("vuriv かすみわ - お参り台帳 (全檀家)");
    for (QDialog* ledger : std::initializer_list<QDialog*> {&contributions, &visits}) {
        ledger->show();
        // Events are processed after show, so layout is done before the names are checked.
        QApplication::processEvents();
        expectEveryInputNamed(*ledger);
    }
    const QList<EraTextEdit*> days = contributions.findChildren<EraTextEdit*>();
    ASSERT_EQ(days.size(), 2);
    for (EraTextEdit* day : days) {
        day->setText("昭和 64年12月28日");
        // The box's shown text width must be at least the font's advance for the whole date.
        EXPECT_GE(ShownTextWidth(*day), day->fontMetrics().horizontalAdvance(day->text()));
    }
}

} // namespace

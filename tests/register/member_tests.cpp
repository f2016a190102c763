/*
 * Tests the living-member form and the deceased-member form, which share KAKOCHO.dbf and one
 * person-number sequence per household. SetUp adds one household and makes it current, so new
 * members attach to it. Each test sets the screen mode, and where needed the current person, in
 * the session before building a form, then types into fields found by caption and presses buttons
 * by caption. Results are checked through the shown message texts, the KAKOCHO records and widget
 * state.
 */
#include "registerfixture.h"

#include "era.h"
#include "genzaichoform.h"
#include "hizukeform.h"
#include "kakochoform.h"
#include "registernumbers.h"
#include "screens.h"
#include "session.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace {

class Member : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        household = addHousehold("青木 一郎", "ｱｵｷ ｲﾁﾛｳ");
        session().CurrentHouseholdNo = household;
    }
    void fillDeceased(QWidget& form, const QString& name, const QString& age = "80")
    {
        type(form, "戒　名", "釋" + name);
        type(form, "ﾌﾘｶﾞﾅ", "ｼｬｸ");
        type(form, "俗　名", name);
        type(form, "命　日", "令和 05年04月01日");
        type(form, "享　年", age);
    }
    qint64 household = 0;
};

} // namespace

TEST_F(Member, PersonNumbersRunOverLivingAndDeceasedAlike)
{
    session().LivingMode = Mode::Living::Add;
    {
        TGenzaichoForm living("青木 一郎");
        // The household has no members yet, so numbering starts at 1.
        EXPECT_EQ(textOf(living, "個人番号"), "1");
        EXPECT_EQ(textOf(living, "檀家番号"), QString::number(household));
        EXPECT_NE(living.findChild<QLabel*>(), nullptr);
        type(living, "俗　名", "青木 花子");
        press(living, "登　　録");
        // After 青木 花子 is registered as 1, the form moves on to number 2.
        EXPECT_EQ(textOf(living, "個人番号"), "2");
    }
    session().DeceasedMode = Mode::Deceased::Add;
    TKakochoForm deceased("青木 一郎");
    EXPECT_EQ(deceased.windowTitle(), "vuriv かすみわ - 過去帳");
    // The deceased form continues the same sequence, so 太郎 gets 2 and 次郎 gets 3.
    EXPECT_EQ(textOf(deceased, "個人番号"), "2");
    fillDeceased(deceased, "青木 太郎", "999");
    press(deceased, "登　　録");
    fillDeceased(deceased, "青木 次郎");
    press(deceased, "登　　録");
    EXPECT_EQ(texts(), QStringList(3, "　　新規に登録されました。　　"));
    EXPECT_EQ(count("KAKOCHO.dbf"), 3);
    EXPECT_EQ(value("KAKOCHO.dbf", "(俗名='青木 太郎')", "個人番号").toInt(), 2);
    // An age of 999 is stored as typed.
    EXPECT_EQ(value("KAKOCHO.dbf", "(俗名='青木 太郎')", "享年").toInt(), 999);
    EXPECT_EQ(value("KAKOCHO.dbf", "(俗名='青木 次郎')", "個人番号").toInt(), 3);
    // Living members are stored in KAKOCHO too, with 生没区分 set to true. That makes three records:
    // 花子, 太郎 and 次郎.
    EXPECT_EQ(value("KAKOCHO.dbf", "(俗名='青木 花子')", "生没区分"), true);
    EXPECT_EQ(value("KAKOCHO.dbf", "(俗名='青木 次郎')", "檀家番号").toInt(), household);
    // The next record is started, not written.
    EXPECT_EQ(textOf(deceased, "個人番号"), "4");
}

TEST_F(Member, ANumberWhoseServicesRemainIsNotGivenAgain)
{
    addMember(household, "祖父", "昭和 50年01月01日");
    addRow("HOUYOUKIROKU.DBF", {{"管理番号", 1}, {"個人番号", 2}});
    // Member 1 exists, and a service record still refers to person 2, so 2 is skipped and 3 is
    // given.
    EXPECT_EQ(nextPersonNumber(), 3);
}

TEST_F(Member, RequiredFieldsPerScreenModeAndWording)
{
    struct Case {
        bool deceased;
        int mode;
        const char* kyounen;
        const char* emptied;
        const char* action;
        const char* message;
    };
    const Case cases[] = {
        {true, 210, "享年", "享　年", "登　　録", "　個人番号から命日まで、及び享年の項目は必須です。　"},
        {true, 210, "行年", "行　年", "登　　録", "　個人番号から命日まで、及び行年の項目は必須です。　"},
        {true, 220, "行年", "命　日", "修　　正", "　個人番号から命日まで、及び行年の項目は必須です。　"},
        {false, 310, "享年", "俗　名", "登　　録", "　俗名を登録してください。　"},
        {false, 320, "享年", "俗　名", "修　　正", "　俗名を登録してください。　"},
        {false, 340, "享年", "命　日", "過去帳転記", "　個人番号 から 命日 までの項目は必須です。　"},
    };
    const qint64 person = addMember(household, "青木 父", "令和 01年05月01日");
    for (const Case& c : cases) {
        setWording("檀家", "過去帳", QString::fromUtf8(c.kyounen));
        // The same number is cast to both mode enums, so whichever form the case builds sees its
        // mode.
        session().DeceasedMode = Mode::Deceased(c.mode);
        session().LivingMode = Mode::Living(c.mode);
        session().CurrentPersonNo = person;
        std::unique_ptr<QDialog> form;
        if (c.deceased)
            form = std::make_unique<TKakochoForm>("青木 一郎");
        else
            form = std::make_unique<TGenzaichoForm>("青木 一郎");
        type(*form, "戒　名", "釋");
        type(*form, "ﾌﾘｶﾞﾅ", "ｼｬｸ");
        type(*form, "俗　名", "青木");
        type(*form, "命　日", "令和 05年04月01日");
        if (c.deceased)
            type(*form, QString::fromUtf8(c.kyounen).insert(1, "　"), "80");
        // After all fields are filled, one field is emptied again, so each case leaves out only
        // the field it tests.
        type(*form, QString::fromUtf8(c.emptied), "");
        // Messages are cleared so that only the refusal from the action is compared.
        messages.clear();
        press(*form, QString::fromUtf8(c.action));
        EXPECT_EQ(texts(), QStringList {QString::fromUtf8(c.message)}) << c.mode << c.kyounen;
    }
    // Every case was refused, so only the member added before the loop remains.
    EXPECT_EQ(count("KAKOCHO.dbf"), 1);
    EXPECT_EQ(value("KAKOCHO.dbf", {}, "俗名"), "青木 父");
}

TEST_F(Member, TransferKeepsThePersonNumberAndMakesTheMemberDeceased)
{
    addMember(household, "青木 母");
    const qint64 person = addMember(household, "青木 花子");
    session().LivingMode = Mode::Living::Transfer;
    session().CurrentPersonNo = person;
    TGenzaichoForm form("青木 一郎");
    type(form, "戒　名", "釋尼花");
    type(form, "ﾌﾘｶﾞﾅ", "ｼｬｸﾆｶ");
    type(form, "命　日", "令和 05年04月01日");
    press(form, "過去帳転記");
    EXPECT_EQ(texts(), QStringList {"　　転記されました。　　"});
    // The transfer updates the existing record rather than adding one: the two records are 母 and
    // 花子.
    EXPECT_EQ(count("KAKOCHO.dbf"), 2);
    EXPECT_EQ(value("KAKOCHO.dbf", "(俗名='青木 花子')", "個人番号").toInt(), person);
    // Exactly one record of household 1 now has a death date.
    EXPECT_EQ(count("KAKOCHO.dbf", "((檀家番号=1) and (命日和暦<>Null))"), 1);
    // Still in editing: a second press writes the same record.
    type(form, "備　考", "転記済");
    press(form, "過去帳転記");
    EXPECT_EQ(count("KAKOCHO.dbf"), 2);
    EXPECT_EQ(value("KAKOCHO.dbf", "(俗名='青木 花子')", "備考"), "転記済");
}

TEST_F(Member, EditAndDeleteModes)
{
    const qint64 person = addMember(household, "青木 父", "令和 01年05月01日");
    session().CurrentPersonNo = person;
    session().DeceasedMode = Mode::Deceased::Edit;
    {
        TKakochoForm form("青木 一郎");
        EXPECT_EQ(textOf(form, "俗　名"), "青木 父");
        fillDeceased(form, "青木 父");
        press(form, "修　　正");
        EXPECT_EQ(texts(), QStringList {"　　データが修正されました。　　"});
        EXPECT_EQ(value("KAKOCHO.dbf", {}, "戒名"), "釋青木 父");
    }
    session().DeceasedMode = Mode::Deceased::Delete;
    TKakochoForm form("青木 一郎");
    // Delete mode disables the fields and hides the date and relation buttons, so only deletion is
    // possible.
    EXPECT_FALSE(boxOf(form, "俗　名")->isEnabled());
    EXPECT_TRUE(buttonOf(form, "日付選択").isHidden());
    EXPECT_TRUE(buttonOf(form, "続柄区分 追加").isHidden());
    press(form, "削　　除");
    EXPECT_EQ(texts().last(), "　　データが削除されました。　　");
    EXPECT_EQ(count("KAKOCHO.dbf"), 0);
    // A successful delete accepts the dialog.
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(Member, TheLivingScreenLocksTheDeathFields)
{
    session().LivingMode = Mode::Living::Add;
    TGenzaichoForm form("青木 一郎");
    EXPECT_FALSE(boxOf(form, "命　日")->isEnabled());
    EXPECT_FALSE(boxOf(form, "享　年")->isEnabled());
    EXPECT_FALSE(boxOf(form, "喪主名")->isEnabled());
    EXPECT_TRUE(boxOf(form, "生年月日")->isEnabled());
    // Of the two date pickers, only the birth-date one stays visible on the living screen.
    int shownPickers = 0;
    for (QAbstractButton* b : form.findChildren<QAbstractButton*>())
        shownPickers += b->text() == "日付選択" && !b->isHidden();
    EXPECT_EQ(shownPickers, 1);
    EXPECT_EQ(Screens::button(form, "続柄区分 追加"), nullptr);
}

TEST_F(Member, CaptionsFollowTheWording)
{
    setWording("門徒", "法名帳", "行年");
    session().DeceasedMode = Mode::Deceased::Add;
    TKakochoForm form("青木 一郎");
    // The wording changes the window title and the captions of the name, age and number fields.
    EXPECT_EQ(form.windowTitle(), "vuriv かすみわ - 法名帳");
    EXPECT_NE(boxOf(form, "法　名"), nullptr);
    EXPECT_NE(boxOf(form, "行　年"), nullptr);
    EXPECT_NE(boxOf(form, "門徒番号"), nullptr);
    bool head = false;
    for (QLabel* l : form.findChildren<QLabel*>())
        head |= l->text() == "(戸主 : 青木 一郎)";
    EXPECT_TRUE(head);
}

TEST_F(Member, BothDatePickersFillTheirPairOfFields)
{
    session().DeceasedMode = Mode::Deceased::Add;
    TKakochoForm form("青木 一郎");
    fillDeceased(form, "青木 太郎");
    QList<QAbstractButton*> pickers;
    for (QAbstractButton* b : form.findChildren<QAbstractButton*>())
        if (b->text() == "日付選択")
            pickers << b;
    ASSERT_EQ(pickers.size(), 2);
    then<THizukeForm>([](THizukeForm& picker) { press(picker, "確　定"); });
    // The pickers are taken in child order: the first fills the death date and the second the
    // birth date. Confirming the first replaces the typed death date with today in both era and
    // western form. Cancelling the second leaves both birth-date fields null.
    pickers[0]->click();
    then<THizukeForm>([](THizukeForm& picker) { press(picker, "取　消"); });
    pickers[1]->click();
    press(form, "登　　録");
    EXPECT_EQ(value("KAKOCHO.dbf", {}, "命日和暦"), FormatEraDate(QDate::currentDate()));
    EXPECT_EQ(value("KAKOCHO.dbf", {}, "命日西暦"), QDate::currentDate());
    EXPECT_TRUE(value("KAKOCHO.dbf", {}, "生年月日和暦").isNull());
    EXPECT_TRUE(value("KAKOCHO.dbf", {}, "生年月日西暦").isNull());
}

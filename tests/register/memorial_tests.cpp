/*
 * Exercises the memorial-service form against household and member rows written straight into the
 * tables by the fixture. SetUp adds one household and sets the session's current household and
 * mode to it. Each form is built only after the session fields it depends on are set;
 * EditAndDelete, for example, sets the record, person and mode before constructing one. Each test
 * presses the form's buttons, then checks the messages shown and the HOUYOUKIROKU.DBF rows left
 * behind.
 */
#include "registerfixture.h"

#include "houyouform.h"
#include "screens.h"
#include "session.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

class Memorial : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        household = addHousehold("青木 一郎", "ｱｵｷ ｲﾁﾛｳ");
        session().CurrentHouseholdNo = household;
        session().MemorialMode = Mode::Memorial::Add;
    }
    // Fills the three required fields with a fixed service name and era date, so only the name in
    // life varies.
    void enter(QWidget& form, const QString& name)
    {
        type(form, "俗　名", name);
        type(form, "法要名", "一周忌");
        type(form, "法要日", "令和 05年04月01日");
    }
    qint64 household = 0;
};

} // namespace

TEST_F(Memorial, ServicesAreNumberedFromOneAndTiedToTheFirstMemberOfThatName)
{
    addMember(household, "青木 花子");                           // living: never offered
    const qint64 first = addMember(household, "青木 太郎", "平成 10年01月01日");
    addMember(household, "青木 太郎", "平成 20年01月01日");
    addMember(addHousehold("他家", "ﾀｹ"), "青木 次郎", "平成 10年01月01日");

    THouyouForm form;
    EXPECT_EQ(form.windowTitle(), "vuriv かすみわ - 法要記録");
    auto* names = form.findChild<QComboBox*>();
    // Two entries, both 青木 太郎 rows: 花子 has no death text and 次郎 belongs to another household.
    EXPECT_EQ(names->count(), 2);
    EXPECT_EQ(textOf(form, "管理番号"), "");
    enter(form, "青木 太郎");
    press(form, "登　　録");
    EXPECT_EQ(texts(), QStringList {"　　新規に登録されました。　　"});
    // Two members share the name, but the record carries the lower 個人番号, the one added first.
    EXPECT_EQ(value("HOUYOUKIROKU.DBF", "((管理番号=1))", "個人番号").toInt(), first);
    EXPECT_EQ(value("HOUYOUKIROKU.DBF", "((管理番号=1))", "法要日和暦"), "令和 05年04月01日");
    // Ready for the next service.
    EXPECT_EQ(textOf(form, "俗　名"), "");
    EXPECT_EQ(textOf(form, "個人番号"), "");
    enter(form, "青木 太郎");
    press(form, "登　　録");
    EXPECT_EQ(count("HOUYOUKIROKU.DBF"), 2);
    // The second save takes 管理番号 2, the number after the first record's 1.
    EXPECT_EQ(count("HOUYOUKIROKU.DBF", "((管理番号=2))"), 1);
}

TEST_F(Memorial, ANameOfNoDeceasedMemberIsRefused)
{
    addMember(household, "青木 太郎", "平成 10年01月01日");
    addMember(household, "青木 花子");
    struct Case {
        const char* name;
        const char* service;
        QString message;
    };
    const Case cases[] = {
        {"", "一周忌", "　俗名、法要名、法要日は必須です。　"},
        {"青木 太郎", "", "　俗名、法要名、法要日は必須です。　"},
        {"青木 花子", "一周忌", "　「青木 花子」は過去帳に登録されていません。　俗名を選び直してください。　"},
        {"青木 三郎", "一周忌", "　「青木 三郎」は過去帳に登録されていません。　俗名を選び直してください。　"},
    };
    THouyouForm form;
    for (const Case& c : cases) {
        enter(form, QString::fromUtf8(c.name));
        // Typed after enter so that this case's service, possibly empty, replaces the fixed one.
        type(form, "法要名", QString::fromUtf8(c.service));
        // Cleared before each press so that only this case's message is compared.
        messages.clear();
        press(form, "登　　録");
        EXPECT_EQ(texts(), QStringList {c.message}) << c.name;
    }
    EXPECT_EQ(count("HOUYOUKIROKU.DBF"), 0);
}

TEST_F(Memorial, AHouseholdWithoutDeceasedMembersIsSentToTheRegisterFirst)
{
    addMember(household, "青木 花子");
    setWording("門徒", "法名帳");
    // The check runs on the form once it is shown and active, and expects it to have closed itself
    // because the household has no deceased member.
    then<THouyouForm>([](THouyouForm& d) {
        d.show();
        QApplication::setActiveWindow(&d);
        d.findChild<QComboBox*>()->setFocus();
        QApplication::processEvents();
        EXPECT_FALSE(d.isVisible());
    });
    Screens::open<THouyouForm>();
    // The message names 法名帳, the 過去帳 term set just above.
    EXPECT_EQ(texts(), QStringList {"　俗名がありません。　先に、法名帳に登録してください。　"});
}

TEST_F(Memorial, EditAndDelete)
{
    const qint64 person = addMember(household, "青木 太郎", "平成 10年01月01日");
    addRow("HOUYOUKIROKU.DBF", {{"管理番号", 1}, {"個人番号", person}, {"法要名", "一周忌"}, {"法要日和暦", "令和 05年04月01日"}});
    session().CurrentRecordNo = 1;
    session().CurrentPersonNo = person;
    session().MemorialMode = Mode::Memorial::Edit;
    {
        THouyouForm form;
        EXPECT_EQ(textOf(form, "俗　名"), "青木 太郎");
        // In edit mode the name cannot be chosen again, so the record keeps its person, as the
        // 個人番号 check below confirms.
        EXPECT_FALSE(form.findChild<QComboBox*>()->isEnabled());
        type(form, "法話記録1", "よい法話");
        press(form, "修　　正");
        EXPECT_EQ(texts(), QStringList {"　　データが修正されました。　　"});
        // The form's 法話記録1 field is stored in the 法話記録1行 column.
        EXPECT_EQ(value("HOUYOUKIROKU.DBF", {}, "法話記録1行"), "よい法話");
        EXPECT_EQ(value("HOUYOUKIROKU.DBF", {}, "個人番号").toInt(), person);
    }
    session().MemorialMode = Mode::Memorial::Delete;
    THouyouForm form;
    // In delete mode the date picker and the add button are hidden.
    EXPECT_TRUE(buttonOf(form, "日付選択").isHidden());
    EXPECT_TRUE(buttonOf(form, "担当者区分 追加").isHidden());
    press(form, "削　　除");
    EXPECT_EQ(texts().last(), "　　データが削除されました。　　");
    EXPECT_EQ(count("HOUYOUKIROKU.DBF"), 0);
}

/*
 * Tests the 忌日表 screens: how a title choice sets the date method, hand entry on TKibiRegiForm,
 * captions taken from the YOUGO terms, and the member sheet with its ticks and its refusal of
 * living members. SetUp replaces the message handler and the screen driver with recorders so
 * nothing waits on a person: messages and preview titles are collected, the date picker confirms
 * itself, and other dialogs are noted by title. TearDown removes both hooks again.
 */
#include "boxwidth.h"
#include "hizukeform.h"
#include "kibichoices.h"
#include "kibiregiform.h"
#include "kibiyoushiform.h"
#include "memorialfixture.h"
#include "messages.h"
#include "reportpreview.h"
#include "press.h"
#include "screens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

class SevenDayScreens : public MemorialData {
protected:
    void SetUp() override
    {
        MemorialData::SetUp();
        // Message text is collected instead of shown.
        Messages::setHandler([this](Messages::Kind, const QString& text) {
            messages << text;
            return true;
        });
        Screens::setDriver([this](QDialog& dialog) {
            if (qobject_cast<ReportPreview*>(&dialog))
                previews << dialog.windowTitle();
            else if (auto* picker = qobject_cast<THizukeForm*>(&dialog))
                press(*picker, "確　定");
            else
                opened << dialog.windowTitle();
        });
    }
    // Both hooks capture this, so they are cleared before the fixture's lists go away; a later
    // dialog would otherwise reach a dead object.
    void TearDown() override
    {
        Messages::setHandler({});
        Screens::setDriver({});
    }

    static QLineEdit* box(QWidget& screen, const QString& caption) { return boxCaptioned(screen, caption); }

    QStringList messages;
    QStringList previews;
    QStringList opened;
};

} // namespace

TEST_F(SevenDayScreens, TheTitleChoiceSwitchesTheDateMethod)
{
    KibiChoices choices;
    const auto choose = [&](const char* caption) { press(choices, QString::fromUtf8(caption)); };
    // 中陰逮夜表 sets Eve, 忌日表 and 表題無し set Day, and 両日共に表記 and 法要日表 set Both. The sequence returns to
    // 中陰逮夜表 to show that a later choice overrides an earlier one.
    const std::pair<const char*, KibiMethod> steps[] {
        {"中陰逮夜表", KibiMethod::Eve}, {"忌日表", KibiMethod::Day},    {"両日共に表記", KibiMethod::Both},
        {"法要日表", KibiMethod::Both},  {"中陰逮夜表", KibiMethod::Eve}, {"表題無し", KibiMethod::Day}};
    for (const auto& [caption, method] : steps) {
        choose(caption);
        EXPECT_EQ(choices.method(), method) << caption;
    }
    EXPECT_EQ(choices.title(), KibiTitle::None);
}

TEST_F(SevenDayScreens, HandEntryNeedsLayNameAndDeathDateThenPrintsAndCloses)
{
    TKibiRegiForm screen;
    box(screen, "俗　名")->setText("山田　太郎");
    press(screen, "印 刷 (A4版)");
    // A lay name alone is refused with one message, and no preview opens.
    EXPECT_EQ(messages, QStringList {"　俗名および命日は必須です。　"});
    EXPECT_TRUE(previews.isEmpty());

    press(screen, "日付選択");
    EXPECT_FALSE(box(screen, "命　日")->text().isEmpty());
    EXPECT_TRUE(box(screen, "命　日")->isReadOnly());
    // The box shows the whole era date, era name too, even with the window at its smallest.
    screen.show();
    screen.resize(1, 1);
    QApplication::processEvents();
    QLineEdit* died = box(screen, "命　日");
    died->setText("令和 05年04月01日");
    EXPECT_GE(ShownTextWidth(*died), died->fontMetrics().horizontalAdvance(died->text())) << died->width();
    box(screen, "享　年")->setText("87");
    press(screen, "印 刷 (B5版)");
    EXPECT_EQ(previews, QStringList {"印刷プレビュー - 忌日表"});
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    // Printing added no second message, and the B5 button closed the dialog as accepted.
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(SevenDayScreens, CaptionsFollowTheTerms)
{
    Table yougo("YOUGO.dbf");
    // The YOUGO row is edited in place so the screens built next read 法名 and 行年.
    yougo.edit();
    yougo.field("S戒名").setAsString("法名");
    yougo.field("S享年").setAsString("行年");
    yougo.post();
    TKibiRegiForm screen;
    EXPECT_TRUE(box(screen, "法　名"));
    EXPECT_TRUE(box(screen, "行　年"));
    const qint64 no = addMember(addHousehold("山田　一郎", "ﾔﾏﾀﾞ"), {QDate(2023, 4, 1)});
    TKibiYoushiForm member(KibiMember::read(no));
    EXPECT_TRUE(Screens::button(member, "法名を印刷する。"));
    EXPECT_TRUE(Screens::button(member, "法名に\"ふりがな\"をつける。"));
}

TEST_F(SevenDayScreens, MemberWithoutADeathDateIsRefused)
{
    const qint64 household = addHousehold("山田　一郎", "ﾔﾏﾀﾞ");
    const qint64 living = addMember(household, {QDate()});
    // A member whose death date is null gets the refusal message and no sheet dialog; the second
    // member, who has a date, opens the paper choice.
    TKibiYoushiForm::openFor(living);
    EXPECT_EQ(messages, QStringList {"　命日が登録されていないため、忌日表は作成できません。　"});
    EXPECT_TRUE(opened.isEmpty());
    const qint64 deceased = addMember(household, {QDate(2023, 4, 1)});
    TKibiYoushiForm::openFor(deceased);
    EXPECT_EQ(opened, QStringList {"vuriv かすみわ - 忌日表の用紙選択"});
}

TEST_F(SevenDayScreens, MemberSheetTakesNameAndReadingByTheirTicks)
{
    const qint64 no = addMember(addHousehold("山田　一郎", "ﾔﾏﾀﾞ"), {QDate(2023, 4, 1), "山田　太郎", "釋浄髙居士", QVariant()});
    const KibiMember member = KibiMember::read(no);
    TKibiYoushiForm screen(member);
    QAbstractButton& name = buttonOf(screen, "戒名を印刷する。");
    QAbstractButton& reading = buttonOf(screen, "戒名に\"ふりがな\"をつける。");
    EXPECT_TRUE(name.isChecked());
    EXPECT_FALSE(reading.isChecked());
    // Clicking the reading first, then unticking the name, clears and disables the reading;
    // ticking the name again enables it but leaves it unticked.
    reading.click();
    name.click();
    EXPECT_FALSE(reading.isChecked());
    EXPECT_FALSE(reading.isEnabled());
    name.click();
    EXPECT_TRUE(reading.isEnabled());

    // The member's age field was null, so age comes back empty.
    const KibiSheetInputs full = member.sheet(true, true, KibiTitle::Kibi, KibiMethod::Eve);
    EXPECT_EQ(full.name, "釋浄髙居士");
    EXPECT_EQ(full.reading, "ｼｬｸｼﾞｮｳｺｳｺｼﾞ");
    EXPECT_EQ(full.age, QString());
    EXPECT_EQ(full.died, QDate(2023, 4, 1));
    // With the name untick, both name and reading are empty even though the reading flag is true;
    // only the lay name remains.
    const KibiSheetInputs bare = member.sheet(false, true, KibiTitle::Kibi, KibiMethod::Eve);
    EXPECT_TRUE(bare.name.isEmpty());
    EXPECT_TRUE(bare.reading.isEmpty());
    EXPECT_EQ(bare.layName, "山田　太郎");

    press(screen, "印刷(A4版)");
    EXPECT_EQ(previews, QStringList {"印刷プレビュー - 忌日表"});
    EXPECT_EQ(screen.result(), QDialog::Accepted);
}

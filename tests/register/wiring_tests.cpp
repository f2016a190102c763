/*
 * Opens the household screen and presses the buttons that open other screens, using then to act on
 * each screen as it appears. Confirming the lookup fills the form, and cancelling the deceased
 * lookup clears it. Each of four print buttons is expected to open one preview.
 */
#include "registerfixture.h"

#include "dankaichiranform.h"
#include "dansetaiform.h"
#include "dansetaisrchform.h"
#include "reportpreview.h"
#include "shokoumokuform.h"

#include <QTabWidget>

namespace {

class HouseholdScreenOpens : public RegisterTest {};

} // namespace

TEST_F(HouseholdScreenOpens, LookUpsListMenuAndPrints)
{
    const qint64 h = addHousehold("青木　一郎", "ｱｵｷ ｲﾁﾛｳ");
    addMember(h, "青木　父", "平成 10年01月01日");
    TDansetaiForm form;

    then<TDankaIchiranForm>([](TDankaIchiranForm& list) { EXPECT_EQ(list.windowTitle(), "vuriv かすみわ - 檀信徒一覧表"); });
    press(form, "一覧表示");

    then<TDansetaiSrchForm>([](TDansetaiSrchForm& lookUp) { press(lookUp, "確　　定"); });
    press(form, "検索／印刷");
    EXPECT_EQ(textOf(form, "戸主氏名"), "青木　一郎");
    // The deceased print buttons are on the tab widget's first page.
    QWidget& deceased = *form.findChild<QTabWidget*>()->widget(0);
    int previews = 0;
    for (const auto& [screen, print] : {std::pair<QWidget*, const char*> {&form, "個別印刷"}, {&deceased, "戸別印刷"},
                                        {&deceased, " 過 去 帳  (檀家別)"}, {&deceased, " 過 去 帳  (命日順)"}}) {
        then<ReportPreview>([&](ReportPreview&) { ++previews; });
        press(*screen, QString::fromUtf8(print));
    }
    EXPECT_EQ(previews, 4);

    then<TDansetaiSrch2Form>([](TDansetaiSrch2Form& lookUp) { press(lookUp, "取　　消"); });
    press(form, "過去帳 選択");
    EXPECT_EQ(textOf(form, "戸主氏名"), "");

    then<TShokoumokuForm>([](TShokoumokuForm& menu) { press(menu, "戻　　る"); });
    press(form, "諸項目設定");
    // No message text was recorded along the way; on failure the recorded messages are listed.
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();
}

/*
 * Exercises the household register form through its modes (new, edit, delete, look-up and category
 * lists). Tests type into labelled fields, press buttons and read back DANSETAI.dbf,
 * ANNAIKUBUN.DBF and the other tables. Mode buttons such as 編集処理 and 削除処理 open the household
 * chooser, so a test queues the choice with choose before pressing. The five tabs list a
 * household's records, and their buttons are enabled by whether rows exist; dialogs opened from
 * the tabs are driven by handlers queued with then. Further tests cover numbering, required
 * fields, the 門徒 wording, input helpers, Enter order and 外字 handling.
 */
#include "registerfixture.h"

#include "dansetaiform.h"
#include "omairizentoform.h"
#include "omairiform.h"
#include "futankinzentoform.h"
#include "futankinform.h"
#include "dansetaisrsrform.h"
#include "era.h"
#include "genzaichoform.h"
#include "hizukeform.h"
#include "kibiyoushiform.h"
#include "datagrid.h"
#include "registernumbers.h"
#include "screens.h"
#include "session.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

class Household : public RegisterTest {
protected:
    // The tests use the tabs in this order: 0 deceased members from KAKOCHO.dbf, 1 living members,
    // 2 memorial records, 3 visits, 4 contributions.
    QWidget& tab(TDansetaiForm& form, int index) { return *form.findChild<QTabWidget*>()->widget(index); }
    QAbstractButton& tabButton(TDansetaiForm& form, int index, const QString& caption)
    {
        return buttonOf(tab(form, index), caption);
    }
    // Collects every check box except the two captioned 有り and あて名印刷の対象とする; the form is expected
    // to have seven of these notice ticks.
    QList<QCheckBox*> notices(TDansetaiForm& form)
    {
        QList<QCheckBox*> ticks;
        for (QCheckBox* t : form.findChildren<QCheckBox*>())
            if (t->text() != "有り" && t->text() != "あて名印刷の対象とする")
                ticks << t;
        return ticks;
    }
    // Queues a handler that picks the given head in the next chooser opened.
    void choose(const QString& head)
    {
        then<TDansetaisrSRForm>([head](TDansetaisrSRForm& d) { chooseHead(d, head); });
    }
    // 編集処理 opens the chooser, so the head must be queued before the press.
    void edit(TDansetaiForm& form, const QString& head)
    {
        choose(head);
        press(form, "編集処理");
    }
};

} // namespace

TEST_F(Household, OpensOnNumberOneAndContinuesWithTheNextAfterYes)
{
    // Blanking this category's name turns the third tick's caption into a single space, as checked
    // below.
    Table names("ANNAIMEISHO.dbf");
    names.moveTo(2);
    names.edit();
    names.field("案内状区分名称").clear();
    names.post();
    TDansetaiForm form;
    EXPECT_EQ(form.windowTitle(), "vuriv かすみわ - 檀信徒名簿");
    EXPECT_EQ(textOf(form, "檀家番号"), "1");
    EXPECT_EQ(session().CurrentHouseholdNo, 1);
    EXPECT_EQ(session().HouseholdMode, Mode::Household::New);
    ASSERT_EQ(notices(form).size(), 7);
    EXPECT_EQ(notices(form)[0]->text(), "年回忌案内");
    EXPECT_EQ(notices(form)[2]->text(), " ");

    type(form, "戸主氏名", "青木 一郎");
    type(form, "ﾌﾘｶﾞﾅ", "ｱｵｷ ｲﾁﾛｳ");
    notices(form)[1]->setChecked(true);
    answer = true;
    // The first save stores 負担金有無 false and 印刷区分 true by default. The second tick, index 1, is
    // stored as 案内区分番号2.
    press(form, "登録実行");
    EXPECT_EQ(texts(), QStringList {"　新規に登録されました。  連続登録しますか?　"});
    EXPECT_EQ(value("DANSETAI.dbf", "((檀家番号=1))", "戸主氏名"), "青木 一郎");
    EXPECT_EQ(value("DANSETAI.dbf", "((檀家番号=1))", "負担金有無"), false);
    EXPECT_EQ(value("DANSETAI.dbf", "((檀家番号=1))", "印刷区分"), true);
    EXPECT_EQ(value("ANNAIKUBUN.DBF", "((檀家番号=1))", "案内区分番号2"), true);

    // Yes continues with a cleared form at the next number, 2, with every tick off and member
    // adding disabled.
    EXPECT_EQ(textOf(form, "檀家番号"), "2");
    EXPECT_EQ(textOf(form, "戸主氏名"), "");
    for (QCheckBox* tick : notices(form))
        EXPECT_FALSE(tick->isChecked());
    EXPECT_FALSE(tabButton(form, 0, "追加登録").isEnabled());

    type(form, "戸主氏名", "加藤 二郎");
    type(form, "ﾌﾘｶﾞﾅ", "ｶﾄｳ ｼﾞﾛｳ");
    // With No the form stays on the saved household. A household saved with no ticks still gets
    // its one ANNAIKUBUN.DBF record.
    answer = false;
    press(form, "登録実行");
    EXPECT_EQ(count("DANSETAI.dbf"), 2);
    EXPECT_EQ(count("ANNAIKUBUN.DBF", "((檀家番号=2))"), 1);
    // Members of the household just saved can be added at once.
    EXPECT_TRUE(tabButton(form, 0, "追加登録").isEnabled());
    EXPECT_FALSE(tabButton(form, 1, "追加登録").isEnabled());
}

TEST_F(Household, HeadAndReadingAreRequired)
{
    struct Case {
        const char* head;
        const char* reading;
        bool saved;
    };
    // Only an empty field is refused; a single space counts as entered and saves. Each case starts
    // a fresh form, and the count stays 0 until the third case.
    for (const Case& c : {Case {"", "ｱｵｷ", false}, Case {"青木", "", false}, Case {" ", " ", true}}) {
        TDansetaiForm form;
        messages.clear();
        type(form, "戸主氏名", QString::fromUtf8(c.head));
        type(form, "ﾌﾘｶﾞﾅ", QString::fromUtf8(c.reading));
        answer = false;
        press(form, "登録実行");
        EXPECT_EQ(texts().value(0) == "　戸主氏名 及び ﾌﾘｶﾞﾅ の項目は必須です。　", !c.saved) << c.head << c.reading;
        EXPECT_EQ(count("DANSETAI.dbf"), c.saved ? 1 : 0);
    }
}

TEST_F(Household, AnOfficeOfIdeographicSpacesIsSavedEmpty)
{
    TDansetaiForm form;
    type(form, "戸主氏名", "青木");
    type(form, "ﾌﾘｶﾞﾅ", "ｱｵｷ");
    type(form, "役  名", "　　");
    answer = false;
    press(form, "登録実行");
    // A value made only of ideographic spaces is stored as Null, not as the spaces.
    EXPECT_EQ(count("DANSETAI.dbf", "(役名=Null)"), 1);
}

TEST_F(Household, MontoWordingHidesTheOtherCategoryAndNamesTheLedgers)
{
    // With 門徒 wording, the caption, category entries, number label and ledger buttons all say 門徒,
    // and 法名帳 names the ledger buttons and tab 0.
    setWording("門徒", "法名帳", "行年");
    TDansetaiForm form;
    EXPECT_EQ(form.windowTitle(), "vuriv かすみわ - 門信徒名簿");
    const auto category = form.findChildren<QLabel*>();
    QComboBox* categories = nullptr;
    for (QLabel* l : category)
        if (l->text() == "門信徒区分")
            categories = qobject_cast<QComboBox*>(l->buddy());
    ASSERT_NE(categories, nullptr);
    QStringList entries;
    for (int i = 0; i < categories->count(); ++i)
        entries << categories->itemText(i);
    EXPECT_EQ(entries, (QStringList {"門徒", "信徒"}));
    EXPECT_EQ(textOf(form, "門徒番号"), "1");
    EXPECT_NE(Screens::button(form, "お参り台帳 (全門徒)"), nullptr);
    EXPECT_NE(Screens::button(form, "負担金台帳 (全門徒)"), nullptr);
    EXPECT_NE(Screens::button(form, " 法 名 帳  (門徒別)"), nullptr);
    EXPECT_NE(Screens::button(form, " 法 名 帳  (命日順)"), nullptr);
    EXPECT_NE(Screens::button(form, "法名帳転記"), nullptr);
    EXPECT_EQ(form.findChild<QTabWidget*>()->tabText(0), "法名帳");
    EXPECT_TRUE(buttonOf(form, "お参り台帳 (全門徒)").isEnabled());
}

TEST_F(Household, EditWritesTheHouseholdAndGivesItNoticeTicksWhenItHadNone)
{
    addHousehold("青木", "ｱｵｷ");
    TDansetaiForm form;
    // The edited household had no ANNAIKUBUN.DBF record, so saving creates one with every tick
    // off.
    edit(form, "青木");
    EXPECT_EQ(session().HouseholdMode, Mode::Household::Edit);
    EXPECT_EQ(textOf(form, "檀家番号"), "1");
    EXPECT_EQ(buttonOf(form, "編集実行").text(), "編集実行");
    type(form, "住  所 3", "三丁目");
    press(form, "編集実行");
    EXPECT_EQ(texts(), QStringList {"　　データが修正されました。　　"});
    EXPECT_EQ(value("DANSETAI.dbf", {}, "住所3"), "三丁目");
    EXPECT_EQ(count("ANNAIKUBUN.DBF", "((檀家番号=1))"), 1);
    EXPECT_EQ(value("ANNAIKUBUN.DBF", {}, "案内区分番号1"), false);

    // The household stays loaded: a second save edits the same record.
    notices(form)[6]->setChecked(true);
    // The seventh tick, index 6, is stored as 案内区分番号7 in that same record.
    press(form, "編集実行");
    EXPECT_EQ(count("DANSETAI.dbf"), 1);
    EXPECT_EQ(count("ANNAIKUBUN.DBF"), 1);
    EXPECT_EQ(value("ANNAIKUBUN.DBF", {}, "案内区分番号7"), true);
}

TEST_F(Household, DeleteRemovesHouseholdAndTicksButKeepsItsRecords)
{
    addHousehold("青木", "ｱｵｷ");
    const qint64 kato = addHousehold("加藤", "ｶﾄｳ");
    addRow("ANNAIKUBUN.dbf", {{"檀家番号", kato}, {"案内区分番号1", true}});
    addMember(kato, "加藤 父", "平成 10年01月01日");
    addRow("OMAIRI.dbf", {{"管理番号", 1}, {"檀家番号", kato}});

    TDansetaiForm form;
    choose("加藤");
    // Delete mode hides the address and list buttons, and disables adding on every tab and editing
    // on tab 0.
    press(form, "削除処理");
    EXPECT_EQ(buttonOf(form, "削除実行").text(), "削除実行");
    EXPECT_TRUE(buttonOf(form, "住所選択").isHidden());
    EXPECT_TRUE(buttonOf(form, "一覧表示").isHidden());
    for (int t = 0; t < 5; ++t)
        EXPECT_FALSE(tabButton(form, t, "追加登録").isEnabled());
    EXPECT_FALSE(tabButton(form, 0, "修　　正").isEnabled());
    press(form, "削除実行");
    EXPECT_EQ(texts(), QStringList {"　　データが削除されました。　　"});
    // The household and its notice record are removed, but its deceased member in KAKOCHO.dbf
    // stays.
    EXPECT_EQ(count("DANSETAI.dbf"), 1);
    EXPECT_EQ(count("ANNAIKUBUN.DBF"), 0);
    EXPECT_EQ(count("KAKOCHO.dbf", "((檀家番号=2))"), 1);
    EXPECT_EQ(textOf(form, "戸主氏名"), "");

    // The freed number still has records, so a new household passes it.
    press(form, "新規登録");
    // Number 2 still has records, so the next new household gets 3.
    EXPECT_EQ(textOf(form, "檀家番号"), "3");
}

TEST_F(Household, ANewNumberPassesEveryNumberStillInUse)
{
    struct Case {
        const char* table;
        const char* numberField;
        qint64 household;
        qint64 next;
    };
    // The next number is one past the largest household number in any table, and the rows
    // accumulate across cases. Three households give 4; a member of 5 gives 6; a contribution of 4
    // leaves 6; a visit of 9 gives 10; a contribution of 2 leaves 10; a notice record of 12 gives
    // 13.
    const Case cases[] = {
        {"KAKOCHO.dbf", "個人番号", 5, 6},
        {"FUTANKIN.dbf", "管理番号", 4, 6},
        {"OMAIRI.dbf", "管理番号", 9, 10},
        {"FUTANKIN.dbf", "管理番号", 2, 10},
        {"ANNAIKUBUN.DBF", "檀家番号", 12, 13},   // a notice record a broken-off delete left
    };
    addHousehold("青木", "ｱｵｷ");
    addHousehold("伊藤", "ｲﾄｳ");
    addHousehold("上田", "ｳｴﾀﾞ");
    EXPECT_EQ(nextHouseholdNumber(), 4);
    for (const Case& c : cases) {
        addRow(c.table, {{c.numberField, 1}, {"檀家番号", c.household}});
        EXPECT_EQ(nextHouseholdNumber(), c.next) << c.table << " " << c.household;
    }
}

TEST_F(Household, ClearThenActionRefusesForWantOfANumber)
{
    addHousehold("青木", "ｱｵｷ");
    struct Case {
        const char* mode;
        const char* action;
        const char* message;
    };
    const Case cases[] = {
        {"編集処理", "編集実行", "　新規の登録は\"新規登録\" ボタンから行ってください。　"},
        {"削除処理", "削除実行", "　\"削除処理ボタン\" から選択してください。　"},
    };
    for (const Case& c : cases) {
        TDansetaiForm form;
        choose("青木");
        press(form, QString::fromUtf8(c.mode));
        EXPECT_EQ(textOf(form, "戸主氏名"), "青木");
        // 取消 after choosing empties the number, so the mode's action has nothing to write and
        // shows its message. The stored household is untouched.
        press(form, "取　　消");
        EXPECT_EQ(textOf(form, "檀家番号"), "");
        messages.clear();
        press(form, QString::fromUtf8(c.action));
        EXPECT_EQ(texts(), QStringList {QString::fromUtf8(c.message)});
        EXPECT_EQ(count("DANSETAI.dbf", "(戸主氏名='青木')"), 1);
    }
}

TEST_F(Household, PrintRefusesWithNoHouseholdShown)
{
    TDansetaiForm form;
    // Look-up mode hides the date picker, and printing with no household shown is refused.
    press(form, "検索／印刷");
    EXPECT_EQ(session().HouseholdMode, Mode::Household::LookUp);
    EXPECT_TRUE(buttonOf(form, "日付選択").isHidden());
    messages.clear();
    press(form, "個別印刷");
    EXPECT_EQ(texts(), QStringList {"　  名簿が検索表示されていません。　"});
}

TEST_F(Household, ACancelledChooserShowsNoHousehold)
{
    const qint64 aoki = addHousehold("青木", "ｱｵｷ");
    addMember(aoki, "青木 父", "平成 10年01月01日");
    TDansetaiForm form;
    edit(form, "青木");
    EXPECT_EQ(tab(form, 0).findChild<DataGrid*>()->model()->rowCount(), 1);
    // Cancelling the next chooser empties the form and its lists and disables adding. The edit
    // action then answers as it would for a new household.
    then<TDansetaisrSRForm>([](TDansetaisrSRForm& d) { press(d, "取　　消"); });
    press(form, "編集処理");
    EXPECT_EQ(textOf(form, "戸主氏名"), "");
    EXPECT_EQ(tab(form, 0).findChild<DataGrid*>()->model()->rowCount(), 0);
    EXPECT_FALSE(tabButton(form, 0, "追加登録").isEnabled());
    messages.clear();
    press(form, "編集実行");
    EXPECT_EQ(texts(), QStringList {"　新規の登録は\"新規登録\" ボタンから行ってください。　"});
}

TEST_F(Household, TabsListTheHouseholdAndEnableButtonsByTheirRows)
{
    const qint64 aoki = addHousehold("青木", "ｱｵｷ");
    const qint64 other = addHousehold("伊藤", "ｲﾄｳ");
    addRow("KAKOCHO.dbf", {{"個人番号", 1}, {"檀家番号", aoki}, {"俗名", "祖父"}, {"命日和暦", "昭和 50年01月01日"},
                           {"命日西暦", QDate(1975, 1, 1)}});
    addRow("KAKOCHO.dbf", {{"個人番号", 2}, {"檀家番号", aoki}, {"俗名", "曾祖父"}, {"命日和暦", "昭和 20年01月01日"},
                           {"命日西暦", QDate(1945, 1, 1)}});
    // The other household's member must not appear in 青木's tabs.
    addMember(other, "他家");
    // One memorial record for member 1 fills tab 2.
    addRow("HOUYOUKIROKU.DBF", {{"管理番号", 1}, {"個人番号", 1}, {"法要名", "一周忌"}});
    addRow("FUTANKIN.dbf", {{"管理番号", 1}, {"檀家番号", aoki}, {"会費名", "護持会費"}, {"会費金額", 12000}});

    TDansetaiForm form;
    edit(form, "青木");
    auto rows = [&](int t) { return tab(form, t).findChild<DataGrid*>()->model()->rowCount(); };
    EXPECT_EQ(rows(0), 2);
    EXPECT_EQ(rows(1), 0);
    EXPECT_EQ(rows(2), 1);
    EXPECT_EQ(rows(3), 0);
    EXPECT_EQ(rows(4), 1);
    auto* deceased = tab(form, 0).findChild<DataGrid*>()->model();
    // The 1945 death is listed before the 1975 one, so rows are ordered by date of death.
    EXPECT_EQ(deceased->index(0, 2).data().toString(), "曾祖父");   // by date of death
    EXPECT_EQ(deceased->headerData(1, Qt::Horizontal).toString(), "戒名");
    EXPECT_EQ(deceased->headerData(3, Qt::Horizontal).toString(), "命日");
    auto* contributions = tab(form, 4).findChild<DataGrid*>()->model();
    // Amounts show with a yen sign and digit grouping, so 12000 shows as ￥12,000.
    EXPECT_EQ(contributions->index(0, 4).data().toString(), "￥12,000");

    for (int t = 0; t < 5; ++t)
        EXPECT_TRUE(tabButton(form, t, "追加登録").isEnabled()) << t;
    EXPECT_TRUE(tabButton(form, 0, "修　　正").isEnabled());
    EXPECT_TRUE(tabButton(form, 0, "忌 日 表").isEnabled());
    // Buttons that act on a row are off on empty tabs: tab 1 cannot edit or transfer, and tab 3
    // cannot delete.
    EXPECT_FALSE(tabButton(form, 1, "修　　正").isEnabled());
    EXPECT_FALSE(tabButton(form, 1, "過去帳転記").isEnabled());
    EXPECT_TRUE(tabButton(form, 2, "戸別印刷").isEnabled());
    EXPECT_FALSE(tabButton(form, 3, "削　　除").isEnabled());
    EXPECT_TRUE(tabButton(form, 4, "削　　除").isEnabled());

    // The seven-day table of the chosen member.
    tab(form, 0).findChild<DataGrid*>()->selectRow(1);
    // The seven-day table opens for the selected row 1, and the empty handler just lets that
    // dialog close.
    then<TKibiYoushiForm>([](TKibiYoushiForm&) {});
    press(tab(form, 0), "忌 日 表");
}

TEST_F(Household, MembersAddedFromTheTabsShowInTheLists)
{
    addHousehold("青木", "ｱｵｷ");
    TDansetaiForm form;
    edit(form, "青木");

    then<TGenzaichoForm>([](TGenzaichoForm& d) {
        EXPECT_EQ(d.windowTitle(), "vuriv かすみわ - 現在帳");
        type(d, "俗　名", "青木 花子");
        press(d, "登　　録");
    });
    press(tab(form, 1), "追加登録");
    // Adding from tab 1 sets LivingMode to Add, and the saved member appears at once, enabling the
    // transfer button.
    EXPECT_EQ(session().LivingMode, Mode::Living::Add);
    auto* living = tab(form, 1).findChild<DataGrid*>();
    ASSERT_EQ(living->model()->rowCount(), 1);
    EXPECT_TRUE(tabButton(form, 1, "過去帳転記").isEnabled());

    living->selectRow(0);
    then<TGenzaichoForm>([](TGenzaichoForm& d) {
        EXPECT_EQ(buttonOf(d, "過去帳転記").text(), "過去帳転記");
        type(d, "戒　名", "釋尼花");
        type(d, "ﾌﾘｶﾞﾅ", "ｼｬｸﾆｶ");
        type(d, "命　日", "令和 05年04月01日");
        press(d, "過去帳転記");
    });
    press(tab(form, 1), "過去帳転記");
    // Transferring moves the member from the living list to the deceased list, and the edit
    // buttons follow the rows.
    EXPECT_EQ(living->model()->rowCount(), 0);
    EXPECT_EQ(tab(form, 0).findChild<DataGrid*>()->model()->rowCount(), 1);
    EXPECT_FALSE(tabButton(form, 1, "修　　正").isEnabled());
    EXPECT_TRUE(tabButton(form, 0, "修　　正").isEnabled());
}

TEST_F(Household, CategoryListsLeaveNoHouseholdAndRefillTheChoices)
{
    addHousehold("青木", "ｱｵｷ");
    TDansetaiForm form;
    edit(form, "青木");
    // An office added to YAKU.dbf after the form opened appears once the category lists are left,
    // giving seven entries.
    addRow("YAKU.dbf", {{"役名", "責任役員"}});
    press(form, "諸項目設定");
    EXPECT_EQ(session().HouseholdMode, Mode::Household::CategoryLists);
    EXPECT_EQ(textOf(form, "戸主氏名"), "");
    QComboBox* office = nullptr;
    for (QLabel* l : form.findChildren<QLabel*>())
        if (l->text() == "役  名")
            office = qobject_cast<QComboBox*>(l->buddy());
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(office->count(), 7);
    const int before = texts().size();
    press(form, "編集実行");    // the action button does nothing in this mode
    EXPECT_EQ(texts().size(), before);
}

TEST_F(Household, InputButtonsFillTheNewHouseholdThroughTheClipboard)
{
    fill("Yuubin_code.dbf", {{"1000001", "東京都", "千代田区", "千代田"}});
    TDansetaiForm form;
    type(form, "戸主氏名", "青木");
    type(form, "ﾌﾘｶﾞﾅ", "ｱｵｷ");
    type(form, "郵便番号", "1000001");
    type(form, "住  所 3", "三番地");
    press(form, "〒→住所");
    // The postal lookup joins prefecture and city into 住所 1 and fills 住所 2 with the town, leaving
    // 住所 3 as typed.
    EXPECT_EQ(textOf(form, "住  所 1"), "東京都千代田区");
    then<THizukeForm>([](THizukeForm& picker) { press(picker, "確　定"); });
    press(form, "日付選択");
    const QString today = FormatEraDate(QDate::currentDate());
    // The date picker writes today's era date both into the field and onto the clipboard.
    EXPECT_EQ(textOf(form, "入檀年月日"), today);
    EXPECT_EQ(QApplication::clipboard()->text(), today);
    answer = false;
    press(form, "登録実行");
    // The postal code is stored with a hyphen, and the entry date is stored both as era text and
    // as a Gregorian date.
    EXPECT_EQ(value("DANSETAI.dbf", {}, "郵便番号"), "100-0001");
    EXPECT_EQ(value("DANSETAI.dbf", {}, "住所2"), "千代田");
    EXPECT_EQ(value("DANSETAI.dbf", {}, "住所3"), "三番地");
    EXPECT_EQ(value("DANSETAI.dbf", {}, "入檀年月日和暦"), today);
    EXPECT_EQ(value("DANSETAI.dbf", {}, "入檀年月日西暦"), QDate::currentDate());
}

TEST_F(Household, EnterMovesThroughTheFieldsInReadingOrder)
{
    TDansetaiForm form;
    // The form must be shown and active for key events to move the focus.
    form.show();
    QApplication::setActiveWindow(&form);
    boxOf(form, "戸主氏名")->setFocus();
    QStringList visited;
    // Each round records the label whose buddy has the focus, then sends Return to that widget.
    // Ten presses give the ten fields in this order.
    for (int i = 0; i < 10; ++i) {
        for (QLabel* l : form.findChildren<QLabel*>())
            if (l->buddy() && l->buddy() == QApplication::focusWidget())
                visited << l->text();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &enter);
    }
    EXPECT_EQ(visited, (QStringList {"戸主氏名", "ﾌﾘｶﾞﾅ", "郵便番号", "住  所 1", "住  所 2", "住  所 3", "地 域 名",
                                     "檀信徒区分", "入檀年月日", "役  名"}));
}

TEST_F(Household, ClearInTheNewModeStartsTheRecordAfresh)
{
    TDansetaiForm form;
    type(form, "戸主氏名", "青木");
    qobject_cast<QCheckBox*>(boxOf(form, "負担金"))->setChecked(true);
    qobject_cast<QCheckBox*>(boxOf(form, "印刷区分"))->setChecked(false);
    notices(form)[0]->setChecked(true);
    press(form, "取　　消");
    // Clearing before any save keeps number 1, turns 負担金 off, 印刷区分 on and every tick off, and
    // stores nothing.
    EXPECT_EQ(textOf(form, "檀家番号"), "1");
    EXPECT_EQ(textOf(form, "戸主氏名"), "");
    EXPECT_FALSE(qobject_cast<QCheckBox*>(boxOf(form, "負担金"))->isChecked());
    EXPECT_TRUE(qobject_cast<QCheckBox*>(boxOf(form, "印刷区分"))->isChecked());
    EXPECT_FALSE(notices(form)[0]->isChecked());
    EXPECT_EQ(count("DANSETAI.dbf"), 0);

    // Once saved, the number is taken: clearing starts the next household instead of
    // overwriting or doubling the saved one.
    type(form, "戸主氏名", "青木");
    type(form, "ﾌﾘｶﾞﾅ", "ｱｵｷ");
    answer = false;
    press(form, "登録実行");
    press(form, "取　　消");
    EXPECT_EQ(textOf(form, "檀家番号"), "2");
    type(form, "戸主氏名", "伊藤");
    type(form, "ﾌﾘｶﾞﾅ", "ｲﾄｳ");
    press(form, "登録実行");
    EXPECT_EQ(value("DANSETAI.dbf", "((檀家番号=1))", "戸主氏名"), "青木");
    EXPECT_EQ(value("DANSETAI.dbf", "((檀家番号=2))", "戸主氏名"), "伊藤");
}

TEST_F(Household, VisitsAndPaymentsAddedFromTheirTabsAndTheLedgersOfAll)
{
    addHousehold("青木", "ｱｵｷ");
    addHousehold("伊藤", "ｲﾄｳ");
    TDansetaiForm form;
    edit(form, "青木");
    const auto visit = [](TOmairiForm& d, const QString& head) {
        // Checks that the third line edit shows the household head, sets every list's text to "01"
        // and saves.
        EXPECT_EQ(d.findChildren<QLineEdit*>()[2]->text(), head);
        for (QComboBox* list : d.findChildren<QComboBox*>())
            list->setEditText("01");
        press(d, "登　　録");
    };
    then<TOmairiForm>([&](TOmairiForm& d) { visit(d, "青木"); });
    press(tab(form, 3), "追加登録");
    EXPECT_EQ(session().VisitMode, Mode::Ledger::Add);
    EXPECT_EQ(tab(form, 3).findChild<DataGrid*>()->model()->rowCount(), 1);
    EXPECT_TRUE(tabButton(form, 3, "修　　正").isEnabled());

    // A visit for another household through the ledger of all leaves this one shown.
    then<TOmairiZentoForm>([&](TOmairiZentoForm& ledger) {
        EXPECT_EQ(ledger.windowTitle(), "vuriv かすみわ - お参り台帳 (全檀家)");
        then<TDansetaisrSRForm>([](TDansetaisrSRForm& d) { chooseHead(d, "伊藤"); });
        then<TOmairiForm>([&](TOmairiForm& d) { visit(d, "伊藤"); });
        // Inside the ledger of all, 新規登録 opens the chooser, where 伊藤 is picked, and then the visit
        // form for that household.
        press(ledger, "新規登録");
    });
    press(tab(form, 3), "お参り台帳 (全檀家)");
    then<TOmairiForm>([&](TOmairiForm& d) { visit(d, "青木"); });
    press(tab(form, 3), "追加登録");
    // Only 青木's two visits are listed here; the one for 伊藤 is not.
    EXPECT_EQ(tab(form, 3).findChild<DataGrid*>()->model()->rowCount(), 2);

    // ContributionMode is checked while the contribution form is open.
    then<TFutankinForm>([](TFutankinForm&) { EXPECT_EQ(session().ContributionMode, Mode::Ledger::Add); });
    press(tab(form, 4), "追加登録");
    then<TFutankinZentoForm>([](TFutankinZentoForm& ledger) {
        EXPECT_EQ(ledger.windowTitle(), "vuriv かすみわ - 負担金台帳 (全檀家)");
    });
    press(tab(form, 4), "負担金台帳 (全檀家)");
}

// A name with a character code page 932 lacks: on Yes it becomes a 外字 and the household is
// stored with its code; typed again it takes the same code unasked; on No nothing is stored.
TEST_F(Household, ACharacterWithoutACodeBecomesAGaijiOnYesAndIsReusedUnasked)
{
    TDansetaiForm form;
    type(form, "戸主氏名", "𠮷田 一郎");
    type(form, "ﾌﾘｶﾞﾅ", "ﾖｼﾀﾞ ｲﾁﾛｳ");
    answer = true;
    press(form, "登録実行");
    // Yes registers 𠮷, and the save then finishes with the usual message. F040 is the first code
    // given out.
    EXPECT_EQ(texts(), QStringList({"　「𠮷」（U+20BB7）は、このままでは保存できない文字です。外字として登録しますか？　",
                                    "　新規に登録されました。  連続登録しますか?　"}));
    EXPECT_EQ(value("DANSETAI.dbf", "(檀家番号=1)", "戸主氏名").toString(), "𠮷田 一郎");
    EXPECT_EQ(value("GAIJI.dbf", {}, "外字コード").toString(), "F040");

    messages.clear();
    type(form, "戸主氏名", "𠮷川 花子");
    type(form, "ﾌﾘｶﾞﾅ", "ﾖｼｶﾜ ﾊﾅｺ");
    press(form, "登録実行");
    // The same character typed again is mapped to its code without a question.
    EXPECT_EQ(texts(), QStringList {"　新規に登録されました。  連続登録しますか?　"});
    EXPECT_EQ(count("DANSETAI.dbf", "(戸主氏名='𠮷*')"), 2);

    messages.clear();
    type(form, "戸主氏名", "𡈽井 三郎");
    type(form, "ﾌﾘｶﾞﾅ", "ﾂﾁｲ ｻﾌﾞﾛｳ");
    answer = false;
    press(form, "登録実行");
    // Refusing a new character shows the question and then an error naming the field and the
    // character. Neither the household nor a second 外字 is stored.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].first, Messages::Kind::Question);
    EXPECT_EQ(messages[1], std::pair(Messages::Kind::Error, QString("フィールド「戸主氏名」に保存できない文字があります: 𡈽")));
    EXPECT_EQ(count("DANSETAI.dbf"), 2);
    EXPECT_EQ(count("GAIJI.dbf"), 1);
}

/*
 * These tests drive the main menu window, the terms screen, the temple profile screen and the
 * version screen, and check what each stores and shows. A screen that opens modally is handled by
 * a then<T> registered before the action that opens it. Captions are pressed or typed through the
 * ScreenTest helpers, and the messages shown and screens opened are read back from texts(),
 * messages and opened. Stored values are checked by reading YOUGO.dbf, YOUGO2.DBF and JIIN.dbf
 * directly. Several tests depend on the 初期設定済 flags set by earlier steps in the same test.
 */
#include "dberror.h"
#include "entryboxes.h"
#include "futankinzentoform.h"
#include "jiinform.h"
#include "jyuushoform.h"
#include "kasumiwamenuform.h"
#include "omairizentoform.h"
#include "screentest.h"
#include "terms.h"
#include "versionform.h"
#include "yougoform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The nine words come back in the order listed in TermsCase::stored.
QStringList allTerms()
{
    const Terms t = Terms::read();
    return {t.S檀家, t.S檀信徒, t.S入檀年月日, t.S戒名, t.S年忌法要, t.S年忌, t.S過去帳, t.S享年, t.S歿日};
}

void setTerms(const QString& field, const QVariant& value)
{
    // S歿日 is kept in YOUGO2.DBF and every other term in YOUGO.dbf. Only the first record is
    // edited.
    Table t(field == "S歿日" ? "YOUGO2.DBF" : "YOUGO.dbf");
    t.first();
    t.edit();
    t.field(field).setValue(value);
    t.post();
}

// The six groups in screen order; choose 0 or 1 in each.
void choose(TYougoForm& screen, const QVector<int>& words)
{
    // Requires exactly six groups. words must have six entries, each the button id to click in
    // that group.
    const QList<QButtonGroup*> groups = screen.findChildren<QButtonGroup*>();
    ASSERT_EQ(groups.size(), 6);
    for (int i = 0; i < 6; ++i)
        groups[i]->button(words[i])->click();
}

QVector<int> chosen(TYougoForm& screen)
{
    QVector<int> ids;
    // checkedId is -1 for a group with nothing checked, which is how a first run shows all six
    // unchosen.
    for (QButtonGroup* g : screen.findChildren<QButtonGroup*>())
        ids << g->checkedId();
    return ids;
}

class TermsScreen : public ScreenTest {};

TEST_F(TermsScreen, FirstRunForcesAllSixChoices)
{
    then<TYougoForm>([this](TYougoForm& screen) {
        EXPECT_EQ(screen.windowTitle(), "vuriv かすみわ - 用語設定");
        EXPECT_EQ(chosen(screen), QVector<int>(6, -1));
        EXPECT_FALSE(buttonOf(screen, "取　消").isEnabled());
        // The window has no close button on a first run.
        EXPECT_FALSE(screen.windowFlags() & Qt::WindowCloseButtonHint);
        screen.show();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&screen, &escape);
        screen.close();
        EXPECT_TRUE(screen.isVisible());
        // One group chosen out of six is still refused, with the "全ての項目を設定してください" message.
        screen.findChildren<QButtonGroup*>()[0]->button(1)->click();
        press(screen, "設　定");
        EXPECT_TRUE(screen.isVisible());
        EXPECT_EQ(texts(), QStringList({"  全ての項目を設定してください。  "}));
        screen.hide();
    });
    Screens::open<TYougoForm>();
    EXPECT_FALSE(Terms::read().初期設定済);
    EXPECT_EQ(Terms::read().S檀家, "檀家");
}

// words holds the six button ids. stored holds the nine resulting field values in allTerms()
// order.
struct TermsCase {
    const char* name;
    QVector<int> words;
    QStringList stored; // S檀家 S檀信徒 S入檀年月日 S戒名 S年忌法要 S年忌 S過去帳 S享年 S歿日
};

class TermsChoices : public TermsScreen, public testing::WithParamInterface<TermsCase> {};

TEST_P(TermsChoices, EveryChoiceWritesItsFields)
{
    const TermsCase& c = GetParam();
    then<TYougoForm>([&](TYougoForm& screen) {
        choose(screen, c.words);
        press(screen, "設　定");
    });
    Screens::open<TYougoForm>();
    EXPECT_EQ(texts(), QStringList({"　基本用語が設定されました。　"}));
    EXPECT_EQ(allTerms(), c.stored);
    EXPECT_TRUE(Terms::read().初期設定済);

    // Reopened: the stored words are chosen and "取　消" writes nothing.
    then<TYougoForm>([&](TYougoForm& screen) {
        EXPECT_EQ(chosen(screen), c.words);
        choose(screen, QVector<int>(6, 0));
        press(screen, "取　消");
    });
    Screens::open<TYougoForm>();
    EXPECT_EQ(allTerms(), c.stored);
}

void PrintTo(const TermsCase& c, std::ostream* os) { *os << c.name; }

// The groups fan out to the fields. In Mixed, group 0 = 1 sets S檀家, S檀信徒 and S入檀年月日 to their
// second words; group 1 = 0 keeps 戒名; group 2 = 1 sets both 年回 fields; group 3 = 0 keeps 過去帳;
// group 4 = 1 gives 行年; group 5 = 0 keeps 歿.
INSTANTIATE_TEST_SUITE_P(
    Terms, TermsChoices,
    testing::Values(
        TermsCase {"FirstWords", {0, 0, 0, 0, 0, 0},
                   {"檀家", "檀信徒", "入檀年月日", "戒名", "年忌法要", "年忌", "過去帳", "享年", "歿"}},
        TermsCase {"SecondWords", {1, 1, 1, 1, 1, 1},
                   {"門徒", "門信徒", "入門年月日", "法名", "年回法要", "年回", "法名帳", "行年", "寂"}},
        TermsCase {"Mixed", {1, 0, 1, 0, 1, 0},
                   {"門徒", "門信徒", "入門年月日", "戒名", "年回法要", "年回", "過去帳", "行年", "歿"}}),
    [](const testing::TestParamInfo<TermsCase>& info) { return std::string(info.param.name); });

// A stored word that is neither choice opens as choice 1. The empty S享年 and "没" in S歿日 both turn
// groups 4 and 5 to 1. Terms::choose likewise maps the empty value to its last argument.
TEST_F(TermsScreen, AStoredValueOfNeitherWordOpensAsTheSecond)
{
    setTerms("初期設定済", true);
    setTerms("S享年", QString());
    setTerms("S歿日", "没");
    then<TYougoForm>([](TYougoForm& screen) {
        EXPECT_EQ(chosen(screen), QVector<int>({0, 0, 0, 0, 1, 1}));
        EXPECT_TRUE(buttonOf(screen, "取　消").isEnabled());
    });
    Screens::open<TYougoForm>();
    EXPECT_EQ(Terms::choose(Terms::read().S享年, "享年", "享　年", "行　年"), "行　年");
}

class TempleScreen : public ScreenTest {
protected:
    // Reads a field of the first JIIN record as text, so booleans come back as "True" or "False".
    static QString stored(const QString& field)
    {
        Table jiin("JIIN.dbf");
        jiin.first();
        return jiin.field(field).asString();
    }
};

TEST_F(TempleScreen, FirstProfileMustBeSavedWithNameAddressAndTelephone)
{
    setTerms("初期設定済", true);
    Table jiin("JIIN.dbf");
    jiin.first();
    jiin.edit();
    jiin.field("寺院名表示").setValue(false);
    jiin.field("寺院名印刷").setValue(false);
    jiin.post();

    then<TJiinForm>([this](TJiinForm& screen) {
        EXPECT_EQ(screen.windowTitle(), "vuriv かすみわ - 寺院の設定");
        EXPECT_FALSE(buttonOf(screen, "取　　消").isEnabled());
        for (QCheckBox* tick : screen.findChildren<QCheckBox*>())
            EXPECT_TRUE(tick->isChecked()) << tick->text().toStdString();
        type(screen, "寺 院 名", "浄土山 霞寺");
        type(screen, "住 所1", "東京都千代田区千代田");
        press(screen, "設　　定");
        EXPECT_EQ(stored("初期設定済"), "False");
        type(screen, "ＴＥＬ", "03-1234-5678");
        press(screen, "設　　定");
    });
    Screens::open<TJiinForm>();
    EXPECT_EQ(texts(), QStringList({"  寺院名、住所およびＴＥＬは必須です。  ", "　寺院が設定されました。　"}));
    EXPECT_EQ(stored("寺院名"), "浄土山 霞寺");
    EXPECT_EQ(stored("ＴＥＬ"), "03-1234-5678");
    EXPECT_EQ(stored("初期設定済"), "True");
    EXPECT_EQ(stored("寺院名表示"), "True");
    EXPECT_EQ(stored("寺院名印刷"), "True");

    // Reopened: the stored ticks show, "取　　消" drops the edits.
    then<TJiinForm>([this](TJiinForm& screen) {
        EXPECT_TRUE(buttonOf(screen, "取　　消").isEnabled());
        screen.findChildren<QCheckBox*>()[1]->setChecked(false);
        type(screen, "寺 院 名", "別の寺");
        press(screen, "取　　消");
    });
    Screens::open<TJiinForm>();
    EXPECT_EQ(stored("寺院名"), "浄土山 霞寺");
    EXPECT_EQ(stored("寺院名印刷"), "True");
}

TEST_F(TempleScreen, AddressPickerCancelledEmptiesPostalCodeAndBothLines)
{
    Table jiin("JIIN.dbf");
    jiin.first();
    jiin.edit();
    for (auto [field, value] : {std::pair {"寺院名", "霞寺"}, {"郵便番号", "100-0001"}, {"住所1", "東京都千代田区"},
                                {"住所2", "千代田"}, {"ＴＥＬ", "03"}})
        jiin.field(field).setValue(QString::fromUtf8(value));
    jiin.field("初期設定済").setValue(true);
    jiin.post();

    // 住所選択 empties the postal code and both address lines before the picker opens. The picker's
    // handler, registered below, runs from inside this one and cancels. The cleared lines stay
    // empty, so the save is refused and 住所1 keeps its stored value.
    then<TJiinForm>([](TJiinForm& screen) {
        press(screen, "住所選択");
        EXPECT_TRUE(screen.findChild<MaskedEdit*>()->isBlank());
        const QList<QLineEdit*> boxes = screen.findChildren<QLineEdit*>();
        EXPECT_TRUE(boxes[2]->text().isEmpty()); // 住所1
        EXPECT_TRUE(boxes[3]->text().isEmpty()); // 住所2
        press(screen, "設　　定");
    });
    then<TJyuushoForm>([](TJyuushoForm& picker) { press(picker, "取　　消"); });
    Screens::open<TJiinForm>();
    // The address line is required, so nothing was written.
    EXPECT_EQ(texts(), QStringList({"  寺院名、住所およびＴＥＬは必須です。  "}));
    EXPECT_EQ(stored("住所1"), "東京都千代田区");
}

class MainScreen : public ScreenTest {
protected:
    // The menu bar's menu with that title, and its item with that caption: a failure that ends
    // the test when there is none.
    static QMenu& menuOf(TKasumiwaMenuForm& window, const QString& title)
    {
        for (QAction* menu : window.menuBar()->actions())
            if (menu->text() == title && menu->menu())
                return *menu->menu();
        // A reference must be returned, so after recording the failure the helper throws, which
        // ends the test body.
        ADD_FAILURE() << "no menu " << title.toStdString();
        throw std::invalid_argument("no menu");
    }
    static QAction& menuItem(TKasumiwaMenuForm& window, const QString& title, const QString& caption)
    {
        for (QAction* item : menuOf(window, title).actions())
            if (item->text() == caption)
                return *item;
        ADD_FAILURE() << "no menu item " << title.toStdString() << " / " << caption.toStdString();
        throw std::invalid_argument("no menu item");
    }
    // The register button, first of the main screen, and the register menu's first item.
    QString registerCaptions(TKasumiwaMenuForm& menu)
    {
        // Gives empty text when there is no button or no register menu item. Otherwise it gives
        // "button|item".
        const auto buttons = menu.centralWidget()->findChildren<QPushButton*>();
        const QList<QAction*> items = menuOf(menu, "名簿管理(&M)").actions();
        if (buttons.isEmpty() || items.isEmpty())
            return {};
        return buttons[0]->text() + "|" + items[0]->text();
    }
    static QString templeLabel(TKasumiwaMenuForm& menu)
    {
        // The first QLabel of the central widget is taken to be the temple-name label.
        return menu.centralWidget()->findChildren<QLabel*>()[0]->text();
    }
};

TEST_F(MainScreen, CaptionButtonsAndMenusInOrder)
{
    TKasumiwaMenuForm menu;
    EXPECT_EQ(menu.windowTitle(), "vuriv かすみわ Ver.12-DL");
    EXPECT_EQ(menu.minimumSize(), QSize(1016, 732));
    auto* grid = menu.centralWidget()->findChild<QGridLayout*>();
    QStringList rows[2];
    // Both grid rows are read cell by cell, and every cell is assumed to hold a QPushButton.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            rows[r] << static_cast<QPushButton*>(grid->itemAtPosition(r, c)->widget())->text();
    EXPECT_EQ(rows[0], QStringList({"管理名簿", "現預金出納帳", "忌日表作成", "年回忌表作成", "あて名印刷", "永代経法要案内"}));
    EXPECT_EQ(rows[1], QStringList({"お参り台帳", "負担金台帳", "寺 院 設 定", "基本用語設定", "諸項目設定", "終　　了"}));
    QStringList menus;
    for (QAction* top : menu.menuBar()->actions()) {
        QString line = top->text();
        if (top->menu())
            for (QAction* a : top->menu()->actions())
                line += "/" + a->text();
        menus << line;
    }
    // Each line is a top-level caption, followed by its submenu items when it has a submenu. The
    // menu captions carry & mnemonics, which the buttons do not.
    EXPECT_EQ(menus, QStringList({"名簿管理(&M)/管理名簿(&T)/忌日表作成(&K)/年回忌表作成(&N)/あて名印刷(&A)/永代経法要案内(&E)",
                                  "現預金出納帳(&G)", "お参り台帳(&O)", "負担金台帳(&F)",
                                  "ツール(&T)/基本用語設定(&K)/寺 院 設 定(&J)/諸項目設定(&S)/外字一覧(&G)/バックアップ(&B)/CSVﾌｧｲﾙへ変換",
                                  "ヘルプ(&H)/目次と検索(&S)/ﾊﾞｰｼﾞｮﾝ情報(&V)", "終了(&X)"}));
}

// 門信徒 is stored, but the terms were never set through the screen, so the caption stays 管理名簿. After
// a choice, 0 gives 檀信徒名簿 and 1 gives 門信徒名簿, on both the button and the menu item. A new window
// reads the stored choice.
TEST_F(MainScreen, RegisterCaptionFollowsTheTermsOnceChosen)
{
    setTerms("S檀信徒", "門信徒");
    {
        TKasumiwaMenuForm menu;
        EXPECT_EQ(registerCaptions(menu), "管理名簿|管理名簿(&T)");
        then<TYougoForm>([](TYougoForm& screen) {
            choose(screen, {0, 0, 0, 0, 0, 0});
            press(screen, "設　定");
        });
        press(menu, "基本用語設定");
        EXPECT_EQ(registerCaptions(menu), "檀信徒名簿|檀信徒名簿");
        then<TYougoForm>([](TYougoForm& screen) {
            choose(screen, {1, 0, 0, 0, 0, 0});
            press(screen, "設　定");
        });
        menuItem(menu, "ツール(&T)", "基本用語設定(&K)").trigger();
        EXPECT_EQ(registerCaptions(menu), "門信徒名簿|門信徒名簿");
    }
    TKasumiwaMenuForm restarted;
    EXPECT_EQ(registerCaptions(restarted), "門信徒名簿|門信徒名簿");
}

TEST_F(MainScreen, TempleNameFollowsTheProfileAtStartAndItsSwitchAfterwards)
{
    Table jiin("JIIN.dbf");
    jiin.first();
    jiin.edit();
    jiin.field("寺院名").setValue("霞寺");
    jiin.field("住所1").setValue("東京都府中市");
    jiin.field("ＴＥＬ").setValue("042");
    jiin.field("寺院名表示").setValue(false);
    jiin.post();
    {
        // With 初期設定済 unset, no temple name is shown.
        TKasumiwaMenuForm menu;
        EXPECT_TRUE(templeLabel(menu).isEmpty());
    }
    jiin.edit();
    jiin.field("初期設定済").setValue(true);
    jiin.post();
    // Once the profile is marked done, the name shows at start even though 寺院名表示 is false.
    TKasumiwaMenuForm menu;
    EXPECT_EQ(templeLabel(menu), "霞寺");
    then<TJiinForm>([](TJiinForm& screen) { press(screen, "取　　消"); });
    press(menu, "寺 院 設 定");
    // After the temple screen closes, the label follows the stored 寺院名表示. A cancel leaves it
    // false, so the label empties, and ticking checkbox 0 and saving brings the name back.
    EXPECT_TRUE(templeLabel(menu).isEmpty());
    then<TJiinForm>([](TJiinForm& screen) {
        screen.findChildren<QCheckBox*>()[0]->setChecked(true);
        press(screen, "設　　定");
    });
    press(menu, "寺 院 設 定");
    EXPECT_EQ(templeLabel(menu), "霞寺");

    then<TVersionForm>([](TVersionForm& screen) {
        EXPECT_EQ(screen.windowTitle(), "vuriv かすみわ - バージョン情報");
        QStringList labels;
        for (QLabel* l : screen.findChildren<QLabel*>())
            labels << l->text();
        EXPECT_EQ(labels, QStringList({"vuriv　かすみわ", "Version 12", "for Windows 11/10/8/7", "寺  院  名 ：霞寺"}));
        press(screen, "確　　認");
    });
    menuItem(menu, "ヘルプ(&H)", "ﾊﾞｰｼﾞｮﾝ情報(&V)").trigger();
}

TEST_F(MainScreen, AddressPrintingAndPerpetualNoticesRefuseWithoutRecords)
{
    TKasumiwaMenuForm menu;
    press(menu, "あて名印刷");
    fill("DANSETAI.dbf", {{1, "山田太郎", "ﾔﾏﾀﾞﾀﾛｳ"}});
    press(menu, "永代経法要案内");
    setTerms("S過去帳", "法名帳");
    press(menu, "永代経法要案内");
    fill("KAKOCHO.dbf", {{1, 1, "釋太郎"}});
    press(menu, "永代経法要案内");
    press(menu, "あて名印刷");
    // The empty register refuses address printing. A missing past register refuses notices, in
    // whichever word S過去帳 holds at the time of the press. Once both have records, each opens its
    // screen.
    EXPECT_EQ(texts(), QStringList({"　名簿にデータが１件もありません。　", "   過去帳が登録されていません。  ",
                                    "   法名帳が登録されていません。  "}));
    // Only the last two presses open a screen. The first refusal is a Confirm message and the
    // second a Plain one.
    EXPECT_EQ(opened, QStringList({"THagakiUraBForm", "TAtenaForm"}));
    EXPECT_EQ(messages[0].first, Messages::Kind::Confirm);
    EXPECT_EQ(messages[1].first, Messages::Kind::Plain);
}

TEST_F(MainScreen, ToolsOpenTheirScreens)
{
    TKasumiwaMenuForm menu;
    menuItem(menu, "ツール(&T)", "外字一覧(&G)").trigger();
    menuItem(menu, "ツール(&T)", "バックアップ(&B)").trigger();
    menuItem(menu, "ツール(&T)", "CSVﾌｧｲﾙへ変換").trigger();
    EXPECT_EQ(opened, QStringList({"TGaijiForm", "TBackupForm", "TDataToCsvForm"}));
}

TEST_F(MainScreen, LedgersOfAllHouseholdsOpenWithTheWordingsCaption)
{
    setTerms("S檀家", "門徒");
    TKasumiwaMenuForm menu;
    then<TOmairiZentoForm>([](TOmairiZentoForm& ledger) {
        // The ledger captions take the S檀家 word, here 門徒.
        EXPECT_EQ(ledger.windowTitle(), "vuriv かすみわ - お参り台帳 (全門徒)");
    });
    then<TFutankinZentoForm>([](TFutankinZentoForm& ledger) {
        EXPECT_EQ(ledger.windowTitle(), "vuriv かすみわ - 負担金台帳 (全門徒)");
    });
    press(menu, "お参り台帳");
    press(menu, "負担金台帳");
    // The ledger menu entries are top-level actions without submenus, so they are triggered
    // straight from the bar.
    for (QAction* item : menu.menuBar()->actions())
        if (item->text() == "お参り台帳(&O)" || item->text() == "負担金台帳(&F)")
            item->trigger();
    EXPECT_EQ(opened, QStringList({"TOmairiZentoForm", "TFutankinZentoForm", "TOmairiZentoForm", "TFutankinZentoForm"}));
}

TEST_F(MainScreen, MemorialAndCategoryButtonsOpenTheirScreens)
{
    TKasumiwaMenuForm menu;
    press(menu, "忌日表作成");
    press(menu, "年回忌表作成");
    press(menu, "諸項目設定");
    EXPECT_EQ(opened, QStringList({"TKibiRegiForm", "TNenkaiRegiForm", "TShokoumokuForm"}));
}

TEST_F(MainScreen, TheRegisterButtonOpensTheHouseholdScreen)
{
    TKasumiwaMenuForm menu;
    press(menu, "管理名簿");
    EXPECT_EQ(opened, QStringList {"TDansetaiForm"});
}

TEST_F(MainScreen, AMissingTableStopsStartUpNamingTheFile)
{
    // Each table is moved aside in turn and restored before the next, so only one is ever missing.
    // Start-up must throw a DbError whose message names the file, in any letter case.
    for (const QString file : {"JIIN.dbf", "DANSETAI.dbf", "KAKOCHO.dbf", "YOUGO.dbf"}) {
        const QString aside = dir.filePath("aside");
        ASSERT_TRUE(QFile::rename(dir.filePath(file), aside));
        try {
            TKasumiwaMenuForm menu;
            ADD_FAILURE() << "started without " << file.toStdString();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(file, Qt::CaseInsensitive)) << e.message().toStdString();
        }
        ASSERT_TRUE(QFile::rename(aside, dir.filePath(file)));
    }
}

} // namespace

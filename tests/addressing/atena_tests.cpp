// The recipient selection screen: its lists, the flag flip, notice-category mode and what the
// print buttons write and open.
#include "addressingfixture.h"
#include "addresslayoutform.h"
#include "atenaform.h"
#include "atenaprnmsgform.h"
#include "cp932.h"
#include "datagrid.h"
#include "reportpreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Tab 0 holds the flagged households and tab 1 the others; the helpers find each page's parts by
// type or by label text.
class AtenaScreen : public AddressingTest {
protected:
    static QTabWidget* tabs(TAtenaForm& screen) { return screen.findChild<QTabWidget*>(); }
    static QWidget* page(TAtenaForm& screen, int tab) { return tabs(screen)->widget(tab); }

    static QString count(TAtenaForm& screen, int tab)
    {
        // The first label on the page starting with "データ数：" gives the count; mid(5) drops those
        // five characters, so "データ数：2" yields "2", and "(none)" means no such label exists.
        for (QLabel* label : page(screen, tab)->findChildren<QLabel*>())
            if (label->text().startsWith("データ数："))
                return label->text().mid(5);
        return "(none)";
    }

    static QCheckBox* tick(TAtenaForm& screen, int tab) { return page(screen, tab)->findChild<QCheckBox*>(); }

    static DataGrid* grid(TAtenaForm& screen, int tab)
    {
        // A page holds more than one grid; the first one not hidden is the list that is shown.
        for (DataGrid* g : page(screen, tab)->findChildren<DataGrid*>())
            if (!g->isHidden())
                return g;
        return nullptr;
    }

    // The heads of a tab's visible list, in its order.
    static QStringList heads(TAtenaForm& screen, int tab)
    {
        QAbstractItemModel* model = grid(screen, tab)->model();
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, 1).data().toString();
        return out;
    }

    // The tick of a tab clicked on the row of that head, then left for the grid.
    static void flip(TAtenaForm& screen, int tab, const QString& head)
    {
        // The screen is shown and made active so that the focus moves below are real focus
        // changes.
        screen.show();
        QApplication::setActiveWindow(&screen);
        tabs(screen)->setCurrentIndex(tab);
        // indexOf gives -1 for an absent head, and the failing ASSERT returns from flip before the
        // grid is touched.
        const int row = int(heads(screen, tab).indexOf(head));
        ASSERT_GE(row, 0) << head.toStdString();
        grid(screen, tab)->selectRow(row);
        tick(screen, tab)->setFocus();
        tick(screen, tab)->click();
        // Moving focus from the tick back to the grid is what the screen treats as leaving the
        // flag, the point at which the tests expect it to be saved.
        grid(screen, tab)->setFocus();
    }

    QString csv() const
    {
        QFile file(dir.filePath("Hagakisakusei.csv"));
        // The hand-over file is CP932; "(none)" stands for a file that could not be opened.
        return file.open(QIODevice::ReadOnly) ? Cp932::decode(file.readAll()) : QString("(none)");
    }

    static QStringList hagakiTemp()
    {
        Table t("HagakiTemp.dbf");
        QStringList out;
        // Heads are returned in the table's own record order.
        for (t.first(); !t.eof(); t.next())
            out << t.field("戸主氏名").asString();
        return out;
    }

    // The next n screens are layout screens; their names go into layouts.
    QStringList layouts;
    void expectLayouts(int n)
    {
        for (int i = 0; i < n; ++i)
            then<AddressLayoutForm>([this](AddressLayoutForm& screen) { layouts << screen.objectName(); });
    }
};

} // namespace

TEST_F(AtenaScreen, OpensWithTheWordingsTitlesTheOtherWordingsCategoryLeftOutAndNamedCategories)
{
    // These words replace the stored terms, and the grid headers and category choices below are
    // built from them.
    setFirst("YOUGO.dbf", {{"S檀家", "門徒"}, {"S檀信徒", "門信徒"}, {"S入檀年月日", "入門年月日"}});
    {
        Table names("ANNAIMEISHO.DBF");
        // The record at position 2 belongs to the third notice category, whose button caption
        // turns blank below.
        names.moveTo(2);
        names.edit();
        names.field("案内状区分名称").clear();
        names.post();
    }
    const qint64 a = add({.head = "甲", .reading = "ｱ"});
    // Both households are flagged, so tab 0 counts 2 even though the second has no postal code.
    add({.head = "乙", .reading = "ｲ", .postal = ""});
    tickNotices(a, {3});
    TAtenaForm screen;
    EXPECT_EQ(screen.windowTitle(), "vuriv かすみわ - あて名印刷");
    QAbstractItemModel* model = grid(screen, 0)->model();
    // Of the 15 columns, 0, 11 and 12 take their headers from S檀家, S檀信徒 and S入檀年月日, while 14 stays
    // fixed.
    EXPECT_EQ(model->columnCount(), 15);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "門徒番号");
    EXPECT_EQ(model->headerData(11, Qt::Horizontal).toString(), "門信徒区分");
    EXPECT_EQ(model->headerData(12, Qt::Horizontal).toString(), "入門年月日");
    EXPECT_EQ(model->headerData(14, Qt::Horizontal).toString(), "備考");
    QComboBox* category = nullptr;
    for (QLabel* label : screen.findChildren<QLabel*>())
        if (label->text() == "門信徒区分")
            category = qobject_cast<QComboBox*>(label->buddy());
    ASSERT_TRUE(category);
    QStringList entries;
    for (int i = 0; i < category->count(); ++i)
        entries << category->itemText(i);
    EXPECT_EQ(entries, QStringList({"門徒", "信徒"}));
    EXPECT_EQ(category->currentText(), "");
    EXPECT_EQ(count(screen, 0), "2");
    // An empty list shows "  ---" as its count, and tab 1 also hides its tick.
    EXPECT_EQ(count(screen, 1), "  ---");
    EXPECT_TRUE(tick(screen, 1)->isHidden());

    // The unnamed third category has a blank caption and still chooses its households.
    QAbstractButton& third = buttonOf(screen, " ");
    // Category buttons stay disabled until notice mode is entered, which checks the first
    // category.
    EXPECT_FALSE(third.isEnabled());
    press(screen, "案内状区分で印刷");
    EXPECT_TRUE(buttonOf(screen, "年回忌案内").isChecked());
    // No household is ticked for the first category, so tab 0 is empty.
    EXPECT_EQ(count(screen, 0), "  ---");
    // The blank caption still picks category 3, which only 甲 has ticked.
    press(screen, " ");
    EXPECT_EQ(heads(screen, 0), QStringList({"甲"}));
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();
}

TEST_F(AtenaScreen, OfficeAndBoxesNarrowBothTabsAndNoticeModeSetsThemAside)
{
    add({.head = "役員東", .reading = "ｱ", .region = "東地区", .office = "総代"});
    add({.head = "役員西", .reading = "ｲ", .region = "西地区", .office = "総代"});
    add({.head = "東", .reading = "ｳ", .region = "東地区"});
    add({.head = "役員東外", .reading = "ｴ", .region = "東地区", .office = "総代", .flagged = false});
    add({.head = "東外", .reading = "ｵ", .region = "東地区", .flagged = false});
    TAtenaForm screen;
    // 役員のみ keeps households with an office; the first combo box is the region box, and typing 東地区
    // there narrows both tabs to that region.
    press(screen, "役員のみ");
    screen.findChild<QComboBox*>()->setEditText("東地区");
    EXPECT_EQ(heads(screen, 0), QStringList({"役員東"}));
    EXPECT_EQ(heads(screen, 1), QStringList({"役員東外"}));
    // 役員以外 keeps only households without an office, with the region still 東地区.
    press(screen, "役員以外");
    EXPECT_EQ(heads(screen, 0), QStringList({"東"}));
    EXPECT_EQ(heads(screen, 1), QStringList({"東外"}));

    // Entering notice mode disables and unchecks 全て and empties the region box.
    press(screen, "案内状区分で印刷");
    EXPECT_FALSE(buttonOf(screen, "全て").isEnabled());
    EXPECT_FALSE(buttonOf(screen, "全て").isChecked());
    EXPECT_EQ(screen.findChild<QComboBox*>()->currentText(), "");
    // Pressing again leaves notice mode with 全て checked, no category checked and no region, so tab
    // 0 counts the three flagged households and tab 1 the two others.
    press(screen, "案内状区分で印刷");
    EXPECT_TRUE(buttonOf(screen, "全て").isChecked());
    EXPECT_FALSE(buttonOf(screen, "年回忌案内").isChecked());
    EXPECT_EQ(count(screen, 0), "3");
    EXPECT_EQ(count(screen, 1), "2");
}

TEST_F(AtenaScreen, LeavingAnUntickedFlagMovesTheHouseholdToTheOtherTab)
{
    add({.head = "青木", .reading = "ｱｵｷ"});
    const qint64 kato = add({.head = "加藤", .reading = "ｶﾄｳ"});
    add({.head = "佐藤", .reading = "ｻﾄｳ", .flagged = false});
    TAtenaForm screen;
    EXPECT_EQ(count(screen, 0), "2");
    EXPECT_EQ(count(screen, 1), "1");
    // The flag is saved as soon as focus leaves the tick, and the household moves to tab 1, where
    // reading order puts ｶﾄｳ before ｻﾄｳ.
    flip(screen, 0, "加藤");
    EXPECT_FALSE(flagOf(kato));
    EXPECT_EQ(heads(screen, 0), QStringList({"青木"}));
    EXPECT_EQ(heads(screen, 1), QStringList({"加藤", "佐藤"}));
    EXPECT_EQ(count(screen, 0), "1");
    EXPECT_EQ(count(screen, 1), "2");
    flip(screen, 1, "加藤");
    EXPECT_TRUE(flagOf(kato));
    EXPECT_EQ(count(screen, 0), "2");
}

TEST_F(AtenaScreen, InNoticeModeTheFlippedHouseholdIsFoundByItsNumberNotItsHeadsName)
{
    const qint64 first = add({.head = "山田　太郎", .reading = "ﾔﾏﾀﾞ ｱ"});
    // Both heads have the same name; their readings order them, so row 1 is the second household.
    const qint64 second = add({.head = "山田　太郎", .reading = "ﾔﾏﾀﾞ ｲ", .postal = "222-2222"});
    tickNotices(first, {1});
    tickNotices(second, {1});
    TAtenaForm screen;
    press(screen, "案内状区分で印刷");
    EXPECT_EQ(count(screen, 0), "2");
    screen.show();
    QApplication::setActiveWindow(&screen);
    grid(screen, 0)->selectRow(1);
    tick(screen, 0)->setFocus();
    tick(screen, 0)->click();
    grid(screen, 0)->setFocus();
    // Only the second household lost its flag; matching by the head's name would have unflagged
    // both.
    EXPECT_TRUE(flagOf(first));
    EXPECT_FALSE(flagOf(second));
    EXPECT_EQ(count(screen, 0), "1");
    EXPECT_EQ(count(screen, 1), "1");
}

TEST_F(AtenaScreen, AFlagClickedButNotLeftIsSavedWhenTheScreenCloses)
{
    const qint64 a = add({.head = "青木", .reading = "ｱｵｷ"});
    {
        TAtenaForm screen;
        tick(screen, 0)->click();
        screen.reject();
    }
    EXPECT_FALSE(flagOf(a));
}

TEST_F(AtenaScreen, NoticeCategoryThreePostcardsTakeOnlyItsFlaggedHouseholdsInReadingOrder)
{
    const qint64 kato = add({.head = "加藤", .reading = "ｶﾄｳ", .postal = "222-2222"});
    const qint64 aoki = add({.head = "青木", .reading = "ｱｵｷ", .postal = "111-1111"});
    const qint64 sato = add({.head = "佐藤", .reading = "ｻﾄｳ"});
    const qint64 ueda = add({.head = "上田", .reading = "ｳｴﾀﾞ", .postal = "333-3333", .flagged = false});
    // Without a notice record, 遠藤 can appear only outside notice mode.
    add({.head = "遠藤", .reading = "ｴﾝﾄﾞｳ"});   // no notice record
    tickNotices(kato, {3});
    tickNotices(aoki, {1, 3});
    tickNotices(sato, {1});
    tickNotices(ueda, {3});
    expectLayouts(6);
    TAtenaForm screen;
    press(screen, "案内状区分で印刷");
    // Category 3 takes 加藤 and 青木 but not 上田, who is unflagged, and not 佐藤, who has only category
    // 1; reading order puts ｱｵｷ first.
    press(screen, "盂蘭盆会案内");
    press(screen, "はがき印刷");
    EXPECT_EQ(layouts, QStringList({"THagaki2Form"}));
    EXPECT_EQ(hagakiTemp(), QStringList({"青木", "加藤"}));
    // Each row is name, postal code without its hyphen, then the three address lines, ending in
    // CRLF.
    EXPECT_EQ(csv(), "青木,1111111,東京都港区芝公園1-2-3,,\r\n加藤,2222222,東京都港区芝公園1-2-3,,\r\n");
    press(screen, "封筒長３印刷");
    press(screen, "封筒長４印刷");
    // Leaving notice mode switches the layouts to their other forms and puts every flagged
    // household in, 遠藤 included, in reading order ｱｵｷ, ｴﾝﾄﾞｳ, ｶﾄｳ, ｻﾄｳ.
    press(screen, "案内状区分で印刷");
    press(screen, "はがき印刷");
    press(screen, "封筒長３印刷");
    press(screen, "封筒長４印刷");
    EXPECT_EQ(layouts, QStringList({"THagaki2Form", "TFuutoNaga33Form", "TFuutoNaga44Form", "THagaki1Form",
                                    "TFuutoNaga3Form", "TFuutoNaga4Form"}));
    EXPECT_EQ(hagakiTemp(), QStringList({"青木", "遠藤", "加藤", "佐藤"}));
}

TEST_F(AtenaScreen, TheHandOverFileQuotesWhatNeedsItAndLeavesAMissingCodeEmpty)
{
    // Each field here needs quoting: a comma, an ASCII space, or double quotes, which appear
    // doubled in the file.
    add({.head = "山田, 太郎", .reading = "ｱ", .postal = "123-4567", .address1 = "東京都 港区", .address2 = "芝\"公園\"", .address3 = "１０３"});
    // A postal code of only blanks and a hyphen is written as an empty field, just as an empty one
    // is.
    add({.head = "鈴木花子", .reading = "ｲ", .postal = "   -    ", .address1 = "大阪府"});
    add({.head = "Ann Lee", .reading = "ｳ", .postal = "", .address1 = ""});
    expectLayouts(1);
    TAtenaForm screen;
    press(screen, "はがき印刷");
    // The full-width １０３ needs no quotes, and "Ann Lee" is quoted only for its space.
    EXPECT_EQ(csv(), "\"山田, 太郎\",1234567,\"東京都 港区\",\"芝\"\"公園\"\"\",１０３\r\n"
                     "鈴木花子,,大阪府,,\r\n"
                     "\"Ann Lee\",,,,\r\n");
    EXPECT_EQ(layouts, QStringList({"THagaki1Form"}));
}

TEST_F(AtenaScreen, EachPrintButtonSaysSoWhenTheFlaggedListIsEmpty)
{
    add({.head = "佐藤", .reading = "ｻﾄｳ", .flagged = false});
    TAtenaForm screen;
    press(screen, "はがき印刷");
    press(screen, "封筒長３印刷");
    press(screen, "封筒長４印刷");
    // Only labels ask first; their confirmation opens and preview is pressed before the empty list
    // is reported.
    then<TAtenaPrnMSGForm>([](TAtenaPrnMSGForm& ask) { press(ask, "印刷プレビュー"); });
    press(screen, "ラベル印刷");
    // Both envelope buttons share one message, and each print button shows it once.
    EXPECT_EQ(texts(), QStringList({"   はがき印刷用データがありません。  ", "   あて名書き印刷用データがありません。  ",
                                    "   あて名書き印刷用データがありません。  ", "   ラベル印刷用データがありません。  "}));
    EXPECT_EQ(opened, QStringList({"TAtenaPrnMSGForm"}));
    EXPECT_FALSE(QFile::exists(dir.filePath("Hagakisakusei.csv")));
}

TEST_F(AtenaScreen, PrintingIsOfferedOnlyOnTheFlaggedTab)
{
    add({.head = "佐藤", .reading = "ｻﾄｳ"});
    TAtenaForm screen;
    tabs(screen)->setCurrentIndex(1);
    for (const char* caption : {"ラベル印刷", "はがき印刷", "封筒長３印刷", "封筒長４印刷"})
        EXPECT_FALSE(buttonOf(screen, QString::fromUtf8(caption)).isEnabled()) << caption;
    EXPECT_TRUE(buttonOf(screen, "戻　　る").isEnabled());
    tabs(screen)->setCurrentIndex(0);
    EXPECT_TRUE(buttonOf(screen, "はがき印刷").isEnabled());
}

TEST_F(AtenaScreen, AMissingTemplateOrAnUnwritableFileIsNamedAndNothingIsPrinted)
{
    add({.head = "佐藤", .reading = "ｻﾄｳ"});
    TAtenaForm screen;
    // Deleting the template makes the postcard button fail with a message that names the missing
    // file.
    ASSERT_TRUE(QFile::remove(dir.filePath("hagakitempORG.dbf")));
    press(screen, "はがき印刷");
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts()[0].contains("hagakitempORG.dbf")) << texts()[0].toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("Hagakisakusei.csv")));

    // A fresh data folder supplies a copy of the template again.
    buildDataFolder(dir.filePath("fresh"));
    QFile::copy(dir.filePath("fresh/hagakitempORG.dbf"), dir.filePath("hagakitempORG.dbf"));
    // A directory in place of Hagakisakusei.csv makes the file impossible to write.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Hagakisakusei.csv"));
    press(screen, "封筒長４印刷");
    ASSERT_EQ(texts().size(), 2);
    EXPECT_TRUE(texts()[1].contains("Hagakisakusei.csv")) << texts()[1].toStdString();
    EXPECT_EQ(messages[1].first, Messages::Kind::Error);
    // No layout screen opened for either failure.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(AtenaScreen, LabelsAskFirstAndShowTheFlaggedListOfTheModeInThePreview)
{
    const qint64 a = add({.head = "青木", .reading = "ｱｵｷ"});
    add({.head = "加藤", .reading = "ｶﾄｳ"});
    tickNotices(a, {1});
    TAtenaForm screen;
    then<TAtenaPrnMSGForm>([](TAtenaPrnMSGForm& ask) {
        EXPECT_EQ(ask.windowTitle(), "vuriv かすみわ - あて名印刷確認ﾒｯｾｰｼﾞ");
        // Cancelling the confirmation opens no preview.
        press(ask, "取　　消");
    });
    press(screen, "ラベル印刷");
    const auto preview = [](ReportPreview&) {};
    then<TAtenaPrnMSGForm>([](TAtenaPrnMSGForm& ask) { press(ask, "印刷プレビュー"); });
    then<ReportPreview>(preview);
    press(screen, "ラベル印刷");
    press(screen, "案内状区分で印刷");
    then<TAtenaPrnMSGForm>([](TAtenaPrnMSGForm& ask) { press(ask, "印刷プレビュー"); });
    then<ReportPreview>(preview);
    press(screen, "ラベル印刷");
    // Each label press opens the confirmation, and the preview follows only when it is asked for,
    // both in normal and in notice mode.
    EXPECT_EQ(opened, QStringList({"TAtenaPrnMSGForm", "TAtenaPrnMSGForm", "ReportPreview", "TAtenaPrnMSGForm",
                                   "ReportPreview"}));
    EXPECT_TRUE(texts().isEmpty());
}

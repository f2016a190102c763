// The notice postcard screens: their rows, headers by the terms, wording, choices, and what
// they say when there is nothing to print from.
#include "cp932.h"
#include "hagakiuraform.h"
#include "makigamisetteiform.h"
#include "reporttest.h"
#include "screentest.h"

#include <QFile>
#include <QStandardItemModel>
#include <QTableView>

namespace {

class NoticeCards : public ScreenTest {
protected:
    // Households (number, head, reading) and their members (household, 戒名, 俗名, date of death).
    static void addHousehold(qint64 no, const QString& head, const QString& reading)
    {
        // Columns go by position: household number, head's name, reading.
        fill("DANSETAI.dbf", {{no, head, reading}});
    }
    void addMember(qint64 household, const QString& name, const QString& layName, const QDate& died)
    {
        // Fields go by position, with 享年 fixed at 80. An invalid died leaves both date fields
        // null, which makes the member living: the first test expects such members after the dead.
        // The era text is a fixed string, not derived from died.
        fill("KAKOCHO.dbf", {{++people_, household, name, {}, layName, 80, {}, died.isValid() ? QVariant(died) : QVariant(),
                              died.isValid() ? QVariant("令和 05年01月01日") : QVariant()}});
    }

    // The screens take their captions and empty-table messages from these YOUGO terms, as the
    // header and message tests show.
    static void setTerm(const QString& term, const QString& value) { setFirst("YOUGO.dbf", {{term, value}}); }

    static QStringList header(QWidget& screen)
    {
        // findChild takes the first QTableView; these helpers expect each screen to have one.
        const QAbstractItemModel* model = screen.findChild<QTableView*>()->model();
        QStringList out;
        for (int c = 0; c < model->columnCount(); ++c)
            out << model->headerData(c, Qt::Horizontal).toString();
        return out;
    }

    static QList<QStringList> gridRows(QWidget& screen)
    {
        const QAbstractItemModel* model = screen.findChild<QTableView*>()->model();
        QList<QStringList> rows;
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < model->columnCount(); ++c)
                row << model->index(r, c).data().toString();
            rows << row;
        }
        return rows;
    }

    static void selectAll(QWidget& screen) { screen.findChild<QTableView*>()->selectAll(); }

    void writeAnniversaryFile()
    {
        // A one-line hand-over file in the order of the anniversary grid's columns, written in
        // code page 932, lets THagakiUraAForm open with a row without running the collection.
        QFile file(dir.filePath("NenkaiHagakiTemp.csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Cp932::encode("青木　一郎,釋浄髙居士,山田　太郎,三回忌,\"令和 03年06月10日\",80,山田一郎さんの長男,"
                                 "2023/06/10,2021/06/10\r\n")
                       .bytes);
    }

    qint64 people_ = 0;
};

} // namespace

// 山田 has seven deaths, so the twelve name slots take the newest six (2022 down to 2017), dropping
// 2016 and leaving no room for the living 花子. 青木 has one death, so its living member fills the
// next slot with an empty name. 青木 comes first though numbered 2, which matches ordering by
// reading, ｱｵｷ before ﾔﾏﾀﾞ.
TEST_F(NoticeCards, PerpetualCardsTakeTheSixMostRecentDeathsOfAHouseholdLivingMembersLast)
{
    addHousehold(1, "山田　一郎", "ﾔﾏﾀﾞ");
    addHousehold(2, "青木　二郎", "ｱｵｷ");
    // Eight members of 山田, out of order: one living, seven dead from 2016 to 2022.
    for (int year : {2019, 2016, 2022, 2018, 2020, 2017, 2021})
        addMember(1, QString("釋%1").arg(year), QString("山田　%1").arg(year), QDate(year, 5, 1));
    addMember(1, "", "山田　花子", {});
    addMember(2, "", "青木　春子", {});
    addMember(2, "釋青木", "不明", QDate(2001, 1, 1));

    // Opening the screen alone fills Eitaikyohagakitemp.dbf and writes EitaikyoHagakiTemp.csv,
    // both checked below.
    THagakiUraBForm screen;
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();

    const QList<QStringList> rows = gridRows(screen);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], QStringList({"青木　二郎", "釋青木", "不明", "", "青木　春子", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(rows[1], QStringList({"山田　一郎", "釋2022", "山田　2022", "釋2021", "山田　2021", "釋2020", "山田　2020",
                                    "釋2019", "山田　2019", "釋2018", "山田　2018", "釋2017", "山田　2017"}));
    Table cards("Eitaikyohagakitemp.dbf");
    EXPECT_EQ(cards.recordCount(), 2);
    QFile csv(dir.filePath("EitaikyoHagakiTemp.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Cp932::decode(csv.readAll()).startsWith("青木　二郎,釋青木,不明,,青木　春子,,,,,,,,\r\n"));

    selectAll(screen);
    // One page per selected household, in grid order, so page 1 is 山田's. Years print in kanji
    // digits, and each 俗名 line ends with 様 until 表示しない is pressed.
    const ReportDocument printed = screen.selectedCards();
    ASSERT_EQ(printed.pages.size(), 2);
    const QStringList yamada = Texts(printed.pages[1]);
    EXPECT_TRUE(yamada.contains("俗名   山田　二〇一七  様"));
    EXPECT_FALSE(yamada.contains("釋二〇一六"));
    EXPECT_FALSE(yamada.contains("俗名   山田　花子  様"));
    press(screen, "表示しない");
    EXPECT_TRUE(Texts(screen.selectedCards().pages[1]).contains("俗名   山田　二〇一七"));
}

TEST_F(NoticeCards, WithoutMembersTheScreenSaysSoByTheTermAndShowsNoRows)
{
    addHousehold(1, "山田　一郎", "ﾔﾏﾀﾞ");
    for (const auto& [term, message] : {std::pair {"過去帳", "   過去帳が登録されていません。  "},
                                        std::pair {"法名帳", "   法名帳が登録されていません。  "}}) {
        // Messages are cleared each round so texts() holds only this screen's message.
        messages.clear();
        setTerm("S過去帳", term);
        THagakiUraBForm screen;
        EXPECT_EQ(texts(), QStringList {message});
        EXPECT_TRUE(gridRows(screen).isEmpty());
    }
}

TEST_F(NoticeCards, AScreenWithoutItsFilesNamesThemAndDoesNotOpen)
{
    addHousehold(1, "山田　一郎", "ﾔﾏﾀﾞ");
    addMember(1, "釋浄髙", "山田　太郎", QDate(2021, 6, 10));
    // Without EitaikyohagakitempOrg.dbf the perpetual screen can't start. The anniversary screen
    // fails because no NenkaiHagakiTemp.csv was written in this test. Each refusal leaves one
    // message naming its file, and neither screen opens.
    QFile::remove(dir.filePath("EitaikyohagakitempOrg.dbf"));
    EXPECT_FALSE(Screens::open<THagakiUraBForm>());
    EXPECT_FALSE(Screens::open<THagakiUraAForm>(2023));
    ASSERT_EQ(texts().size(), 2);
    EXPECT_TRUE(texts()[0].contains("EitaikyohagakitempOrg.dbf")) << texts()[0].toStdString();
    EXPECT_TRUE(texts()[1].contains("NenkaiHagakiTemp.csv")) << texts()[1].toStdString();
    EXPECT_EQ(messages[1].first, Messages::Kind::Error);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(NoticeCards, GridHeadersFollowTheTerms)
{
    writeAnniversaryFile();
    // The anniversary grid has nine columns, whose second and sixth follow S戒名 and S享年. The
    // perpetual grid has thirteen: the head, then name and 俗名 pairs numbered 1 to 6; chopped(1) +
    // "6" turns "戒名1" into "戒名6".
    const struct {
        const char* name;
        const char* age;
        QStringList anniversary;
        QString perpetualSecond;
    } cases[] {{"戒名", "享年", {"戸主氏名", "戒名", "俗名", "年回忌", "命日和暦", "享年", "続柄", "指定年命日", "命日西暦"}, "戒名1"},
               {"法名", "享年", {"戸主氏名", "法名", "俗名", "年回忌", "命日和暦", "享年", "続柄", "指定年命日", "命日西暦"}, "法名1"},
               {"戒名", "行年", {"戸主氏名", "戒名", "俗名", "年回忌", "命日和暦", "行年", "続柄", "指定年命日", "命日西暦"}, "戒名1"},
               {"法名", "行年", {"戸主氏名", "法名", "俗名", "年回忌", "命日和暦", "行年", "続柄", "指定年命日", "命日西暦"}, "法名1"}};
    for (const auto& c : cases) {
        setTerm("S戒名", c.name);
        setTerm("S享年", c.age);
        THagakiUraAForm anniversary(2023);
        EXPECT_EQ(header(anniversary), c.anniversary) << c.name << c.age;
        THagakiUraBForm perpetual;
        const QStringList perpetualHeader = header(perpetual);
        ASSERT_EQ(perpetualHeader.size(), 13);
        EXPECT_EQ(perpetualHeader.mid(1, 2), QStringList({c.perpetualSecond, "俗名1"}));
        EXPECT_EQ(perpetualHeader.mid(11), QStringList({c.perpetualSecond.chopped(1) + "6", "俗名6"}));
    }
}

TEST_F(NoticeCards, WordingIsSavedOrReadAgainAndTheCardsFollowTheChoices)
{
    writeAnniversaryFile();
    THagakiUraAForm screen(2023);
    EXPECT_EQ(screen.windowTitle(), "vuriv かすみわ - 年回忌案内はがき");
    QLineEdit* title = boxCaptioned(screen, "表 題 文");
    QLineEdit* last = boxCaptioned(screen, "後２行文");
    ASSERT_TRUE(title && last);
    EXPECT_EQ(title->text(), "年回忌法要のご案内");
    title->setText("三回忌のご案内");
    last->clear();
    press(screen, "確　　定");
    Table reibun("NenkaiReibun.dbf");
    EXPECT_EQ(reibun.field("表題").asString(), "三回忌のご案内");
    EXPECT_TRUE(reibun.field("文例5").isNull());
    QStringList card = Texts(screen.selectedCards().pages.at(0));
    EXPECT_TRUE(card.contains("三回忌のご案内"));
    EXPECT_FALSE(card.contains("合掌"));

    title->setText("書きかけ");
    press(screen, "取　　消");
    EXPECT_EQ(title->text(), "三回忌のご案内");

    press(screen, "表示しない");
    press(screen, "ＭＳ　ゴシック");
    const ReportPage withoutRelation = screen.selectedCards().pages.at(0);
    EXPECT_FALSE(Texts(withoutRelation).contains("続柄"));
    EXPECT_FALSE(Texts(withoutRelation).contains("山田一郎さんの長男"));
    EXPECT_EQ(FindText(withoutRelation, "三回忌")->font.face, "@ＭＳ ゴシック");
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();
}

TEST_F(NoticeCards, EveryBoxIsNamedByItsCaption)
{
    writeAnniversaryFile();
    THagakiUraAForm anniversary(2023);
    expectEveryInputNamed(anniversary);
    THagakiUraBForm perpetual;
    expectEveryInputNamed(perpetual);
    // The scroll settings screen is checked the same way as the two card screens.
    TMakigamiSetteiForm scroll({}, true);
    expectEveryInputNamed(scroll);
}

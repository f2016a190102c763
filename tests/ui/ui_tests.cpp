/*
 * Tests kana-row filter texts, how Screens reports failures, and the captions of message boxes.
 * Messages::setHandler and Screens::setDriver swap real boxes and dialog runs for lambdas that
 * record what would be shown. Each test clears both with empty functions at its end so later tests
 * get the normal behaviour back.
 */
#include "kanatabs.h"
#include "messages.h"
#include "press.h"
#include "screens.h"
#include "dberror.h"

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(KanaRows, FilterTextsOfARowAndOfTheRest)
{
    // Row 1 ORs the five ｶ-row prefixes and row 9 has only ﾜ; row 10 is the rest, ANDing a
    // negation of each of the 44 prefixes of the other rows, with 11 captions in all.
    EXPECT_EQ(KanaRows::filter(1),
              "((ﾌﾘｶﾞﾅ='ｶ*') or (ﾌﾘｶﾞﾅ='ｷ*') or (ﾌﾘｶﾞﾅ='ｸ*') or (ﾌﾘｶﾞﾅ='ｹ*') or (ﾌﾘｶﾞﾅ='ｺ*'))");
    EXPECT_EQ(KanaRows::filter(9), "((ﾌﾘｶﾞﾅ='ﾜ*'))");
    const QString rest = KanaRows::filter(10);
    EXPECT_TRUE(rest.startsWith("((ﾌﾘｶﾞﾅ<>'ｱ*') and (ﾌﾘｶﾞﾅ<>'ｲ*') and "));
    EXPECT_TRUE(rest.endsWith("(ﾌﾘｶﾞﾅ<>'ﾛ*') and (ﾌﾘｶﾞﾅ<>'ﾜ*'))"));
    EXPECT_EQ(rest.count("<>"), 44);
    EXPECT_EQ(KanaRows::captions().size(), 11);
}

TEST(Screens, AScreenWhoseTablesCannotOpenIsNotShownAndItsErrorIsReported)
{
    QStringList shown;
    // The handler records every text and answers yes only to questions.
    Messages::setHandler([&](Messages::Kind kind, const QString& text) {
        shown << text;
        return kind == Messages::Kind::Question;
    });
    struct Broken : QDialog {
        // The constructor throws, so open reports the error text, returns false and never calls
        // the driver.
        Broken() { throw DbError("テーブル「X.dbf」を開けません"); }
    };
    int driven = 0;
    Screens::setDriver([&](QDialog&) { ++driven; });
    EXPECT_FALSE(Screens::open<Broken>());
    EXPECT_EQ(driven, 0);
    EXPECT_EQ(shown, QStringList {"テーブル「X.dbf」を開けません"});

    // A failing action reports and the screen goes on.
    QDialog screen;
    auto* ok = new QPushButton("確　　定", &screen);
    // onClick catches what the action throws and shows the DbError text unchanged, leaving the
    // screen open.
    Screens::onClick(ok, [] { throw DbError("書き込めません"); });
    press(screen, "確　　定");
    EXPECT_EQ(shown.last(), "書き込めません");
    Messages::setHandler({});
    Screens::setDriver({});
}

// What a slot throws goes to the error box, whatever it is, and the next signal still arrives.
TEST(Screens, SlotsReportWhatTheyThrowAndKeepWorking)
{
    QStringList shown;
    Messages::setHandler([&](Messages::Kind kind, const QString& text) {
        EXPECT_EQ(kind, Messages::Kind::Error);
        shown << text;
        return true;
    });
    QComboBox box;
    box.addItems({"engine", "program", "fine"});
    QList<int> handled;
    // Screens::slot passes DbError text unchanged and wraps other exceptions as 処理を続けられませんでした（…）。;
    // the connection survives both throws, so choice 2 still arrives.
    QObject::connect(&box, &QComboBox::activated, &box, Screens::slot([&](int choice) {
        handled << choice;
        if (choice == 0)
            throw DbError("テーブル「OMAIRI.dbf」を開けません");
        if (choice == 1)
            throw std::out_of_range("row 7");
    }));
    for (int choice : {0, 1, 2})
        emit box.activated(choice);
    EXPECT_EQ(handled, QList<int>({0, 1, 2}));
    EXPECT_EQ(shown, QStringList({"テーブル「OMAIRI.dbf」を開けません", "処理を続けられませんでした（row 7）。"}));
    Messages::setHandler({});
}

// The boxes as the user sees them: the plain and the error box under the program's title, the
// confirmation and the question under theirs; a question's answer is the button pressed.
TEST(Messages, BoxesCarryTheirCaptions)
{
    struct Seen {
        QString caption;
        QString text;
    };
    QList<Seen> seen;
    // The driver closes each box itself, choosing Yes when the box offers it, as a question does,
    // so ask returns true, and Ok otherwise.
    Screens::setDriver([&](QDialog& dialog) {
        auto& box = dynamic_cast<QMessageBox&>(dialog);
        seen.append({box.windowTitle(), box.text()});
        box.done(box.standardButtons().testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok);
    });
    Messages::plain("   戸主が選択されていません。  ");
    Messages::error("テーブル「X.dbf」を開けません");
    Messages::confirm("　　データが修正されました。　　");
    EXPECT_TRUE(Messages::ask("　データを削除しますか。　"));
    Screens::setDriver({});
    // plain and error show the program's title, confirm and ask show 確認メッセージ, and the padding
    // spaces of each text are kept.
    const QList<std::pair<const char*, const char*>> expected {{"vuriv かすみわ", "   戸主が選択されていません。  "},
                                                                {"vuriv かすみわ", "テーブル「X.dbf」を開けません"},
                                                                {"確認メッセージ", "　　データが修正されました。　　"},
                                                                {"確認メッセージ", "　データを削除しますか。　"}};
    ASSERT_EQ(seen.size(), expected.size());
    for (qsizetype i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].caption, QString::fromUtf8(expected[i].first));
        EXPECT_EQ(seen[i].text, QString::fromUtf8(expected[i].second));
    }
}

#include "kanatabs.h"
#include "messages.h"
#include "screens.h"
#include "dberror.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(KanaRows, FilterTextsOfARowAndOfTheRest)
{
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
    int argc = 1;
    char name[] = "ui_tests";
    char* argv[] = {name};
    QApplication app(argc, argv);
    QStringList shown;
    Messages::setHandler([&](Messages::Kind kind, const QString& text) {
        shown << text;
        return kind == Messages::Kind::Question;
    });
    struct Broken : QDialog {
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
    Screens::onClick(ok, [] { throw DbError("書き込めません"); });
    Screens::button(screen, "確　　定")->click();
    EXPECT_EQ(shown.last(), "書き込めません");
    Messages::setHandler({});
    Screens::setDriver({});
}

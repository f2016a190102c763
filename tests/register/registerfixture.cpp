#include "registerfixture.h"

#include "catalogue.h"
#include "datagrid.h"
#include "dbffile.h"
#include "kanatabs.h"
#include "screens.h"
#include "session.h"
#include "table.h"
#include "tablepath.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void RegisterTest::SetUpTestSuite()
{
    static int argc = 1;
    static char name[] = "register_tests";
    static char* argv[] = {name};
    if (!qApp)
        new QApplication(argc, argv);
}

void RegisterTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    TablePath::setDataFolder(dir.path());
    for (const TableDef& t : Catalogue::tables())
        DbfFile::create(dir.filePath(t.fileName), t.fields, t.taggedFields());
    addRow("YOUGO.dbf", {});
    addRow("YOUGO2.DBF", {{"S歿日", "歿"}});
    setWording("檀家");
    const QStringList notices {"年回忌案内", "永代経", "", "盆参り", "報恩講", "彼岸会", "除夜の鐘"};
    for (int i = 0; i < notices.size(); ++i)
        addRow("ANNAIMEISHO.dbf", {{"案内状区分番号", i + 1}, {"案内状区分名称", notices[i]}});
    for (const char* c : {"檀家", "門徒", "信徒"})
        addRow("DANSHINTO.DBF", {{"檀信徒区分名", QString::fromUtf8(c)}});
    for (const char* c : {"男", "女"})
        addRow("SEIKUBUN.dbf", {{"性別", QString::fromUtf8(c)}});
    for (const char* c : {"総代", "　　"})
        addRow("YAKU.dbf", {{"役名", QString::fromUtf8(c)}});
    addRow("HOUYOUKUBUN.DBF", {{"法要名", "一周忌"}});

    Session::reset();
    Messages::setHandler([this](Messages::Kind kind, const QString& text) {
        shown << text;
        if (kind != Messages::Kind::Question || answers.empty())
            return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    });
    Screens::setDriver([this](QDialog& screen) {
        screenTitles << screen.windowTitle();
        if (screens.empty())
            return;
        auto work = std::move(screens.front());
        screens.pop_front();
        work(screen);
    });
}

void RegisterTest::TearDown()
{
    EXPECT_TRUE(screens.empty()) << "a nested screen the test expected was not opened";
    Messages::setHandler({});
    Screens::setDriver({});
}

void RegisterTest::setWording(const QString& danka, const QString& kakocho, const QString& kyounen)
{
    const bool first = danka == "檀家";
    Table yougo("YOUGO.dbf");
    yougo.first();
    yougo.edit();
    yougo.field("S檀家").setValue(danka);
    yougo.field("S檀信徒").setValue(first ? "檀信徒" : "門信徒");
    yougo.field("S入檀年月日").setValue(first ? "入檀年月日" : "入門年月日");
    yougo.field("S戒名").setValue(first ? "戒名" : "法名");
    yougo.field("S過去帳").setValue(kakocho);
    yougo.field("S享年").setValue(kyounen);
    yougo.field("初期設定済").setValue(true);
    yougo.post();
}

void RegisterTest::addRow(const QString& table, const QVariantMap& values)
{
    Table t(table);
    t.append();
    for (auto it = values.begin(); it != values.end(); ++it)
        t.field(it.key()).setValue(it.value());
    t.post();
}

qint64 RegisterTest::addHousehold(const QString& head, const QString& reading)
{
    Table t("DANSETAI.dbf");
    t.last();
    const qint64 number = t.isEmpty() ? 1 : t.field("檀家番号").asInteger() + 1;
    addRow("DANSETAI.dbf", {{"檀家番号", number}, {"戸主氏名", head}, {"ﾌﾘｶﾞﾅ", reading}, {"印刷区分", true}});
    return number;
}

qint64 RegisterTest::addMember(qint64 household, const QString& nameInLife, const QString& deathText)
{
    Table t("KAKOCHO.dbf");
    t.last();
    const qint64 number = t.isEmpty() ? 1 : t.field("個人番号").asInteger() + 1;
    addRow("KAKOCHO.dbf", {{"個人番号", number}, {"檀家番号", household}, {"俗名", nameInLife},
                           {"命日和暦", deathText}, {"生没区分", true}});
    return number;
}

int RegisterTest::count(const QString& table, const QString& filter)
{
    Table t(table);
    t.setFilter(filter);
    return t.recordCount();
}

QVariant RegisterTest::value(const QString& table, const QString& filter, const QString& field)
{
    Table t(table);
    t.setFilter(filter);
    t.first();
    return t.isEmpty() ? QVariant() : t.field(field).value();
}

QAbstractButton* press(QWidget& screen, const QString& caption)
{
    QAbstractButton* b = Screens::button(screen, caption);
    EXPECT_NE(b, nullptr) << "no button " << caption.toStdString();
    if (b) {
        EXPECT_TRUE(b->isEnabled()) << caption.toStdString() << " is disabled";
        b->click();
    }
    return b;
}

void type(QWidget& screen, const QString& label, const QString& text)
{
    for (QLabel* l : screen.findChildren<QLabel*>()) {
        if (l->text() != label || !l->buddy())
            continue;
        if (auto* box = qobject_cast<QLineEdit*>(l->buddy()))
            box->setText(text);
        else if (auto* choice = qobject_cast<QComboBox*>(l->buddy()))
            choice->setEditText(text);
        return;
    }
    ADD_FAILURE() << "no box labelled " << label.toStdString();
}

void chooseHead(QDialog& chooser, const QString& head)
{
    auto* tabs = chooser.findChild<KanaTabBar*>();
    auto* grid = chooser.findChild<DataGrid*>();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            if (grid->model()->index(row, 0).data().toString() == head) {
                grid->selectRow(row);
                press(chooser, "確　　定");
                return;
            }
        }
    }
    ADD_FAILURE() << "no household " << head.toStdString();
}

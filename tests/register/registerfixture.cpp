/*
 * Writes fixture rows directly into the tables and reads counts and single values back, with each
 * helper opening its own Table. setWording rewrites the first YOUGO row, so forms and reports
 * built afterwards see those terms. addHousehold and addMember number a new row as the row count
 * plus one, which stays unique only while the existing numbers run from 1 without gaps.
 */
#include "registerfixture.h"

#include "datagrid.h"
#include "kanatabs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void RegisterTest::SetUp()
{
    ScreenTest::SetUp();
    setWording("檀家");
}

void RegisterTest::setWording(const QString& danka, const QString& kakocho, const QString& kyounen)
{
    // Only the exact 檀家 wording picks the 檀 terms; any other wording gets the 門 ones.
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
    // On a table holding three households, the new one gets number 4.
    const qint64 number = count("DANSETAI.dbf") + 1;
    addRow("DANSETAI.dbf", {{"檀家番号", number}, {"戸主氏名", head}, {"ﾌﾘｶﾞﾅ", reading}, {"印刷区分", true}});
    return number;
}

qint64 RegisterTest::addMember(qint64 household, const QString& nameInLife, const QString& deathText)
{
    const qint64 number = count("KAKOCHO.dbf") + 1;
    // Every member gets 生没区分 true whatever its death text; the tests use an empty text for a
    // living member.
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
    // A filter that matches nothing gives a null QVariant instead of reading a field from an empty
    // table.
    return t.isEmpty() ? QVariant() : t.field(field).value();
}

void RegisterTest::chooseHead(QDialog& chooser, const QString& head)
{
    auto* tabs = chooser.findChild<KanaTabBar*>();
    auto* grid = chooser.findChild<DataGrid*>();
    // Walks every kana tab, re-reading the grid's row count after each switch, and confirms the
    // first row whose first column equals the head; if no tab has a match, the test fails.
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

#pragma once
// Ledger screens over the shipped data set (its months with "毎  月", its contribution
// kinds with their amounts) and three households; visits and payments are added per test.
#include "datagrid.h"
#include "hizukeform.h"
#include "kanatabs.h"
#include "screentest.h"
#include "widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

class LedgerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        addHousehold(7, "山田太郎", "ﾔﾏﾀﾞﾀﾛｳ");
        addHousehold(8, "井上花子", "ｲﾉｳｴﾊﾅｺ");
        addHousehold(9, "佐藤一郎", "ｻﾄｳｲﾁﾛｳ");
    }

    static void addHousehold(qint64 number, const QString& head, const QString& reading)
    {
        Table t("DANSETAI.dbf");
        t.append();
        t.field("檀家番号").setValue(number);
        t.field("戸主氏名").setValue(head);
        t.field("ﾌﾘｶﾞﾅ").setValue(reading);
        t.post();
    }

    static void addVisit(qint64 number, qint64 household, const QString& month, const QString& day,
                         const QString& kind, const QString& priest)
    {
        fill("OMAIRI.dbf", {{number, household, month, day, kind, priest, QString()}});
    }

    static void addPayment(qint64 number, qint64 household, const QString& name, qint64 amount, qint64 paid,
                           const QDate& day, const QString& dayText)
    {
        fill("FUTANKIN.dbf", {{number, household, name, amount, paid, day, dayText, QString()}});
    }

    // One field of every row a screen's list shows, in its order.
    static QStringList shown(QWidget& screen, const QString& field)
    {
        RecordView& rows = screen.findChild<DataGrid*>()->gridModel()->dataset();
        QStringList values;
        for (int i = 0; i < rows.recordCount(); ++i)
            values << rows.valueAt(i, rows.layout().indexOf(field)).toString();
        return values;
    }

    // Every value of a field of a table, in stored order.
    static QStringList stored(const QString& table, const QString& field)
    {
        Table t(table);
        QStringList values;
        for (t.first(); !t.eof(); t.next())
            values << t.field(field).asString();
        return values;
    }

    // The box a caption label names.
    template <typename Box>
    static Box* box(QWidget& screen, const QString& caption)
    {
        for (QLabel* label : screen.findChildren<QLabel*>())
            if (label->text() == caption)
                if (auto* b = qobject_cast<Box*>(label->buddy()))
                    return b;
        ADD_FAILURE() << "no box " << caption.toStdString();
        return nullptr;
    }

    // The list of the screen that offers entry.
    static QComboBox* listOffering(QWidget& screen, const QString& entry)
    {
        for (QComboBox* list : screen.findChildren<QComboBox*>())
            if (list->findText(entry) >= 0)
                return list;
        ADD_FAILURE() << "no list offers " << entry.toStdString();
        return nullptr;
    }

    static void choose(QComboBox* list, const QString& entry) { list->setCurrentIndex(list->findText(entry)); }

    // The date picker set to an era date; confirmed.
    static void pickDay(THizukeForm& picker, const QString& era, int year, int month, int day)
    {
        auto* list = picker.findChild<DataGrid*>();
        Table& eras = static_cast<Table&>(list->gridModel()->dataset());
        ASSERT_TRUE(eras.locate("元号", era));
        list->selectRow(eras.position());
        const QList<QComboBox*> boxes = picker.findChildren<QComboBox*>();
        boxes[0]->setEditText(QString::number(year));
        boxes[1]->setEditText(QString::number(month));
        boxes[2]->setEditText(QString::number(day));
        press(picker, "確　定");
    }

    // The rows of a ledger screen narrowed by a range option and a list entry.
    static void narrow(QWidget& ledger, const QString& option, const QString& entry)
    {
        press(ledger, option);
        choose(listOffering(ledger, entry), entry);
        press(ledger, "確　定");
    }

    // The household chooser's row of that household, confirmed.
    static void chooseHousehold(QDialog& chooser, qint64 household)
    {
        auto* tabs = chooser.findChild<KanaTabBar*>();
        auto* grid = chooser.findChild<DataGrid*>();
        RecordView& rows = grid->gridModel()->dataset();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            if (rows.locate("檀家番号", household)) {
                grid->selectRow(rows.position());
                press(chooser, "確　　定");
                return;
            }
        }
        ADD_FAILURE() << "no household " << household;
    }

    static bool pressed(QWidget& screen, const QString& caption)
    {
        auto* mode = dynamic_cast<Ui::ModeButton*>(&buttonOf(screen, caption));
        return mode && mode->isCurrent();
    }
};

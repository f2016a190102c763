#pragma once
// Screen tests: a QApplication on the offscreen platform, a fresh data folder of the shipped
// data set, the texts that Messages received, and a queue of drivers that work the screens
// opened, in order.
#include "datasetbuilder.h"
#include "gaijiquestion.h"
#include "messages.h"
#include "press.h"
#include "screens.h"
#include "session.h"
#include "table.h"
#include "tablepath.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QVariantMap>
#include <deque>
#include <gtest/gtest.h>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class ScreenTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "screen_tests";
        static char* argv[] = {name};
        if (!qApp)
            new QApplication(argc, argv);
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        TablePath::setDataFolder(dir.path());
        Session::reset();
        session().DataFolder = dir.path();
        buildDataFolder(dir.path());
        Messages::setHandler([this](Messages::Kind kind, const QString& text) {
            messages.push_back({kind, text});
            return answer;
        });
        Screens::setDriver([this](QDialog& screen) {
            opened << screen.metaObject()->className();
            if (drivers.empty())
                return; // left open: closed by its close box
            Screens::Driver drive = std::move(drivers.front());
            drivers.pop_front();
            drive(screen);
        });
        Screens::setMender(RegisterAsGaiji);
    }

    void TearDown() override
    {
        EXPECT_TRUE(drivers.empty()) << "screens expected but not opened: " << drivers.size();
        Messages::setHandler({});
        Screens::setDriver({});
        Screens::setMender({});
    }

    // Appends rows, values in the table's field order.
    static void fill(const QString& file, const QVector<QVariantList>& rows)
    {
        Table t(file);
        for (const QVariantList& row : rows) {
            t.append();
            for (int i = 0; i < row.size(); ++i)
                t.field(i).setValue(row[i]);
            t.post();
        }
    }

    // Values into the first record of a one-record settings table.
    static void setFirst(const QString& file, const QVariantMap& values)
    {
        Table t(file);
        t.first();
        t.edit();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            t.field(it.key()).setValue(it.value());
        t.post();
    }

    // The next screen opened is worked by drive (and counts as closed by its close box when
    // drive leaves it open).
    template <typename Screen>
    void then(std::function<void(Screen&)> drive)
    {
        drivers.push_back([drive = std::move(drive)](QDialog& dialog) {
            auto* screen = qobject_cast<Screen*>(&dialog);
            ASSERT_NE(screen, nullptr) << "opened " << dialog.metaObject()->className();
            drive(*screen);
        });
    }

    // The box a caption label names.
    static QWidget* boxOf(QWidget& screen, const QString& label)
    {
        for (QLabel* l : screen.findChildren<QLabel*>())
            if (l->text() == label && l->buddy())
                return l->buddy();
        ADD_FAILURE() << "no box labelled " << label.toStdString();
        return nullptr;
    }

    // Typed into the box a caption label names (a masked box takes its literals as typed).
    static void type(QWidget& screen, const QString& label, const QString& text)
    {
        QWidget* box = boxOf(screen, label);
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->setText(text);
        else if (auto* choice = qobject_cast<QComboBox*>(box))
            choice->setEditText(text);
    }

    static QString textOf(QWidget& screen, const QString& label)
    {
        QWidget* box = boxOf(screen, label);
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            return edit->text();
        if (auto* choice = qobject_cast<QComboBox*>(box))
            return choice->currentText();
        return "?";
    }

    // The texts of every label of a screen.
    static QStringList labels(QWidget& screen)
    {
        QStringList all;
        for (QLabel* l : screen.findChildren<QLabel*>())
            all << l->text();
        return all;
    }

    // Every entry box the screen shows is named to assistive technology by its caption.
    static void expectEveryInputNamed(QWidget& screen)
    {
        for (QWidget* w : screen.findChildren<QWidget*>()) {
            const bool part = qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())
                              || qobject_cast<QAbstractItemView*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
            const bool input = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)
                               || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
            if (!input || part || !w->isVisibleTo(&screen))
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
            EXPECT_FALSE(accessible->text(QAccessible::Name).trimmed().isEmpty())
                << screen.metaObject()->className() << ": a " << w->metaObject()->className() << " showing \""
                << (qobject_cast<QLineEdit*>(w) ? qobject_cast<QLineEdit*>(w)->text().toStdString() : std::string()) << "\"";
        }
    }

    QStringList texts() const
    {
        QStringList all;
        for (const auto& m : messages)
            all << m.second;
        return all;
    }

    QTemporaryDir dir;
    QVector<std::pair<Messages::Kind, QString>> messages;
    bool answer = true;
    std::deque<Screens::Driver> drivers;
    QStringList opened;
};

#pragma once
#include "messages.h"

#include <QDialog>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

class QAbstractButton;
class QWidget;

// A data folder with every table, the 檀家 wording, seven notice names and a few category
// entries; message boxes and nested screens answered by the test.
class RegisterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Rows straight into the tables.
    void setWording(const QString& danka, const QString& kakocho = "過去帳", const QString& kyounen = "享年");
    qint64 addHousehold(const QString& head, const QString& reading);
    qint64 addMember(qint64 household, const QString& nameInLife, const QString& deathText = {});
    void addRow(const QString& table, const QVariantMap& values);
    int count(const QString& table, const QString& filter = {});
    QVariant value(const QString& table, const QString& filter, const QString& field);

    // The next nested screen is worked by this function, then closed if left open.
    void thenScreen(std::function<void(QDialog&)> work) { screens.push_back(std::move(work)); }
    // Answers to the next Yes/No questions (Yes when none is queued).
    std::deque<bool> answers;
    QStringList shown;            // every message text, in order
    QStringList screenTitles;     // captions of the nested screens opened

    QTemporaryDir dir;

private:
    std::deque<std::function<void(QDialog&)>> screens;
};

QAbstractButton* press(QWidget& screen, const QString& caption);   // fails the test when absent
void type(QWidget& screen, const QString& label, const QString& text);  // the box whose caption label is given
void chooseHead(QDialog& chooser, const QString& head);          // picks the row and confirms

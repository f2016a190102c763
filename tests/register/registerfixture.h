#pragma once
#include "screentest.h"

#include <QVariantMap>

// The shipped data set, its terms set to the 檀家 wording.
class RegisterTest : public ScreenTest {
protected:
    void SetUp() override;

    // Rows straight into the tables.
    void setWording(const QString& danka, const QString& kakocho = "過去帳", const QString& kyounen = "享年");
    qint64 addHousehold(const QString& head, const QString& reading);
    qint64 addMember(qint64 household, const QString& nameInLife, const QString& deathText = {});
    static void addRow(const QString& table, const QVariantMap& values);
    static int count(const QString& table, const QString& filter = {});
    static QVariant value(const QString& table, const QString& filter, const QString& field);

    // The chooser's row of that head, confirmed.
    static void chooseHead(QDialog& chooser, const QString& head);
};

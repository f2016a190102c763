#pragma once
#include "periods.h"
#include "screentest.h"

#include <QVariantMap>

class DataGrid;

// The shipped data set with its template chart of accounts; periods, accounts, journal entries
// and counterparties are added per test.
class CashbookTest : public ScreenTest {
protected:
    // A period as KIKAN.DBF and its folder hold it, the folder named by the caller, its chart
    // the template's.
    Period addPeriod(const QString& name, const QString& start, const QString& end, const QString& folder);
    // Fields of a period's account by number.
    static void setAccount(const QString& folder, int number, const QVariantMap& values);
    static QVariant account(const QString& folder, int number, const QString& field);
    static void addEntry(qint64 number, const QString& day, int own, int counter, qint64 in, qint64 out);
    static void addCounterparty(qint64 number, const QString& name, const QString& reading);

    // Every value of a field of a table, in stored order (or in the order of a tag).
    static QStringList stored(const QString& table, const QString& field, const QString& tag = {});
    // The 14-digit folders of the data folder.
    QStringList periodFolders() const;

    static DataGrid* grid(QWidget& screen);
    // One field of every row a grid shows, in its order.
    static QStringList shown(QWidget& screen, const QString& field);
};

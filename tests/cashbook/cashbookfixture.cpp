/*
 * Helpers shared by the cashbook tests for writing and reading the test files under the fixture's
 * directory. addPeriod registers a period row and copies the account template files into that
 * period's folder. setAccount, addEntry and addCounterparty write rows, while account, stored,
 * shown and periodFolders read back what the files and screens hold. Each helper opens its own
 * Table rather than sharing one with the screens.
 */
#include "cashbookfixture.h"

#include "datagrid.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

Period CashbookTest::addPeriod(const QString& name, const QString& start, const QString& end, const QString& folder)
{
    // The row holds the name, start, end, a "start - end" range text, today's date and the folder.
    fill("KIKAN.DBF", {{name, start, end, start + " - " + end, QDate::currentDate(), folder}});
    QDir data(dir.path());
    data.mkdir(folder);
    for (const char* file : {"KAMOKU.DBF", "KAMOKU.MDX"})
        QFile::copy(data.filePath(file), data.filePath(folder + "/" + file));
    // The dates are parsed as yyyy/MM/dd, so start and end must be given in that form, as in
    // "2020/04/01".
    return {name, QDate::fromString(start, "yyyy/MM/dd"), QDate::fromString(end, "yyyy/MM/dd"), folder};
}

void CashbookTest::setAccount(const QString& folder, int number, const QVariantMap& values)
{
    Table accounts(folder + "/Kamoku.DBF");
    // An existing account is edited in place; a missing one is appended with the number set first.
    // The given values are then written and posted either way.
    if (!accounts.locate("科目番号", number)) {
        accounts.append();
        accounts.field("科目番号").setValue(number);
    } else {
        accounts.edit();
    }
    for (auto it = values.begin(); it != values.end(); ++it)
        accounts.field(it.key()).setValue(it.value());
    accounts.post();
}

QVariant CashbookTest::account(const QString& folder, int number, const QString& field)
{
    Table accounts(folder + "/Kamoku.DBF");
    // A missing account returns the text "(none)", so a comparison with any stored value fails
    // visibly.
    if (!accounts.locate("科目番号", number))
        return QString("(none)");
    return accounts.field(field).value();
}

void CashbookTest::addEntry(qint64 number, const QString& day, int own, int counter, qint64 in, qint64 out)
{
    // The row holds the entry number, day, own account, counter account, amount in and amount out,
    // with empty strings in the other text columns.
    fill("SHIWAKE.DBF", {{number, day, own, QString(), counter, QString(), QString(), in, out, QString()}});
}

void CashbookTest::addCounterparty(qint64 number, const QString& name, const QString& reading)
{
    fill("AITESAKI.DBF", {{number, name, reading}});
}

QStringList CashbookTest::stored(const QString& table, const QString& field, const QString& tag)
{
    Table t(table);
    // The tag picks the index, which fixes the order of the returned values.
    t.setIndex(tag);
    QStringList values;
    for (t.first(); !t.eof(); t.next())
        values << t.field(field).asString();
    return values;
}

QStringList CashbookTest::periodFolders() const
{
    // Only subfolders whose names are exactly 14 digits, such as 20200401090000, sorted by name.
    return QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)
        .filter(QRegularExpression("^\\d{14}$"));
}

DataGrid* CashbookTest::grid(QWidget& screen) { return screen.findChild<DataGrid*>(); }

QStringList CashbookTest::shown(QWidget& screen, const QString& field)
{
    RecordView& rows = grid(screen)->gridModel()->dataset();
    QStringList values;
    for (int i = 0; i < rows.recordCount(); ++i) {
        const QVariant v = rows.valueAt(i, rows.layout().indexOf(field));
        // Double values go through toLongLong, so a stored 101.0 reads "101" and any fraction is
        // dropped.
        values << (v.typeId() == QMetaType::Double ? QString::number(v.toLongLong()) : v.toString());
    }
    return values;
}

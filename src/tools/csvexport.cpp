/*
 * Opens the rows behind each export and writes any RecordView to a CSV file. openCsvRows returns
 * either a whole or filtered Table or a joined Query, already on its first row. csvColumns names
 * the fields the joined exports write. writeCsv resolves those names, then encodes and writes the
 * rows in slices through a QSaveFile, which it commits only after the last slice.
 */
#include "csvexport.h"

#include "cp932.h"
#include "csvline.h"
#include "filtertext.h"
#include "recordview.h"
#include "query.h"
#include "table.h"

#include <QSaveFile>
#include <vector>

namespace {

// An empty filter leaves every record visible; the view is returned positioned on its first
// record.
std::unique_ptr<RecordView> filteredTable(const QString& file, const QString& filter)
{
    auto table = std::make_unique<Table>(file);
    if (!filter.isEmpty())
        table->setFilter(filter);
    table->first();
    return table;
}

std::unique_ptr<RecordView> query(const QString& sql)
{
    auto q = std::make_unique<Query>(sql);
    q->open();
    q->first();
    return q;
}

} // namespace

std::unique_ptr<RecordView> openCsvRows(CsvExport which)
{
    switch (which) {
    case CsvExport::Households: return filteredTable("DANSETAI.DBF", {});
    // Deceased and Living split KAKOCHO.DBF by whether 命日和暦 holds a value.
    case CsvExport::Deceased: return filteredTable("KAKOCHO.DBF", FilterText::notNull("命日和暦").text());
    case CsvExport::Living: return filteredTable("KAKOCHO.DBF", FilterText::isNull("命日和暦").text());
    case CsvExport::Memorials:
        // Joins each houyoukiroku.dbf record to its person in Kakocho.dbf and to that person's
        // household in Dansetai.dbf; a record lacking either match is left out.
        return query("SELECT H.\"管理番号\"  , H.\"個人番号\", K.\"俗名\"  , H.\"法要名\",\n"
                     "H.\"法要日和暦\", H.\"時刻\"    , H.\"担当者\",\n"
                     "K.\"檀家番号\"  , L.\"戸主氏名\", K.\"戒名\"    , H.\"備考\"\n"
                     "FROM \"houyoukiroku.dbf\" H, \"Kakocho.dbf\" K, \"Dansetai.dbf\" L\n"
                     "WHERE ((H.\"個人番号\" = K.\"個人番号\") and (K.\"檀家番号\" = L.\"檀家番号\"))\n"
                     "ORDER BY H.\"法要日和暦\"");
    case CsvExport::Visits:
        return query("SELECT O.\"管理番号\", O.\"檀家番号\", D.\"戸主氏名\", O.\"参月\", O.\"参日\",\n"
                     "O.\"お参り名\", O.\"担当者\"  , O.\"備考\"\n"
                     "FROM \"Omairi.dbf\" O, \"Dansetai.dbf\" D\n"
                     "WHERE (O.\"檀家番号\" = D.\"檀家番号\")\n"
                     "ORDER BY O.\"参月\", O.\"参日\"");
    case CsvExport::Contributions:
        return query("SELECT F.\"管理番号\", F.\"檀家番号\"   , D.\"戸主氏名\", F.\"会費名\", F.\"会費金額\",\n"
                     "F.\"入金額\"  , F.\"入金日和暦\" , F.\"備考\"\n"
                     "FROM \"Futankin.dbf\" F, \"Dansetai.dbf\" D\n"
                     "WHERE (F.\"檀家番号\" = D.\"檀家番号\")\n"
                     "ORDER BY F.\"入金日和暦\", F.\"会費名\"");
    case CsvExport::Counterparties: return filteredTable("AITESAKI.DBF", {});
    }
    return nullptr;
}

QStringList csvColumns(CsvExport which)
{
    switch (which) {
    case CsvExport::Memorials:
        return {"管理番号", "檀家番号", "戸主氏名", "個人番号", "戒名", "俗名", "法要名", "法要日和暦", "時刻", "担当者", "備考"};
    case CsvExport::Visits: return {"管理番号", "檀家番号", "戸主氏名", "参月", "参日", "お参り名", "担当者", "備考"};
    case CsvExport::Contributions:
        return {"管理番号", "檀家番号", "戸主氏名", "会費名", "会費金額", "入金額", "入金日和暦", "備考"};
    // Any export not listed writes every field, in table order.
    default: return {};
    }
}

QString writeCsv(RecordView& rows, const QStringList& columns, const QString& path, CsvEncoding encoding)
{
    std::vector<int> fields;
    QStringList header;
    if (columns.isEmpty()) {
        for (const FieldDef& f : rows.layout().fields)
            header << f.name;
    } else {
        header = columns;
    }
    // Every name must be a field of the rows; a missing one is reported before the file is
    // created, so nothing is written.
    for (const QString& name : header) {
        fields.push_back(rows.layout().indexOf(name));
        if (fields.back() < 0)
            return QString("列「%1」がありません").arg(name);
    }

    QSaveFile file(path);
    // Where no temporary can be made beside path, QSaveFile writes straight into the file instead.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return QString("ファイル「%1」を作成できません (%2)").arg(path, file.errorString());

    // Encoded a slice at a time, so a large table never sits in memory twice.
    QString text = (encoding == CsvEncoding::Utf8 ? QStringLiteral("\uFEFF") : QString()) + csvLine(header) + "\r\n";
    auto flush = [&]() -> QString {
        // UTF-8 can hold every character; code page 932 reports the characters it cannot hold, and
        // the first slice with any of them ends the export.
        const Cp932::Encoded bytes = encoding == CsvEncoding::Utf8 ? Cp932::Encoded {text.toUtf8(), {}} : Cp932::encode(text);
        if (!bytes.unmappable.isEmpty())
            return QString("ファイル「%1」に書けない文字があります: %2").arg(path, bytes.unmappable);
        if (file.write(bytes.bytes) != bytes.bytes.size())
            return QString("ファイル「%1」に書き込めません (%2)").arg(path, file.errorString());
        text.clear();
        return {};
    };
    QStringList values;
    for (rows.first(); !rows.eof(); rows.next()) {
        values.clear();
        for (int f : fields)
            values << rows.field(f).asString();
        text += csvLine(values);
        text += "\r\n";
        // 1 << 16 is 65536 UTF-16 units: a slice is encoded and written once the pending text
        // reaches that size.
        if (text.size() >= 1 << 16)
            if (QString why = flush(); !why.isEmpty())
                return why;
    }
    // This writes the last partial slice; an early return leaves the QSaveFile uncommitted, so its
    // temporary is discarded.
    if (QString why = flush(); !why.isEmpty())
        return why;
    if (!file.commit())
        return QString("ファイル「%1」に書き込めません (%2)").arg(path, file.errorString());
    return {};
}

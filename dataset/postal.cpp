/*
 * Reads a UTF-8, tab-separated postal file into the records of four tables. Each code line gives
 * one record, and each distinct prefecture, prefecture–city pair and prefecture–city–town triple
 * gives one more, in first-seen order. The header must match exactly. Each line needs six columns,
 * a seven-digit code, and a prefecture and city. Any failure throws DbError naming the file and
 * line.
 */
#include "postal.h"
#include "dberror.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

const QString RestOfCity = "以下に掲載がない場合";

namespace {

const QString header = "郵便番号\t都道府県名\t都道府県名カナ\t市区町村名\t市区町村名カナ\t町域名";
const QString samplePath = ":/kasumiwa/postal/sample.tsv";

bool isPostalCode(const QString& s)
{
    // Only seven ASCII digits pass, so full-width digits or 123-4567 fail.
    if (s.size() != 7)
        return false;
    for (QChar c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

[[noreturn]] void unreadable(const QString& path, int line)
{
    throw DbError(QString("郵便番号データ「%1」の %2 行目が読めません（変換済みの郵便番号データではありません）。")
                      .arg(QFileInfo(path).fileName())
                      .arg(line));
}

} // namespace

TableRows postalRows(const QString& path)
{
    // An empty path reads the sample from the Qt resources.
    const QString source = path.isEmpty() ? samplePath : path;
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QString("郵便番号データ「%1」を開けません: %2").arg(QFileInfo(source).fileName(), source));
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    if (in.readLine() != header)
        unreadable(source, 1);

    std::vector<QVariantList> codes, prefectures, cities, towns;
    QSet<QString> seenPrefecture, seenCity, seenTown;
    QString line;
    for (int number = 2; in.readLineInto(&line); ++number) {
        const QStringList c = line.split('\t');
        if (c.size() != 6 || !isPostalCode(c[0]) || c[1].isEmpty() || c[3].isEmpty())
            unreadable(source, number);
        const QString& prefecture = c[1];
        const QString& city = c[3];
        // An empty town column becomes RestOfCity in both the code record and the town list.
        const QString town = c[5].isEmpty() ? RestOfCity : c[5];
        // Stored as code, prefecture, city, town, then the prefecture kana and city kana.
        codes.push_back({c[0], prefecture, city, town, c[2], c[4]});
        // The picker's lists: each prefecture, city (of its prefecture) and town once.
        if (!seenPrefecture.contains(prefecture)) {
            seenPrefecture.insert(prefecture);
            prefectures.push_back({prefecture});
        }
        // Keys join columns with tabs, which split has already removed from each column, so
        // distinct pairs never produce the same key.
        const QString cityKey = prefecture + '\t' + city;
        if (!seenCity.contains(cityKey)) {
            seenCity.insert(cityKey);
            cities.push_back({prefecture, city});
        }
        const QString townKey = cityKey + '\t' + town;
        if (!seenTown.contains(townKey)) {
            seenTown.insert(townKey);
            towns.push_back({city, town});
        }
    }
    if (in.status() != QTextStream::Ok || codes.empty())
        unreadable(source, 2);
    return {{"Yuubin_code.dbf", codes}, {"Ken_code.dbf", prefectures}, {"ShiCho_code.DBF", cities},
            {"Choiki_code.DBF", towns}};
}

/*
 * Writes a full sample register into a folder. It creates the data tables, points TablePath at the
 * folder, and then draws households, members, services and notice ticks from a fixed-seed
 * generator, so the same settings always produce the same rows. Rows are collected as
 * name-to-value maps, and writeTable puts them into each table's catalogue field order, writing
 * the DBF file and a production index where the catalogue names one. The district list, the temple
 * record and the wording table come next. With longest set, four tables are then reopened and
 * passed to MakeLongest.
 */
#include "sampleregister.h"

#include "catalogue.h"
#include "datasetbuilder.h"
#include "dbffile.h"
#include "era.h"
#include "longest.h"
#include "mdx.h"
#include "table.h"
#include "tablepath.h"

#include <QDir>
#include <QRandomGenerator>
#include <QVariantMap>

namespace {

// Surnames and surnameReadings pair by index, and so do givenNames and givenReadings, so each pair
// of lists must keep the same length and order.
const QStringList surnames {"山田", "佐藤", "鈴木", "高橋", "田中", "渡辺", "伊藤", "中村", "小林", "加藤",
                            "吉田", "山本", "松本", "井上", "木村", "林", "清水", "森", "池田", "橋本",
                            "阿部", "石川", "前田", "藤田", "後藤", "岡田", "長谷川", "村上", "近藤", "坂本"};
const QStringList surnameReadings {"ﾔﾏﾀﾞ", "ｻﾄｳ", "ｽｽﾞｷ", "ﾀｶﾊｼ", "ﾀﾅｶ", "ﾜﾀﾅﾍﾞ", "ｲﾄｳ", "ﾅｶﾑﾗ", "ｺﾊﾞﾔｼ", "ｶﾄｳ",
                                   "ﾖｼﾀﾞ", "ﾔﾏﾓﾄ", "ﾏﾂﾓﾄ", "ｲﾉｳｴ", "ｷﾑﾗ", "ﾊﾔｼ", "ｼﾐｽﾞ", "ﾓﾘ", "ｲｹﾀﾞ", "ﾊｼﾓﾄ",
                                   "ｱﾍﾞ", "ｲｼｶﾜ", "ﾏｴﾀﾞ", "ﾌｼﾞﾀ", "ｺﾞﾄｳ", "ｵｶﾀﾞ", "ﾊｾｶﾞﾜ", "ﾑﾗｶﾐ", "ｺﾝﾄﾞｳ", "ｻｶﾓﾄ"};
const QStringList givenNames {"太郎", "一郎", "花子", "健一", "和子", "正雄", "幸子", "茂", "節子", "博"};
const QStringList givenReadings {"ﾀﾛｳ", "ｲﾁﾛｳ", "ﾊﾅｺ", "ｹﾝｲﾁ", "ｶｽﾞｺ", "ﾏｻｵ", "ｻﾁｺ", "ｼｹﾞﾙ", "ｾﾂｺ", "ﾋﾛｼ"};
const QStringList districts {"本町", "東地区", "西地区", "南地区", "北地区", "山手"};
const QStringList towns {"東京都千代田区", "東京都港区", "神奈川県横浜市中区", "埼玉県さいたま市浦和区"};
const QStringList offices {"総代", "責任役員", "世話人", "護持会長"};
const QStringList graves {"境内墓地", "第一墓地", "第二墓地", "納骨堂"};
const QStringList relations {"父", "母", "祖父", "祖母", "妻", "夫", "長男"};
const QStringList services {"一周忌", "三回忌", "七回忌", "十三回忌", "三十三回忌", "祥月命日"};
const QStringList officiants {"住職", "副住職", "役僧"};
const QStringList times {"午前１０時", "午前１１時", "午後１時", "午後２時"};
const QString buddhistChars = "釋浄真慈光照雲蓮華聖徳寿善道明";

// Rows of a table as name → value maps, written in the table's field order.
void writeTable(const QString& folder, const QString& fileName, const QList<QVariantMap>& rows)
{
    // A catalogue field that a row lacks gets an empty QVariant from value(); a row key that is
    // not in the catalogue is dropped.
    const TableDef* def = Catalogue::find(fileName);
    std::vector<QVariantList> ordered;
    ordered.reserve(size_t(rows.size()));
    for (const QVariantMap& row : rows) {
        QVariantList values;
        for (const FieldDef& f : def->fields)
            values << row.value(f.name);
        ordered.push_back(values);
    }
    const QString path = QDir(folder).filePath(def->fileName);
    DbfFile::create(path, def->fields, def->taggedFields(), ordered);
    // The index is written only for tables whose catalogue entry has an index file, after the DBF
    // exists at path.
    if (!def->indexFile.isEmpty())
        writeProductionIndex(path);
}

QList<QVariantMap> entries(const QString& field, const QStringList& values)
{
    QList<QVariantMap> rows;
    for (const QString& v : values)
        rows.append({{field, v}});
    return rows;
}

// An invalid date becomes a null QVariant, so the date field stays empty instead of holding an
// invalid date.
QVariant dateValue(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }

class Generator {
public:
    explicit Generator(quint32 seed) : rng_(seed) {}
    // bounded(n) returns a value from 0 to n-1, so n must be positive.
    int below(int n) { return int(rng_.bounded(quint32(n))); }
    bool chance(int percent) { return below(100) < percent; }
    const QString& pick(const QStringList& from) { return from[below(int(from.size()))]; }
    QDate dateBetween(int fromYear, int toYear)
    {
        // The span runs from 1 January of fromYear, and the offset is always below daysTo, so 31
        // December of toYear is never drawn. For example, 1950 to 1950 gives daysTo 364 and dates
        // from 1 January to 30 December.
        return QDate(fromYear, 1, 1).addDays(below(QDate(fromYear, 1, 1).daysTo(QDate(toYear, 12, 31))));
    }
    // Each four-digit part falls between 1000 and 9999.
    QString phone() { return QString("03-%1-%2").arg(1000 + below(9000)).arg(1000 + below(9000)); }

private:
    QRandomGenerator rng_;
};

} // namespace

void BuildSampleRegister(const QString& folder, const SampleRegister& sample)
{
    buildDataFolder(folder);
    // Set before any Table is opened here, because MakeLongest's tables are opened by file name
    // only.
    TablePath::setDataFolder(folder);
    Generator g(20240309);

    QList<QVariantMap> households, members, records, notices;
    qint64 person = 0;
    for (int h = 1; h <= sample.households; ++h) {
        // Surnames in turn, so every kana row has households; a few readings fall under その他.
        const int s = (h - 1) % int(surnames.size());
        const int given = g.below(int(givenNames.size()));
        const QString head = surnames[s] + "　" + givenNames[given];
        QString reading = surnameReadings[s] + " " + givenReadings[given];
        // Households 17, 34, 51 and so on get a reading that starts with ｦ.
        if (h % 17 == 0)
            reading = "ｦｶﾞﾜ " + givenReadings[given];
        // About 15% of households have no join date, so both join fields come out empty.
        const QDate joined = g.chance(85) ? g.dateBetween(1950, 2023) : QDate();
        // Every ninth household is 信徒; the others are 門徒 or 檀家 according to the wording.
        households.append({{"檀家番号", h}, {"戸主氏名", head}, {"ﾌﾘｶﾞﾅ", reading},
                           {"檀信徒区分名", h % 9 == 0 ? "信徒" : (sample.montoWording ? "門徒" : "檀家")},
                           {"入檀年月日西暦", dateValue(joined)}, {"入檀年月日和暦", FormatEraDate(joined)},
                           {"郵便番号", QString("1%1-%2").arg(g.below(100), 2, 10, QChar('0')).arg(g.below(10000), 4, 10, QChar('0'))},
                           {"住所1", g.pick(towns)}, {"住所2", QString("%1丁目%2番%3号").arg(1 + g.below(5)).arg(1 + g.below(20)).arg(1 + g.below(30))},
                           {"住所3", g.chance(30) ? QString("コーポかすみ%1号室").arg(101 + g.below(300)) : QString()},
                           {"地域名", g.pick(districts)}, {"ＴＥＬ", g.phone()}, {"ＦＡＸ", g.chance(40) ? g.phone() : QString()},
                           {"墓地名", g.pick(graves)}, {"役名", g.chance(15) ? g.pick(offices) : QString()},
                           {"備考", g.chance(20) ? "年始参り希望" : QString()}, {"負担金有無", g.chance(70)},
                           {"印刷区分", g.chance(90)}, {"予備有無", false},
                           {"携帯電話", g.chance(60) ? QString("090-%1-%2").arg(1000 + g.below(9000)).arg(1000 + g.below(9000)) : QString()},
                           {"Email", g.chance(30) ? QString("family%1@example.jp").arg(h) : QString()}});

        // Notice kinds 1 and 2 are ticked at 70%, and kinds 3 to 7 at 30%.
        QVariantMap ticks {{"檀家番号", h}};
        for (int k = 1; k <= 7; ++k)
            ticks.insert(QString("案内区分番号%1").arg(k), g.chance(k <= 2 ? 70 : 30));
        notices.append(ticks);

        for (int m = 0; m < sample.membersPerHousehold; ++m) {
            ++person;
            // In each run of four members the fourth is living; with four per household that means
            // three deceased and one living.
            const bool deceased = m % 4 != 3;
            const QDate born = g.dateBetween(1880, deceased ? 1960 : 1990);
            // Death falls 30 to 95 years after birth, capped at 2024. A person born in 1950 dies
            // between 1980 and 2024; because deceased members are born by 1960, the range never
            // runs backwards.
            const QDate died = deceased ? g.dateBetween(born.year() + 30, qMin(born.year() + 95, 2024)) : QDate();
            const QString name = surnames[s] + "　" + g.pick(givenNames);
            QString kaimyou;
            for (int k = 0; k < 4; ++k)
                kaimyou += buddhistChars[g.below(int(buddhistChars.size()))];
            // 享年 counts whole 365-day spans, ignoring leap days, and 生没区分 is true for every
            // member, living or dead.
            members.append({{"個人番号", person}, {"檀家番号", h}, {"戒名", deceased ? kaimyou + "信士" : QString()},
                            {"ﾌﾘｶﾞﾅ", surnameReadings[s]}, {"俗名", name},
                            {"享年", deceased ? QVariant(born.daysTo(died) / 365) : QVariant()},
                            {"性別", g.chance(50) ? "男" : "女"}, {"命日西暦", dateValue(died)}, {"命日和暦", FormatEraDate(died)},
                            {"生年月日西暦", born}, {"生年月日和暦", FormatEraDate(born)},
                            {"続柄", deceased ? g.pick(relations) : QString()},
                            {"喪主名", deceased ? head : QString()}, {"生没区分", true}});
            // Only deceased members whose position is below servicesPerHousehold get a service, so
            // with two, only members 0 and 1 can have one.
            if (deceased && m < sample.servicesPerHousehold) {
                // A death can fall on 30 December 2024 at the latest, so daysTo is at least 1;
                // below then gives 0 to n-1, and adding 1 puts the service between the day after
                // the death and 31 December 2024.
                const QDate held = died.addDays(1 + g.below(qMax(1, int(died.daysTo(QDate(2024, 12, 31))))));
                // 管理番号 counts from 1 in the order services are added.
                records.append({{"管理番号", records.size() + 1}, {"個人番号", person}, {"法要名", g.pick(services)},
                                {"法要日西暦", held}, {"法要日和暦", FormatEraDate(held)}, {"時刻", g.pick(times)},
                                {"担当者", g.pick(officiants)}, {"備考", g.chance(30) ? "本堂にて" : QString()},
                                {"法話記録1行", "御文章「白骨の章」を拝読。"},
                                {"法話記録2行", g.chance(50) ? "無常の道理について法話。" : QString()},
                                {"法話記録3行", {}}});
            }
        }
    }

    writeTable(folder, "DANSETAI.dbf", households);
    writeTable(folder, "KAKOCHO.dbf", members);
    writeTable(folder, "HOUYOUKIROKU.DBF", records);
    writeTable(folder, "ANNAIKUBUN.dbf", notices);
    writeTable(folder, "CHIIKI.dbf", entries("地域名", districts));
    writeTable(folder, "JIIN.dbf",
               {{{"寺院名", "浄土山　かすみ寺"}, {"郵便番号", "105-0011"}, {"住所1", "東京都港区芝公園4-2-8"},
                 {"住所2", "かすみビル１０３"}, {"ＴＥＬ", "03-1234-5678"}, {"ＦＡＸ", "03-1234-5679"},
                 {"寺院名表示", true}, {"寺院名印刷", true}, {"初期設定済", true}}});
    // monto switches six of the terms; 年忌法要 and 年忌 are the same in both wordings.
    const bool monto = sample.montoWording;
    writeTable(folder, "YOUGO.dbf",
               {{{"S檀家", monto ? "門徒" : "檀家"}, {"S戒名", monto ? "法名" : "戒名"}, {"S年忌法要", "年忌法要"},
                 {"S過去帳", monto ? "法名帳" : "過去帳"}, {"S檀信徒", monto ? "門信徒" : "檀信徒"},
                 {"S入檀年月日", monto ? "入門年月日" : "入檀年月日"}, {"S年忌", "年忌"},
                 {"S享年", monto ? "行年" : "享年"}, {"初期設定済", true}}});
    // This runs only after every table is written, so each of the four files exists when Table
    // opens it.
    if (sample.longest)
        for (const char* file : {"DANSETAI.dbf", "KAKOCHO.dbf", "HOUYOUKIROKU.DBF", "YOUGO.dbf"}) {
            Table table(file);
            MakeLongest(table, {"入檀年月日和暦", "命日和暦", "生年月日和暦", "法要日和暦"});
        }
}

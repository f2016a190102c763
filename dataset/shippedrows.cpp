#include "shippedrows.h"

#include <QStringList>

namespace {

// One record per entry of a one-field list.
std::vector<QVariantList> entries(const QStringList& values)
{
    std::vector<QVariantList> rows;
    for (const QString& v : values)
        rows.push_back({v});
    return rows;
}

std::vector<QVariantList> numbered(int from, int to, const QString& unit = {}, int width = 1)
{
    QStringList values;
    for (int i = from; i <= to; ++i)
        values << QString("%1").arg(i, width, 10, QChar('0')) + unit;
    return entries(values);
}

// The chart of accounts a new accounting period starts from; every amount 0.
std::vector<QVariantList> accounts()
{
    const QVector<QPair<int, QString>> chart {
        {1, "現金"}, {2, "普通預金"}, {3, "定期預金"}, {101, "借入金"}, {201, "護持会費収入"},
        {202, "寄付金収入"}, {203, "法要収入"}, {204, "雑収入"}, {301, "人件費"}, {302, "法要費"},
        {303, "修繕費"}, {304, "水道光熱費"}, {305, "通信費"}, {306, "事務費"}, {307, "雑費"},
        {1001, "借入金収入"}, {1002, "前年度繰越金"}};
    std::vector<QVariantList> rows;
    for (const auto& [number, name] : chart) {
        const QVariant cash = number < 100 ? QVariant(true) : QVariant();
        rows.push_back({number, name, cash, 0, 0, 0, 0, QString("%1 %2").arg(number).arg(name), 0});
    }
    return rows;
}

TableRows build()
{
    TableRows t;

    // Settings in their first-run state: the screens make the user set terms and temple first.
    t["YOUGO.dbf"] = {{"檀家", "戒名", "年忌法要", "過去帳", "檀信徒", "入檀年月日", "年忌", "享年", false}};
    t["YOUGO2.DBF"] = {{"歿"}};
    t["JIIN.dbf"] = {{"", "", "", "", "", "", true, true, false}};
    t["ANNAIMEISHO.dbf"] = {{1, "年回忌案内"}, {2, "永代経案内"}, {3, "盂蘭盆会案内"}, {4, "彼岸会案内"},
                            {5, "除夜の鐘案内"}, {6, "寺報送付"}, {7, "その他"}};
    // The rarely held 四十三回忌, 四十七回忌 and 百五十回忌 start unticked.
    t["NenkaiSentaku.dbf"] = {{true, true, true, true, true, true, true, true, true, true, false, false, true, true,
                               false}};
    t["NenkaiReibun.dbf"] = {{"年回忌法要のご案内", "謹啓　時下ますますご清祥のこととお慶び申し上げます。",
                              "さて、左記の通り年回忌を迎えられますのでご案内申し上げます。",
                              "ご法要の日時につきましては、お早めに寺までご相談ください。",
                              "ご不明な点はお気軽にお問い合わせください。", "合掌", "御年回忌のお知らせ",
                              "合掌　左記の通り、御家族様の年回忌が参ります。",
                              "法事等をお考えの方は、お早めにご相談ください。"}};
    t["EitaikyoReibun.dbf"] = {{"永代経法要のご案内", "謹啓　時下ますますご清祥のこととお慶び申し上げます。",
                                "平素は当寺護持に格別のご協力を賜り、厚く御礼申し上げます。",
                                "さて、本年も永代経法要を厳修いたします。",
                                "左記の方々の御法名をお読み上げいたしますので、",
                                "ご家族お揃いでお参りくださいますようご案内申し上げます。",
                                "日時につきましては、追ってお知らせいたします。", "合掌"}};
    for (const char* offsets : {"HagakiXYSettei.dbf", "FuutoNaga3XYSettei.DBF", "FuutoNaga4XYSettei.DBF"})
        t[offsets] = {{0.0, 0.0, 0.0, 0.0}};

    // Reference data
    t["GENGO.dbf"] = {{"明治", "めいじ", 1868}, {"大正", "たいしょう", 1912}, {"昭和", "しょうわ", 1926},
                      {"平成", "へいせい", 1989}, {"令和", "れいわ", 2019}};
    t["N_YEAR.dbf"] = numbered(1, 64);
    t["N_MONTH.dbf"] = numbered(1, 12);
    t["N_DATE.dbf"] = numbered(1, 31);
    // Visits sort by month and day as text: two digits each, and every month after December.
    t["SANGETSU.dbf"] = numbered(1, 12, "月", 2);
    t["SANGETSU.dbf"].push_back({"毎  月"});
    t["SANBI.dbf"] = numbered(1, 31, "日", 2);

    // Category entries a temple starts from and edits on its list screens.
    t["SEIKUBUN.dbf"] = entries({"男", "女"});
    t["TSUZUKI.dbf"] = entries({"本人", "妻", "夫", "父", "母", "祖父", "祖母", "長男", "次男", "三男", "長女",
                                "次女", "三女", "嫁", "婿", "孫", "兄", "弟", "姉", "妹", "伯父", "伯母", "叔父",
                                "叔母", "その他"});
    t["HOUYOUKUBUN.DBF"] = entries({"葬儀", "初七日", "四十九日", "百ヶ日", "初盆", "一周忌", "三回忌", "七回忌",
                                    "十三回忌", "十七回忌", "二十三回忌", "二十五回忌", "二十七回忌", "三十三回忌",
                                    "三十七回忌", "四十三回忌", "四十七回忌", "五十回忌", "百回忌", "百五十回忌",
                                    "祥月命日", "納骨", "その他"});
    t["JIKANTAI.dbf"] = entries({"午前９時", "午前１０時", "午前１１時", "正午", "午後１時", "午後２時", "午後３時",
                                 "午後４時", "夕刻"});
    t["TANTOSHA.dbf"] = entries({"住職", "副住職", "前住職", "役僧"});
    t["MAIRIKUBUN.dbf"] = entries({"月参り", "祥月参り", "盆参り", "春彼岸参り", "秋彼岸参り", "年始参り", "年忌参り",
                                   "その他"});
    t["FUTANKUBUN.DBF"] = {{"年会費", 12000}, {"護持会費", 10000}, {"墓地管理料", 5000}, {"施餓鬼会費", 3000},
                           {"寄付金", 0}};
    // The blank first entry is "no office", which most households hold.
    t["YAKU.dbf"] = entries({"", "総代", "責任役員", "世話人", "護持会長", "婦人会長"});
    t["BOCHI.dbf"] = entries({"境内墓地", "第一墓地", "第二墓地", "納骨堂", "公営墓地", "他寺墓地"});
    // Both schools' words; the screens hide the one of the other wording.
    t["DANSHINTO.DBF"] = entries({"檀家", "門徒", "信徒"});

    t["KAMOKU.DBF"] = accounts();
    return t;
}

} // namespace

const TableRows& shippedRows()
{
    static const TableRows rows = build();
    return rows;
}

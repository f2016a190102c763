/*
 * Describes every table of the data folder: file name, index file, fields in stored order, indexed
 * tags and, for scratch tables, the empty template copies. build() assembles the whole list once,
 * and tables() keeps it in a function-local static that lives until the program ends, so the
 * pointers returned by find() stay valid. find() reduces any path to its file name and looks it up
 * without regard to case, also among template file names. backupFiles() is a separate fixed list
 * of file names that does not come from the table definitions.
 */
#include "catalogue.h"

#include <QFileInfo>

QStringList TableDef::taggedFields() const
{
    // Names come out in tag order, which need not be the order of the fields.
    QStringList names;
    for (const TagDef& t : tags)
        names << t.name;
    return names;
}

namespace {

using F = FieldDef;

// Record numbers hold up to 999999999999; money is whole yen and may be negative.
F recordNo(const QString& name) { return F::number(name, 12); }
// Money fields are numbers 15 wide, record numbers 12 wide.
F money(const QString& name) { return F::number(name, 15); }
// The four envelope and postcard offset fields use this one definition.
F offset(const QString& name) { return F::number(name, 5, 1); }

// The template names and madeWhenNeeded start empty and false; callers that need them set them on
// the returned value.
TableDef table(QString file, QString index, QVector<FieldDef> fields, QVector<TagDef> tags = {})
{
    // Brace order follows the struct members: fileName, indexFile, fields, tags, templateFile,
    // templateIndexFile, madeWhenNeeded.
    return TableDef {std::move(file), std::move(index), std::move(fields), std::move(tags), {}, {}, false};
}

// A one-field category list. The field gets a tag only when the list has an index file, so
// list("CHIIKI.dbf", "chiiki.MDX", "地域名", 16) is tagged on 地域名, while list("SEIKUBUN.dbf", {},
// "性別", 4) has no tags.
TableDef list(QString file, QString index, const QString& field, int width)
{
    QVector<TagDef> tags;
    if (!index.isEmpty())
        tags.append({field});
    return table(std::move(file), std::move(index), {F::text(field, width)}, tags);
}

QVector<TableDef> build()
{
    // The order of appends is the order tables() returns and the order find() searches.
    QVector<TableDef> t;

    // Register data
    t << table("DANSETAI.dbf", "dansetai.MDX",
               {recordNo("檀家番号"), F::text("戸主氏名", 16), F::text("ﾌﾘｶﾞﾅ", 16), F::text("檀信徒区分名", 10),
                F::date("入檀年月日西暦"), F::text("入檀年月日和暦", 20), F::text("郵便番号", 8),
                F::text("住所1", 30), F::text("住所2", 30), F::text("住所3", 30), F::text("地域名", 16),
                F::text("ＴＥＬ", 12), F::text("ＦＡＸ", 12), F::text("墓地名", 16), F::text("役名", 16),
                F::text("備考", 30), F::logical("負担金有無"), F::logical("印刷区分"), F::text("予備文字", 16),
                money("予備金額"), F::logical("予備有無"), F::text("携帯電話", 15), F::text("Email", 50),
                F::text("予備文字2", 30), F::text("予備文字3", 30)},
               {{"檀家番号"}, {"ﾌﾘｶﾞﾅ"}, {"地域名"}});
    // Two tags, 命日西暦 and 檀家番号, both kept in kakocho.MDX.
    t << table("KAKOCHO.dbf", "kakocho.MDX",
               {recordNo("個人番号"), recordNo("檀家番号"), F::text("戒名", 30), F::text("ﾌﾘｶﾞﾅ", 30),
                F::text("俗名", 16), F::smallInt("享年"), F::text("性別", 4), F::date("命日西暦"),
                F::text("命日和暦", 20), F::date("生年月日西暦"), F::text("生年月日和暦", 20), F::text("続柄", 10),
                F::text("喪主名", 16), F::logical("生没区分"), F::text("備考", 30)},
               {{"命日西暦"}, {"檀家番号"}});
    // 檀家番号 followed by 案内区分番号1 to 案内区分番号7, eight fields in all.
    QVector<FieldDef> notice {recordNo("檀家番号")};
    for (int i = 1; i <= 7; ++i)
        notice << F::logical(QString("案内区分番号%1").arg(i));
    t << table("ANNAIKUBUN.dbf", "ANNAIKUBUN.mdx", notice, {{"檀家番号"}});
    t << table("HOUYOUKIROKU.DBF", "houyoukiroku.MDX",
               {recordNo("管理番号"), recordNo("個人番号"), F::text("法要名", 10), F::date("法要日西暦"),
                F::text("法要日和暦", 20), F::text("時刻", 12), F::text("担当者", 16), F::text("備考", 30),
                F::text("法話記録1行", 60), F::text("法話記録2行", 60), F::text("法話記録3行", 60)},
               {{"管理番号"}});
    t << table("OMAIRI.dbf", "omairi.MDX",
               {recordNo("管理番号"), recordNo("檀家番号"), F::text("参月", 6), F::text("参日", 6),
                F::text("お参り名", 16), F::text("担当者", 16), F::text("備考", 30)},
               {{"管理番号"}});
    t << table("FUTANKIN.dbf", "futankin.MDX",
               {recordNo("管理番号"), recordNo("檀家番号"), F::text("会費名", 16), money("会費金額"), money("入金額"),
                F::date("入金日西暦"), F::text("入金日和暦", 20), F::text("備考", 30)},
               {{"管理番号"}});

    // Settings
    t << table("YOUGO.dbf", {},
               {F::text("S檀家", 4), F::text("S戒名", 4), F::text("S年忌法要", 8), F::text("S過去帳", 6),
                F::text("S檀信徒", 6), F::text("S入檀年月日", 10), F::text("S年忌", 8), F::text("S享年", 4),
                F::logical("初期設定済")});
    t << table("YOUGO2.DBF", {},
               {F::text("S歿日", 2), F::text("S予備1", 4), F::text("S予備2", 8), F::text("S予備3", 10),
                F::text("S予備4", 10)});
    t << table("JIIN.dbf", {},
               {F::text("寺院名", 30), F::text("郵便番号", 8), F::text("住所1", 30), F::text("住所2", 30),
                F::text("ＴＥＬ", 12), F::text("ＦＡＸ", 12), F::logical("寺院名表示"), F::logical("寺院名印刷"),
                F::logical("初期設定済")});
    t << table("ANNAIMEISHO.dbf", {}, {recordNo("案内状区分番号"), F::text("案内状区分名称", 16)});
    // 表題, 文例1 to 文例5, then 年回表題, 年回文1 and 年回文2: nine fields in this stored order.
    QVector<FieldDef> reibun {F::text("表題", 100)};
    for (int i = 1; i <= 5; ++i)
        reibun << F::text(QString("文例%1").arg(i), 100);
    reibun << F::text("年回表題", 40) << F::text("年回文1", 104) << F::text("年回文2", 104);
    t << table("NenkaiReibun.dbf", {}, reibun);
    // 表題 followed by 文例1 to 文例7, eight fields.
    QVector<FieldDef> eitai {F::text("表題", 100)};
    for (int i = 1; i <= 7; ++i)
        eitai << F::text(QString("文例%1").arg(i), 100);
    t << table("EitaikyoReibun.dbf", {}, eitai);
    QVector<FieldDef> chosen;
    // One logical field per name, fifteen in all, stored in the order of this list.
    for (const char* name : {"一周忌", "三回忌", "七回忌", "十三回忌", "十七回忌", "二十三回忌", "二十五回忌",
                             "二十七回忌", "三十三回忌", "三十七回忌", "四十三回忌", "四十七回忌", "五十回忌",
                             "百回忌", "百五十回忌"})
        chosen << F::logical(QString::fromUtf8(name));
    t << table("NenkaiSentaku.dbf", {}, chosen);
    // The same four fields are reused by the postcard and both envelope tables.
    const QVector<FieldDef> offsets {offset("相手先郵便番号X"), offset("相手先郵便番号Y"), offset("差出人郵便番号X"),
                                     offset("差出人郵便番号Y")};
    t << table("HagakiXYSettei.dbf", {}, offsets);
    t << table("FuutoNaga3XYSettei.DBF", {}, offsets);
    t << table("FuutoNaga4XYSettei.DBF", {}, offsets);

    // Category lists
    t << list("CHIIKI.dbf", "chiiki.MDX", "地域名", 16);
    t << list("DANSHINTO.DBF", {}, "檀信徒区分名", 10);
    t << list("YAKU.dbf", "yaku.MDX", "役名", 16);
    t << list("BOCHI.dbf", "bochi.MDX", "墓地名", 16);
    t << list("TSUZUKI.dbf", "tsuzuki.MDX", "続柄", 10);
    t << list("SEIKUBUN.dbf", {}, "性別", 4);
    t << list("HOUYOUKUBUN.DBF", {}, "法要名", 10);
    t << list("JIKANTAI.dbf", {}, "時間帯", 12);
    t << list("TANTOSHA.dbf", {}, "担当者", 16);
    t << list("MAIRIKUBUN.dbf", "mairikubun.MDX", "お参り名", 16);
    t << list("SANGETSU.dbf", {}, "参月", 6);
    t << list("SANBI.dbf", {}, "参日", 6);
    // Unlike the one-field lists, this category list also carries an amount, so it is built with
    // table().
    t << table("FUTANKUBUN.DBF", "futankubun.MDX", {F::text("会費名", 16), money("会費金額")}, {{"会費名"}});

    // Reference data
    t << table("GENGO.dbf", "gengo.MDX", {F::text("元号", 8), F::text("よみ", 20), F::smallInt("西暦年")},
               {{"西暦年", true}, {"よみ"}});
    t << list("N_YEAR.dbf", {}, "年", 4);
    t << list("N_MONTH.dbf", {}, "月", 4);
    t << list("N_DATE.dbf", {}, "日", 4);
    t << table("Yuubin_code.dbf", {},
               {F::text("郵便番号", 10), F::text("都道府県名", 10), F::text("住所1", 30), F::text("住所2", 30),
                F::text("ﾌﾘｶﾞﾅ", 10), F::text("ﾌﾘｶﾞﾅ1", 30), F::text("ﾌﾘｶﾞﾅ2", 30)});
    t << table("Ken_code.dbf", {}, {F::text("都道府県名", 10)});
    t << table("ShiCho_code.DBF", {}, {F::text("都道府県名", 10), F::text("住所1", 30)});
    t << table("Choiki_code.DBF", {}, {F::text("住所1", 30), F::text("住所2", 30)});

    // Cash and deposit book
    t << table("KIKAN.DBF", "KIKAN.MDX",
               {F::text("会計領域名", 30), F::date("会計期首日"), F::date("会計期末日"), F::text("期首－期末", 24),
                F::date("更新日"), F::text("フォルダ名", 14)},
               {{"会計期首日"}});
    // Accounts hold the opening balance, both totals, the balance and the 予算額 edited by the budget
    // screen, indexed by 科目番号.
    t << table("KAMOKU.DBF", "KAMOKU.MDX",
               {recordNo("科目番号"), F::text("科目名", 30), F::logical("現預金科目"), money("期首残高"),
                money("入金合計"), money("出金合計"), money("残高"), F::text("番号－名", 36), money("予算額")},
               {{"科目番号"}});
    // Journal entries are indexed by 出納日 only.
    t << table("SHIWAKE.DBF", "SHIWAKE.MDX",
               {recordNo("仕訳番号"), F::date("出納日"), recordNo("自科目番号"), F::text("自科目名", 30),
                recordNo("相手科目番号"), F::text("相手科目名", 30), F::text("相手先", 30), money("入金"),
                money("出金"), F::text("摘要", 40)},
               {{"出納日"}});
    t << table("AITESAKI.DBF", "AITESAKI.MDX",
               {recordNo("相手先番号"), F::text("相手先", 30), F::text("ﾌﾘｶﾞﾅ", 30), F::text("郵便番号", 8),
                F::text("住所1", 30), F::text("住所2", 30), F::text("住所3", 30), F::text("ＴＥＬ", 12),
                F::text("ＦＡＸ", 12), F::text("備考", 30), F::text("携帯電話", 15), F::text("Email", 50),
                F::text("予備文字2", 30)},
               {{"ﾌﾘｶﾞﾅ"}, {"相手先番号"}});

    // Scratch tables and the empty templates that empty them
    TableDef nenkai = table("NenkaiTemp.DBF", "Nenkaitemp.MDX",
                            {F::text("戒名", 30), F::text("俗名", 16), F::smallInt("享年"), F::date("命日西暦"),
                             F::text("命日和暦", 20), F::text("関係者", 40), F::text("年回名", 12),
                             F::date("指定年命日")},
                            {{"指定年命日"}});
    // Template names are set after table() returns, since table() always leaves them empty.
    nenkai.templateFile = "NenkaitempORG.dbf";
    nenkai.templateIndexFile = "NenkaitempORG.MDX";
    t << nenkai;
    TableDef nenkaiCard = table("NenkaiHagakiTemp.dbf", "Nenkaihagakitemp.MDX",
                                {F::text("戸主氏名", 16), F::text("戒名", 30), F::text("俗名", 16), F::text("年回名", 12),
                                 F::text("命日和暦", 20), F::smallInt("享年"), F::text("関係者", 40),
                                 F::date("指定年命日"), F::date("命日西暦")},
                                {{"指定年命日"}});
    nenkaiCard.templateFile = "NenkaihagakitempORG.dbf";
    nenkaiCard.templateIndexFile = "NenkaihagakitempORG.MDX";
    t << nenkaiCard;
    // With no index file, this scratch table needs only a template table, so templateIndexFile
    // stays empty.
    TableDef card = table("HagakiTemp.dbf", {},
                          {F::text("戸主氏名", 16), F::text("郵便番号", 8), F::text("住所1", 30), F::text("住所2", 30),
                           F::text("住所3", 30)});
    card.templateFile = "hagakitempORG.dbf";
    t << card;
    // 戸主氏名 followed by six pairs in interleaved order, 戒名1, 俗名1, 戒名2 and so on: thirteen fields.
    QVector<FieldDef> eitaiCard {F::text("戸主氏名", 16)};
    for (int i = 1; i <= 6; ++i)
        eitaiCard << F::text(QString("戒名%1").arg(i), 30) << F::text(QString("俗名%1").arg(i), 16);
    TableDef eitaiTemp = table("Eitaikyohagakitemp.dbf", {}, eitaiCard);
    eitaiTemp.templateFile = "EitaikyohagakitempOrg.dbf";
    t << eitaiTemp;

    // Tables of the data set that no screen opens; their fields are our own choice.
    t << list("FUNKUBUN.dbf", {}, "区分名", 16);
    t << table("GEN_DAI.dbf", {}, {recordNo("大分類番号"), F::text("大分類名", 30)});
    t << table("GEN_CHU.dbf", "gen_chu.MDX", {recordNo("中分類番号"), recordNo("大分類番号"), F::text("中分類名", 30)},
               {{"中分類番号"}});
    t << table("GEN_SHO.dbf", "gen_sho.MDX", {recordNo("小分類番号"), recordNo("中分類番号"), F::text("小分類名", 30)},
               {{"小分類番号"}});
    t << table("GENKIN.dbf", "genkin.MDX",
               {recordNo("管理番号"), F::date("日付"), recordNo("小分類番号"), money("金額"), F::text("摘要", 40)},
               {{"管理番号"}});
    t << list("GOKUBUN.dbf", {}, "区分名", 16);
    t << list("JIKOKU.dbf", {}, "時刻", 12);
    t << table("KUYOU.dbf", "kuyou.MDX",
               {recordNo("管理番号"), recordNo("檀家番号"), F::text("供養名", 16), F::date("供養日西暦"),
                F::text("供養日和暦", 20), F::text("備考", 30)},
               {{"管理番号"}});
    t << list("KUYOUKUBUN.dbf", {}, "供養名", 16);

    // The 外字 of the data folder: a code of the user-defined area ("F040"), the character as
    // code points ("U+20BB7", a variation selector after it), the day it was registered.
    TableDef gaiji = table("GAIJI.dbf", {}, {F::text("外字コード", 4), F::text("文字", 40), F::date("登録日")});
    // The data folder may not have GAIJI.dbf until the program first writes it.
    gaiji.madeWhenNeeded = true;
    t << gaiji;
    return t;
}

} // namespace

namespace Catalogue {

const QVector<TableDef>& tables()
{
    // Built on the first call and kept for the rest of the run; every later call returns the same
    // vector.
    static const QVector<TableDef> all = build();
    return all;
}

const TableDef* find(const QString& fileName)
{
    // Backslashes are turned into slashes first so a Windows path reduces to its last part. For
    // example, "C:\data\NenkaitempORG.dbf" becomes "NenkaitempORG.dbf" and finds the
    // NenkaiTemp.DBF definition through its template.
    const QString name = QFileInfo(QString(fileName).replace('\\', '/')).fileName();
    // The first definition that matches is returned; an empty template name never matches.
    for (const TableDef& t : tables())
        if (t.fileName.compare(name, Qt::CaseInsensitive) == 0 || (!t.templateFile.isEmpty() && t.templateFile.compare(name, Qt::CaseInsensitive) == 0))
            return &t;
    // A name that is neither a table's file nor its template gives nullptr.
    return nullptr;
}

const QStringList& backupFiles()
{
    // Scratch tables and their templates are not in this list; GAIJI.dbf, the table made when
    // needed, comes last.
    static const QStringList files {
        "BOCHI.dbf", "bochi.MDX", "CHIIKI.dbf", "chiiki.MDX", "DANSETAI.dbf", "dansetai.MDX", "DANSHINTO.DBF",
        "FUNKUBUN.dbf", "FUTANKIN.dbf", "futankin.MDX", "FUTANKUBUN.DBF", "futankubun.MDX", "GEN_CHU.dbf",
        "gen_chu.MDX", "GEN_DAI.dbf", "GEN_SHO.dbf", "gen_sho.MDX", "GENGO.dbf", "gengo.MDX", "GENKIN.dbf",
        "genkin.MDX", "GOKUBUN.dbf", "HOUYOUKIROKU.DBF", "houyoukiroku.MDX", "HOUYOUKUBUN.DBF", "JIIN.dbf",
        "JIKANTAI.dbf", "JIKOKU.dbf", "KAKOCHO.dbf", "kakocho.MDX", "KUYOU.dbf", "kuyou.MDX", "KUYOUKUBUN.dbf",
        "MAIRIKUBUN.dbf", "mairikubun.MDX", "N_DATE.dbf", "N_MONTH.dbf", "N_YEAR.dbf", "OMAIRI.dbf", "omairi.MDX",
        "SANBI.dbf", "SANGETSU.dbf", "SEIKUBUN.dbf", "TANTOSHA.dbf", "TSUZUKI.dbf", "tsuzuki.MDX", "YAKU.dbf",
        "yaku.MDX", "YOUGO.dbf", "NenkaiSentaku.dbf", "AITESAKI.DBF", "AITESAKI.MDX", "KIKAN.DBF", "KIKAN.MDX",
        "SHIWAKE.DBF", "SHIWAKE.MDX", "FuutoNaga3XYSettei.DBF", "FuutoNaga4XYSettei.DBF", "YOUGO2.DBF",
        "NenkaiReibun.dbf", "ANNAIMEISHO.dbf", "ANNAIKUBUN.dbf", "ANNAIKUBUN.mdx", "EitaikyoReibun.dbf",
        "GAIJI.dbf"};
    return files;
}

} // namespace Catalogue

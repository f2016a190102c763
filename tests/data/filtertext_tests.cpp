/*
 * Checks that the FilterText builders produce, character for character, the filter texts the
 * screens use, and that the engine accepts each text. Each case pairs a builder expression with
 * its literal text and names the tables whose fields it refers to. The literal is then parsed by
 * Filter against those fields, so a case passes only if the text both matches and parses. The
 * cases show the rules of the format: text values in single quotes, with quotes and stars doubled;
 * dates written as yyyy/MM/dd; logical values in either case of letters; and bracketed or bare
 * forms.
 */
#include "catalogue.h"
#include "filter.h"
#include "filtertext.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace FilterText;

// The filter texts the screens are given word for word, each built as a screen builds it, and
// each read by the engine against the fields of its tables.
TEST(FilterText, BuildsTheScreensTextsExactly)
{
    // use labels the case in the trace, built is the builder's result, text the expected literal
    // and tables the tables supplying the fields.
    struct Case {
        const char* use;
        QString built;
        QString text;
        QStringList tables;
    };
    const QStringList kakocho {"KAKOCHO.dbf"}, dansetai {"DANSETAI.dbf"}, omairi {"OMAIRI.dbf"},
        futankin {"FUTANKIN.dbf"}, shiwake {"SHIWAKE.DBF"}, noticeList {"DANSETAI.dbf", "ANNAIKUBUN.DBF"};
    // The optional last argument of allOf and anyOf sets the blanks after the joining word. With 2
    // the text reads "and  (", and with 0 it reads "or(". Without it, one blank is used.
    const Case cases[] {
        {"deceased tab", allOf({equals("檀家番号", 12), notNull("命日和暦")}), "((檀家番号=12) and (命日和暦<>Null))", kakocho},
        {"living tab", allOf({equals("檀家番号", 12), isNull("命日和暦")}), "((檀家番号=12) and (命日和暦=Null))", kakocho},
        {"household's lists", allOf({equals("檀家番号", 12)}), "((檀家番号=12))", omairi},
        {"no household shown", allOf({equals("個人番号", 9999999999)}), "((個人番号=9999999999))", kakocho},
        {"no household's records", allOf({equals("管理番号", 999999999999)}), "((管理番号=999999999999))", omairi},
        {"memorial record's member", equals("個人番号", 7).bracketed(), "(個人番号=7)", kakocho},
        {"member by name in life", allOf({equals("檀家番号", 12), equals("俗名", "山田 花子")}),
         "((檀家番号=12) and (俗名='山田 花子'))", kakocho},
        {"household sheet", equals("檀家番号", 12).text(), "檀家番号=12", dansetai},
        {"deceased register", notNull("命日和暦").text(), "命日和暦<>Null", kakocho},
        {"living CSV", isNull("命日和暦").text(), "命日和暦=Null", kakocho},
        {"categories of the wording", notEquals("檀信徒区分名", "門徒").bracketed(), "(檀信徒区分名<>'門徒')", {"DANSHINTO.DBF"}},
        {"officers", notNull("役名").bracketed(), "(役名<>Null)", dansetai},
        {"all offices", anyOf({notNull("役名"), isNull("役名")}), "((役名<>Null) or (役名=Null))", dansetai},
        {"empty result list", equals("地域名", 9999999999999999).text(), "地域名=9999999999999999", dansetai},
        {"look-up, contributions", equals("負担金有無", Value::logical(true, Value::Letters::Lower)).bracketed(),
         "(負担金有無=true)", dansetai},
        {"look-up, two conditions", allOf({equals("檀信徒区分名", "一般"), equals("負担金有無", Value::logical(false))}),
         "((檀信徒区分名='一般') and (負担金有無=False))", dansetai},
        {"look-up, start date alone", allOf({atLeast("入檀年月日西暦", "2000/01/01"), atMost("入檀年月日西暦", "9999/12/31")}),
         "((入檀年月日西暦>='2000/01/01') and (入檀年月日西暦<='9999/12/31'))", dansetai},
        {"kana row", anyOf({prefix("ﾌﾘｶﾞﾅ", "ｱ"), prefix("ﾌﾘｶﾞﾅ", "ｲ"), prefix("ﾌﾘｶﾞﾅ", "ｳ"), prefix("ﾌﾘｶﾞﾅ", "ｴ"), prefix("ﾌﾘｶﾞﾅ", "ｵ")}),
         "((ﾌﾘｶﾞﾅ='ｱ*') or (ﾌﾘｶﾞﾅ='ｲ*') or (ﾌﾘｶﾞﾅ='ｳ*') or (ﾌﾘｶﾞﾅ='ｴ*') or (ﾌﾘｶﾞﾅ='ｵ*'))", dansetai},
        {"kana row ワ", anyOf({prefix("ﾌﾘｶﾞﾅ", "ﾜ")}), "((ﾌﾘｶﾞﾅ='ﾜ*'))", dansetai},
        {"kana rest", allOf({notPrefix("ﾌﾘｶﾞﾅ", "ｱ"), notPrefix("ﾌﾘｶﾞﾅ", "ﾜ")}), "((ﾌﾘｶﾞﾅ<>'ｱ*') and (ﾌﾘｶﾞﾅ<>'ﾜ*'))", dansetai},
        {"postal code of an address",
         allOf({equals("都道府県名", "東京都"), equals("住所1", "千代田区"), equals("住所2", "以下に掲載がない場合")}),
         "((都道府県名='東京都') and (住所1='千代田区') and (住所2='以下に掲載がない場合'))", {"Yuubin_code.dbf"}},
        {"city list", equals("都道府県名", "東京都").bracketed(), "(都道府県名='東京都')", {"ShiCho_code.DBF"}},
        {"anniversaries of a month", allOf({atLeast("指定年命日", "2023/04/01"), below("指定年命日", "2023/05/01")}, 2),
         "((指定年命日>='2023/04/01') and  (指定年命日<'2023/05/01'))", {"NenkaiTemp.DBF"}},
        {"anniversaries of December", allOf({atLeast("指定年命日", "2023/12/01"), atMost("指定年命日", "2023/12/31")}, 2),
         "((指定年命日>='2023/12/01') and  (指定年命日<='2023/12/31'))", {"NenkaiTemp.DBF"}},
        {"visit month", anyOf({equals("参月", "毎  月"), equals("参月", "04月")}, 0), "((参月='毎  月') or(参月='04月'))", omairi},
        {"visit head", equals("戸主氏名", "山田 太郎").bracketed(), "(戸主氏名='山田 太郎')", dansetai},
        {"visit kind", equals("お参り名", "盆参り").bracketed(), "(お参り名='盆参り')", omairi},
        {"payment days", allOf({atLeast("入金日西暦", QDate(2023, 4, 1)), atMost("入金日西暦", QDate(2023, 4, 30))}),
         "((入金日西暦>='2023/04/01') and (入金日西暦<='2023/04/30'))", futankin},
        {"payments from", atLeast("入金日西暦", QDate(2023, 4, 1)).bracketed(), "(入金日西暦>='2023/04/01')", futankin},
        {"journal view", allOf({atLeast("出納日", "2020/04/01"), atMost("出納日", "2021/03/31"), equals("自科目番号", 1001)}),
         "((出納日>='2020/04/01') and (出納日<='2021/03/31') and (自科目番号=1001))", shiwake},
        {"mirror entry",
         allOf({equals("自科目番号", 1002), equals("相手科目番号", 1001), equals("出納日", QDate(2020, 4, 1)), equals("入金", 0),
                equals("出金", 5000)}),
         "((自科目番号=1002) and (相手科目番号=1001) and (出納日='2020/04/01') and (入金=0) and (出金=5000))", shiwake},
        {"notice list, plain", equals("印刷区分", Value::logical(true)).text(), "印刷区分=True", dansetai},
        {"notice list, officers of a district",
         allOf({equals("印刷区分", Value::logical(true)), notNull("役名"), equals("地域名", "東地区"), equals("檀信徒区分名", "一般")}),
         "((印刷区分=True) and (役名<>Null) and (地域名='東地区') and (檀信徒区分名='一般'))", dansetai},
        {"notice list, category", allOf({equals("印刷区分", Value::logical(false)), equals("案内区分番号1", Value::logical(true))}),
         "((印刷区分=False) and (案内区分番号1=True))", noticeList},
        {"quotes and stars in a value", equals("戸主氏名", "O'Brien*").bracketed(), "(戸主氏名='O''Brien**')", dansetai},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use);
        // Compared as std::string so that a mismatch prints both texts readably.
        EXPECT_EQ(c.built.toStdString(), c.text.toStdString());
        // Fields of every listed table go into one layout, so the notice-list filter can name
        // fields of two tables.
        QVector<FieldDef> fields;
        for (const QString& table : c.tables)
            fields += Catalogue::find(table)->fields;
        // Only checks that the text parses, not which records it selects.
        EXPECT_NO_THROW(Filter(c.text, RecordLayout(fields), false));
    }
}

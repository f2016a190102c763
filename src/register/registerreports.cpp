/*
 * Builds the register's printed sheets as BandReport documents, one class per sheet. Each
 * document() opens its tables again, sets a filter and an index, and adds one band per record, so
 * a sheet shows the data as it stands when it is made. Shared helpers lay out the full household
 * card, the short household card and the member card, so the sheets line up with one another.
 * Titles and labels switch between two wordings according to Terms. preview() builds the document
 * for today's date and opens it in ReportPreview through Screens.
 */
#include "registerreports.h"

#include "bandreport.h"
#include "filtertext.h"
#include "listpage.h"
#include "query.h"
#include "registerqueries.h"
#include "reportpreview.h"
#include "screens.h"
#include "table.h"

#include <QHash>

using namespace ListPage;

namespace {

// Takes a RecordView, so Tables and the memorial Query both feed the same card builders.
QString text(RecordView& rows, const QString& field) { return rows.field(field).asString(); }

QString contributionsText(RecordView& households)
{
    // A true flag prints 有り; anything else prints 無し.
    return households.field("負担金有無").asBoolean() ? "有り" : "無し";
}

// The household card: every field of the household in ten lines.
QList<Pair> householdLeft(RecordView& h, const Terms& t)
{
    // The left column has ten lines and the right column nine; cardHeight measures the two lists,
    // so adding a pair here makes every household card taller.
    return {{t.S檀家 + "番号", text(h, "檀家番号")}, {"戸主氏名", text(h, "戸主氏名")}, {"フリガナ", text(h, "ﾌﾘｶﾞﾅ")},
            {"郵便番号", text(h, "郵便番号")},       {"住　所 1", text(h, "住所1")},     {"住　所 2", text(h, "住所2")},
            {"住　所 3", text(h, "住所3")},          {"地 域 名", text(h, "地域名")},     {"墓 地 名", text(h, "墓地名")},
            {"備　　考", text(h, "備考")}};
}

QList<Pair> householdRight(RecordView& h, const Terms& t)
{
    // 印刷区分 is printed as a whole phrase rather than a bare 有り/無し, because its label alone would
    // not say what is printed.
    const QString printed = h.field("印刷区分").asBoolean() ? "あて名印刷 有り" : "あて名印刷 無し";
    return {{t.S檀信徒 + "区分", text(h, "檀信徒区分名")}, {t.S入檀年月日, text(h, "入檀年月日和暦")},
            {"役　　名", text(h, "役名")},                 {"ＴＥＬ", text(h, "ＴＥＬ")},
            {"ＦＡＸ", text(h, "ＦＡＸ")},                 {"携帯電話", text(h, "携帯電話")},
            {"負担金", contributionsText(h)},             {"印刷区分", printed},
            {"E-mail", text(h, "Email")}};
}

// Returns the bottom of the card.
double addHouseholdCard(Band& band, double top, RecordView& households, const Terms& terms)
{
    // Both lists are built before the card is drawn, because the returned bottom depends on their
    // lengths.
    const QList<Pair> left = householdLeft(households, terms);
    const QList<Pair> right = householdRight(households, terms);
    addCard(band, top, standardColumns, left, right);
    return top + cardHeight(left, right);
}

// One household by its number, as the sheets of a household select it.
void openHousehold(Table& households, qint64 household)
{
    // The filter is the equals condition alone, without allOf around it; first() then puts the
    // table on the matching record that the card reads.
    households.setFilter(FilterText::equals("檀家番号", household).text());
    households.first();
}

// The short card of the deceased and memorial sheets, ended by a 2-point rule.
Band shortHouseholdCard(qint64 household, const Terms& t)
{
    // Opens its own DANSETAI table, so the caller's tables keep their filters. Compared with the
    // full card it moves 墓地名 to the right and drops mobile, e-mail and 印刷区分.
    Table h("DANSETAI.dbf");
    openHousehold(h, household);
    const QList<Pair> left {{t.S檀家 + "番号", text(h, "檀家番号")}, {"戸主氏名", text(h, "戸主氏名")},
                            {"フリガナ", text(h, "ﾌﾘｶﾞﾅ")},       {"郵便番号", text(h, "郵便番号")},
                            {"住　所 1", text(h, "住所1")},       {"住　所 2", text(h, "住所2")},
                            {"住　所 3", text(h, "住所3")},       {"地 域 名", text(h, "地域名")},
                            {"備　　考", text(h, "備考")}};
    const QList<Pair> right {{t.S檀信徒 + "区分", text(h, "檀信徒区分名")}, {t.S入檀年月日, text(h, "入檀年月日和暦")},
                             {"役　　名", text(h, "役名")},                 {"墓 地 名", text(h, "墓地名")},
                             {"ＴＥＬ", text(h, "ＴＥＬ")},                 {"ＦＡＸ", text(h, "ＦＡＸ")},
                             {"負担金", contributionsText(h)}};
    // The card starts 2 below the band's top, and the band is 3 taller than the card's bottom so
    // the rule sits 1 under it. For example, a card 45 high gives a bottom of 47, a band 50 tall
    // and the rule at 48.
    const double bottom = 2 + cardHeight(left, right);
    Band band(bottom + 3);
    addCard(band, 2, standardColumns, left, right);
    addRule(band, bottom + 1, twoPointRule);
    return band;
}

// The member card: five lines of a deceased member.
void addMemberCard(Band& band, double top, RecordView& m, const Terms& t, const CardColumns& at)
{
    const QList<Pair> left {{Terms::choose(t.S戒名, "戒名", "戒　　名", "法　　名"), text(m, "戒名")},
                            {"フリガナ", text(m, "ﾌﾘｶﾞﾅ")},
                            {"俗　　名", text(m, "俗名")},
                            {"命　　日", text(m, "命日和暦")},
                            {"生年月日", text(m, "生年月日和暦")}};
    const QList<Pair> right {{Terms::choose(t.S享年, "享年", "享　年", "行　年"), text(m, "享年")},
                             {"性　別", text(m, "性別")},
                             {"続　柄", text(m, "続柄")},
                             {"喪主名", text(m, "喪主名")},
                             {"備　考", text(m, "備考")}};
    addCard(band, top, at, left, right);
}
// The member card always has five lines on each side, so its height is fixed and does not need
// cardHeight.
constexpr double memberCardHeight = 5 * linePitch;

// A member card with its thin rule per deceased member of the filter, by date of death.
void addMemberCards(BandReport& report, const QString& filter, const Terms& terms, const CardColumns& at)
{
    // The filter is set before the index 命日西暦, so only the filtered members are walked, and in
    // date-of-death order.
    Table members("KAKOCHO.dbf");
    members.setFilter(filter);
    members.setIndex("命日西暦");
    for (members.first(); !members.eof(); members.next()) {
        // Each band is the card plus 3: the card starts 1.5 down and the thin rule runs 2 below
        // the card's height.
        Band band(memberCardHeight + 3);
        addMemberCard(band, 1.5, members, terms, at);
        addRule(band, memberCardHeight + 2, thinRule);
        report.addDetail(band);
    }
}

// Only the exact text 檀信徒 counts as the first wording; any other S檀信徒 gets the 門 titles.
bool firstWording(const Terms& terms) { return terms.S檀信徒 == "檀信徒"; }

QString registerListTitle(const Terms& terms, OfficeFilter office)
{
    const bool first = firstWording(terms);
    switch (office) {
    // The two officer titles differ only in their spacing.
    case OfficeFilter::OfficersOnly: return first ? "役 　員　 名 　簿" : "役 　員 　名　 簿";
    case OfficeFilter::NonOfficers: return first ? "檀 信 徒 名 簿 (役員外)" : "門 信 徒 名 簿 (役員外)";
    case OfficeFilter::All: break;
    }
    return first ? "檀  信  徒  名  簿" : "門  信  徒  名  簿";
}

QString telephoneListTitle(const Terms& terms, OfficeFilter office)
{
    const bool first = firstWording(terms);
    switch (office) {
    // The officers' telephone title is the same for both wordings.
    case OfficeFilter::OfficersOnly: return "役　員　電  話  帳";
    case OfficeFilter::NonOfficers: return first ? "檀信徒電話帳 (役員外)" : "門信徒電話帳 (役員外)";
    case OfficeFilter::All: break;
    }
    return first ? "檀 信 徒 電 話 帳" : "門 信 徒 電 話 帳";
}

QString registerWord(const Terms& terms, const QString& ifKakocho, const QString& otherwise)
{
    // Chosen on S過去帳, so a temple using 法名帳 gets the otherwise text.
    return Terms::choose(terms.S過去帳, "過去帳", ifKakocho, otherwise);
}

// The households of the list screen's office filter in its print order.
void openHouseholdList(Table& households, OfficeFilter office, int listSortOrder)
{
    // The filter goes on before the index, so the index orders only the office filter's
    // households.
    households.setFilter(OfficeFilterText(office));
    households.setIndex(PrintSortTag(listSortOrder));
}

// The register list's detail band: the household card ended by a 2-point rule.
Band householdCardBand(RecordView& households, const Terms& terms)
{
    // The band is a fixed 50 high whatever the card measures; the 2-point rule goes 1.5 below the
    // card's actual bottom.
    Band band(50);
    const double bottom = addHouseholdCard(band, 2, households, terms);
    addRule(band, bottom + 1.5, twoPointRule);
    return band;
}

} // namespace

void RegisterReport::preview() const
{
    // document() here takes its default argument, the current date.
    Screens::open<ReportPreview>(document());
}

// ---- 檀信徒名簿 ----

TRepSetai1Form::TRepSetai1Form(const Terms& terms, OfficeFilter office, int listSortOrder)
    : RegisterReport(terms), office_(office), listSortOrder_(listSortOrder)
{
}

ReportDocument TRepSetai1Form::document(const QDate& printDate) const
{
    // The same title text goes in the page header and in finish().
    const QString title = registerListTitle(terms_, office_);
    BandReport report = a4Report(printDate, 19, titleHeader(title, {twoPointRule, thinRule}));
    Table households("DANSETAI.dbf");
    openHouseholdList(households, office_, listSortOrder_);
    for (households.first(); !households.eof(); households.next())
        report.addDetail(householdCardBand(households, terms_));
    return report.finish(title);
}

// ---- 戸主別名簿 ----

TRepSetai2Form::TRepSetai2Form(const Terms& terms, qint64 household) : RegisterReport(terms), household_(household) {}

ReportDocument TRepSetai2Form::document(const QDate& printDate) const
{
    const QString title = "戸  主  別  名  簿";
    // The page header here draws nothing; the title is printed once, in the title band instead.
    BandReport report = a4Report(printDate, 7, [](Band&) {});
    Table households("DANSETAI.dbf");
    openHousehold(households, household_);
    // The band is 66 high: the title at 2, the card from 14, then two 2-point rules 1.5 apart that
    // close the sheet with a double line.
    Band band(66);
    addTitle(band, 2, title);
    const double bottom = addHouseholdCard(band, 14, households, terms_);
    addRule(band, bottom + 1.5, twoPointRule);
    addRule(band, bottom + 3, twoPointRule);
    report.addTitle(band);
    return report.finish(title);
}

// ---- 名簿 (検索分) ----

TRepSetai3Form::TRepSetai3Form(const Terms& terms, const QString& resultFilter, const SearchConditions& conditions)
    : RegisterReport(terms), filter_(resultFilter), conditions_(conditions)
{
}

ReportDocument TRepSetai3Form::document(const QDate& printDate) const
{
    const QString title = firstWording(terms_) ? "檀 信 徒 名 簿 (検 索 分)" : "門 信 徒 名 簿 (検 索 分)";
    BandReport report = a4Report(printDate, 18, titleHeader(title, {rule}));

    // The conditions, framed by 2-point rules.
    const auto shown = [](const QString& value) { return value.isEmpty() ? QString("-----") : value; };
    // Any setting other than Yes or No keeps the dash placeholder, as empty text conditions do.
    QString contributions = "-----";
    if (conditions_.contributions == SearchConditions::Contributions::Yes)
        contributions = "有り";
    else if (conditions_.contributions == SearchConditions::Contributions::No)
        contributions = "無し";
    const double top = 2;
    // The conditions column starts 6.5 below the top and runs three lines, with 1.5 to spare
    // before the bottom rule; the band leaves 4 below that rule.
    const double bottom = top + 6.5 + 3 * linePitch + 1.5;
    Band box(bottom + 4);
    addText(box, 12, top + 1.5, "検索条件", boldBody);
    addColumn(box, top + 6.5, 14.8, 40.2,
              {{terms_.S檀信徒 + "区分", shown(conditions_.category)},
               {"地 域 名", shown(conditions_.district)},
               {"役　  名", shown(conditions_.office)}});
    addColumn(box, top + 6.5, standardColumns.rightLabel, standardColumns.rightValue,
              {{terms_.S入檀年月日, conditions_.joinedFrom + "～" + conditions_.joinedUntil}, {"負 担 金", contributions}});
    // The frame is closed with top and bottom rules plus vertical lines at ruleLeft and ruleRight,
    // all 2-point.
    for (double y : {top, bottom})
        addRule(box, y, twoPointRule);
    for (double x : {ruleLeft, ruleRight})
        box.addLine({x, top}, {x, bottom}, twoPointRule);
    report.addTitle(box);

    Table households("DANSETAI.dbf");
    // Case-insensitive matching is switched on before the result filter is applied.
    households.setFilterCaseInsensitive(true);
    households.setFilter(filter_);
    households.setIndex("ﾌﾘｶﾞﾅ");
    for (households.first(); !households.eof(); households.next())
        report.addDetail(householdCardBand(households, terms_));
    return report.finish(title);
}

// ---- 電話帳 ----

TRepDenwachoForm::TRepDenwachoForm(const Terms& terms, OfficeFilter office, int listSortOrder)
    : RegisterReport(terms), office_(office), listSortOrder_(listSortOrder)
{
}

ReportDocument TRepDenwachoForm::document(const QDate& printDate) const
{
    Table households("DANSETAI.dbf");
    openHouseholdList(households, office_, listSortOrder_);
    // Each entry gives the x position, the line within the household (0 to 2) and the field; 役名
    // alone sits at a literal x of 14.0.
    return telephoneBook(telephoneListTitle(terms_, office_), households,
                         {{phoneName, 0, "ﾌﾘｶﾞﾅ"}, {phonePostalCode, 0, "郵便番号"}, {phoneAddress, 0, "住所1"},
                          {phonePhone, 0, "ＴＥＬ"}, {phoneFax, 0, "ＦＡＸ"}, {phoneName, 1, "戸主氏名"},
                          {phoneAddress, 1, "住所2"}, {phonePhone, 1, "携帯電話"}, {14.0, 2, "役名"},
                          {phoneAddress, 2, "住所3"}},
                         printDate);
}

// ---- 戸主別過去帳 ----

TRepKako1Form::TRepKako1Form(const Terms& terms, qint64 household) : RegisterReport(terms), household_(household) {}

ReportDocument TRepKako1Form::document(const QDate& printDate) const
{
    const QString title = registerWord(terms_, "戸 主 別 過 去 帳", "戸 主 別 法 名 帳");
    BandReport report = a4Report(printDate, 15, titleHeader(title));
    report.addTitle(shortHouseholdCard(household_, terms_));
    // HouseholdMembersFilter keeps only members with 命日和暦 set, so living members do not print.
    addMemberCards(report, HouseholdMembersFilter(household_),
                   terms_, standardColumns);
    return report.finish(title);
}

// ---- 過去帳 (檀家別) ----

ReportDocument TRepKako2Form::document(const QDate& printDate) const
{
    const QString title = registerWord(terms_, "過  去  帳  (", "法  名  帳  (") + terms_.S檀家 + "別)";
    BandReport report = a4Report(printDate, 15, titleHeader(title));

    // Members indented under their household, each after a rule from 22.0 mm; read in one
    // pass and kept by household, so the households need not filter the members each.
    constexpr CardColumns indented {23.3, 42.3, 101.6, 120.7};
    // Member bands are built once and grouped by household number. Within a household they keep
    // the order of the 檀家番号 index, not date of death.
    QHash<qint64, QList<Band>> membersOf;
    Table members("KAKOCHO.dbf");
    members.setFilter(FilterText::notNull("命日和暦").text());
    members.setIndex("檀家番号");
    for (members.first(); !members.eof(); members.next()) {
        Band band(memberCardHeight + 3);
        // The thin rule starts at x 22.0, so it sits under the indented card rather than across
        // the full width.
        addRule(band, 0.5, thinRule, 22.0);
        addMemberCard(band, 2, members, terms_, indented);
        membersOf[members.field("檀家番号").asInteger()].append(band);
    }

    Table households("DANSETAI.dbf");
    households.setIndex("ﾌﾘｶﾞﾅ");
    for (households.first(); !households.eof(); households.next()) {
        // The height is three lines plus 5: the 2-point rule at 0.5, the columns from 2.5, and a
        // plain rule at 3 lines plus 4.
        Band band(3 * linePitch + 5);
        addRule(band, 0.5, twoPointRule);
        addColumn(band, 2.5, standardColumns.leftLabel, standardColumns.leftValue,
                  {{terms_.S檀家 + "番号", text(households, "檀家番号")},
                   {"戸主氏名", text(households, "戸主氏名")},
                   {"フリガナ", text(households, "ﾌﾘｶﾞﾅ")}},
                  boldBody);
        addColumn(band, 2.5, 93.1, 114.3,
                  {{"住　所 1", text(households, "住所1")},
                   {"住　所 2", text(households, "住所2")},
                   {"住　所 3", text(households, "住所3")}});
        addRule(band, 3 * linePitch + 4);
        report.addGroupHeader(band, false);
        // value() returns an empty list for a household without deceased members, so only its
        // header band prints.
        for (const Band& member : membersOf.value(households.field("檀家番号").asInteger()))
            report.addDetail(member);
    }
    return report.finish(title);
}

// ---- 過去帳 (命日順) ----

ReportDocument TRepKako3Form::document(const QDate& printDate) const
{
    const QString title = registerWord(terms_, "過  去  帳  (命日順)", "法  名  帳  (命日順)");
    BandReport report = a4Report(printDate, 18, titleHeader(title, {twoPointRule}));
    // These columns are this sheet's own, set narrower on the left than standardColumns.
    addMemberCards(report, FilterText::notNull("命日和暦").text(), terms_, {14.8, 33.8, 95.2, 116.3});
    return report.finish(title);
}

// ---- 戸主別法要記録 ----

TRepHouyou1Form::TRepHouyou1Form(const Terms& terms, qint64 household) : RegisterReport(terms), household_(household) {}

ReportDocument TRepHouyou1Form::document(const QDate& printDate) const
{
    const QString title = "戸 主 別 法 要 記 録";
    BandReport report = a4Report(printDate, 15, titleHeader(title));
    report.addTitle(shortHouseholdCard(household_, terms_));

    // The query is opened first and then filtered to the household; 檀家番号 comes from the member
    // side of the join.
    Query services(MemorialServicesSql);
    services.open();
    services.setFilter(HouseholdRecordsFilter(household_));
    // Computed once, outside the loop, since the label is the same for every service.
    const QString name = Terms::choose(terms_.S戒名, "戒名", "戒　　名", "法　　名");
    for (services.first(); !services.eof(); services.next()) {
        // Seven lines on the left set the height; the plain rule goes at 7 lines plus 2 and the
        // band ends 1 lower.
        Band band(7 * linePitch + 3);
        addCard(band, 1.5, standardColumns,
                {{name, text(services, "戒名")},
                 {"俗　　名", text(services, "俗名")},
                 {"法 要 名", text(services, "法要名")},
                 {"備　　考", text(services, "備考")},
                 {"法話記録", text(services, "法話記録1行")},
                 {{}, text(services, "法話記録2行")},
                 {{}, text(services, "法話記録3行")}},
                {{"法 要 日", text(services, "法要日和暦")},
                 {"時　　刻", text(services, "時刻")},
                 {"担 当 者", text(services, "担当者")}});
        addRule(band, 7 * linePitch + 2);
        report.addDetail(band);
    }
    return report.finish(title);
}

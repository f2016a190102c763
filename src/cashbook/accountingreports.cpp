/*
 * Builds the cash book's printed reports as band reports on A4: the journal by date, the journal
 * by account with or without balances, the totals by account, the income and expenditure statement
 * and the budget sheet. Each document() method reads SHIWAKE.DBF or the current period's chart of
 * accounts, adds title, group, detail and summary bands in reading order, and calls finish once at
 * the end. The two reports by account share journalByAccount, which needs its rows sorted by own
 * account so that each account's rows come together. The statement and the budget sheet share
 * SumStatement for their totals and Sheet for their layout, whose rules depend on heading, row and
 * rule being called in order.
 */
#include "accountingreports.h"

#include "accounts.h"
#include "datagrid.h"
#include "filtertext.h"
#include "listpage.h"
#include "periods.h"
#include "query.h"
#include "session.h"
#include "table.h"

#include <QMap>
#include <functional>
#include <optional>

using namespace ListPage;

namespace {

const ReportFont small {"ＭＳ ゴシック", 9};
const QString NoData = "該当するデータがありません。";

// A column of a report: its left and right edge in millimetres from the printable area's left.
struct Span {
    double left;
    double right;
};

// Each text fills its column's width and one linePitch of height from y, and align places it
// within that box; empty text adds no item at all, so a blank field leaves nothing on the band.
void put(Band& band, const Span& at, double y, const QString& text, const ReportFont& font = body,
         Align align = Align::Left)
{
    if (!text.isEmpty())
        band.addText({at.left, y, at.right - at.left, linePitch}, text, font, align);
}

// An amount right-aligned in its column: "#,##0" prints 0, "#,###" leaves it blank.
void putAmount(Band& band, const Span& at, double y, qint64 amount, const char* format = "#,##0",
               const ReportFont& font = body)
{
    put(band, at, y, DatasetModel::formatNumber(double(amount), format), font, Align::Right);
}

// The two budget lines, 1001 and 1002, lie outside every account kind's range, so AccountKindOf
// gives none for them and they can only be picked out by number.
bool isBudgetLine(qint64 number) { return number == LoansReceivedAccount || number == BroughtForwardAccount; }

QString dayText(const QDate& day) { return day.toString("yyyy/MM/dd"); }

// "自：" and "至：" with the days, at y.
void putDays(Band& band, double y, const ReportDays& days)
{
    addText(band, ruleLeft, y, "自：");
    addText(band, ruleLeft + 8, y, dayText(days.from));
    addText(band, ruleLeft + 38, y, "至：");
    addText(band, ruleLeft + 46, y, dayText(days.to));
}

// Reads any numeric field as an integer; used alike for account numbers and amounts.
qint64 amount(RecordView& rows, const QString& field) { return rows.field(field).asInteger(); }

// The current period's chart of accounts as the statements name it.
QString accountsTable() { return Query::quotedName(CurrentAccountsPath()); }

// The journal joined with nothing or with the chart, ordered by own account and day, narrowed
// to the days.
void openJournal(Query& query, const QStringList& lines, const ReportDays& days)
{
    // The lines are joined with newlines into one statement. The days are applied as a filter
    // after open, so the SQL never mentions dates and both reports by account narrow their rows
    // with the same filter as the report by date.
    query.setSql(lines.join('\n'));
    query.open();
    query.setFilter(JournalDaysFilter(days));
}

// The journal by account: one group per own account, each on its own pages, under a heading
// of the account that every page repeats.
struct AccountGroup {
    qint64 number = 0;
    QString name;
    qint64 opening = 0;
    qint64 closing = 0;   // the account's stored 残高
    qint64 in = 0;
    qint64 out = 0;
    int count = 0;
};

// Columns of the reports by account, portrait.
constexpr Span dateColumn {ruleLeft, 29};
constexpr Span counterNumber {30, 38};
constexpr Span counterName {40, 88};
constexpr Span inColumn {90, 118};
constexpr Span outColumn {120, 148};
constexpr Span balanceColumn {150, ruleRight};
constexpr Span remarkColumn {90, ruleRight};
constexpr double byAccountPitch = 4.3;

// The report by account over the rows of query (in own-account order): withBalances adds the
// opening balance, the running balance and the stored closing balance of each account.
ReportDocument journalByAccount(const QString& title, Query& rows, const ReportDays& days, bool withBalances,
                                const QDate& printDate)
{
    // Filled by the loop below with the group that is current when each detail or footer is added,
    // keyed by report.pages() − 1, so a page that starts in the middle of an account still finds
    // that account; a page index with no entry yields a default group, number 0 and no name.
    QMap<int, AccountGroup> groupOfPage;   // page index → the account it shows
    const bool empty = rows.isEmpty();
    BandReport report = a4Report(printDate, 34, BandReport::PageBand([&](Band& band, const PageContext& page) {
        addTitle(band, 5, title);
        putDays(band, 15, days);
        // With no rows the heading stops after the no-data line and leaves out the account and
        // column heads.
        if (empty) {
            addText(band, ruleLeft, 22, NoData);
            return;
        }
        // page.pageNumber − 1 matches the key report.pages() − 1 that was stored while this page
        // was the last one.
        const AccountGroup group = groupOfPage.value(page.pageNumber - 1);
        addText(band, ruleLeft, 21, QString::number(group.number) + "  " + group.name, boldBody);
        if (withBalances) {
            addText(band, inColumn.left, 21, "期首残");
            putAmount(band, balanceColumn, 21, group.opening);
        }
        addText(band, dateColumn.left, 27, "日　付");
        addText(band, counterNumber.left, 27, "相手科目");
        put(band, inColumn, 27, "入　金", body, Align::Center);
        put(band, outColumn, 27, "出　金", body, Align::Center);
        if (withBalances)
            put(band, balanceColumn, 27, "残　高", body, Align::Center);
        addRule(band, 32.5);
    }));

    AccountGroup group;
    qint64 running = 0;
    // Ends the current account. Its footer prints the summed receipts and payments and, with
    // balances, the stored closing balance rather than the running one, then the entry count; the
    // group is recorded again for the page the footer landed on, so that page's heading shows it.
    const auto closeGroup = [&] {
        Band footer(2 * byAccountPitch + 4);
        addRule(footer, 0.6, thinRule);
        addText(footer, counterName.left, 1.5, "合　計");
        putAmount(footer, inColumn, 1.5, group.in);
        putAmount(footer, outColumn, 1.5, group.out);
        if (withBalances)
            putAmount(footer, balanceColumn, 1.5, group.closing);
        put(footer, remarkColumn, 1.5 + byAccountPitch, "（データ数：" + QString::number(group.count) + "件）", body,
            Align::Right);
        report.addGroupFooter(footer);
        groupOfPage[report.pages() - 1] = group;
    };
    // Rows arrive sorted by own account and then by day, so each account's rows are consecutive
    // and a change of 自科目番号 closes one group and opens the next.
    for (rows.first(); !rows.eof(); rows.next()) {
        const qint64 number = amount(rows, "自科目番号");
        // group.count is 0 only before the first row, since every row adds one, so the first row
        // always opens a group even when its account number is 0 like the default group's.
        if (group.count == 0 || number != group.number) {
            if (group.count > 0)
                closeGroup();
            // The brace assignment also resets opening, closing, the sums and the count to 0
            // before the balances are read.
            group = {number, rows.field("自科目名").asString()};
            if (withBalances) {
                group.opening = amount(rows, "期首残高");
                group.closing = amount(rows, "残高");
            }
            // Without balances the opening stays 0 and running is kept but never printed. Example:
            // an opening of 10,000, then a receipt of 5,000 and a payment of 3,000 print running
            // balances of 15,000 and 12,000.
            running = group.opening;
            report.addGroupHeader(Band(0), true);
        }
        const qint64 in = amount(rows, "入金"), out = amount(rows, "出金");
        group.in += in;
        group.out += out;
        ++group.count;
        running += in - out;
        Band detail(2 * byAccountPitch + 1.4);
        put(detail, dateColumn, 0.6, dayText(rows.field("出納日").asDate()));
        put(detail, counterNumber, 0.6, rows.field("相手科目番号").asString(), body, Align::Right);
        put(detail, counterName, 0.6, rows.field("相手科目名").asString());
        // "#,###" leaves the unused side of each entry blank instead of printing 0.
        putAmount(detail, inColumn, 0.6, in, "#,###");
        putAmount(detail, outColumn, 0.6, out, "#,###");
        if (withBalances)
            putAmount(detail, balanceColumn, 0.6, running, "#,###");
        // The entry's second line: the counterparty under the counter account's name and the
        // remark under the amounts, both in the small font.
        put(detail, counterName, 0.6 + byAccountPitch, rows.field("相手先").asString(), small);
        put(detail, remarkColumn, 0.6 + byAccountPitch, rows.field("摘要").asString(), small);
        report.addDetail(detail);
        groupOfPage[report.pages() - 1] = group;
    }
    // Closes the last account; with no rows no group was ever opened and no footer is added.
    if (group.count > 0)
        closeGroup();
    return report.finish(title);
}

} // namespace

QString JournalDaysFilter(const ReportDays& days)
{
    return FilterText::allOf({FilterText::atLeast("出納日", days.from), FilterText::atMost("出納日", days.to)});
}

// Walks the whole chart and leaves its cursor at the end. Income accounts count their 出金合計 as
// actual, expenditure accounts their 入金合計, loans their 出金合計 and cash accounts their opening
// balance; the budget lines add only their 予算額 to the income budget.
StatementSums SumStatement(RecordView& accounts)
{
    StatementSums sums;
    for (accounts.first(); !accounts.eof(); accounts.next()) {
        const qint64 number = amount(accounts, "科目番号");
        const qint64 budget = amount(accounts, "予算額");
        if (isBudgetLine(number))
            sums.incomeBudget += budget;
        const std::optional<AccountKind> kind = AccountKindOf(number);
        // Numbers of no kind, such as 0, 100, 200, 300, negatives and 1000 up including the budget
        // lines, add nothing further.
        if (!kind)
            continue;
        switch (*kind) {
        case AccountKind::Cash: sums.broughtForward += amount(accounts, "期首残高"); break;
        case AccountKind::Loan: sums.loans += amount(accounts, "出金合計"); break;
        case AccountKind::Income:
            sums.incomeBudget += budget;
            sums.incomeActual += amount(accounts, "出金合計");
            break;
        case AccountKind::Expenditure:
            sums.expenditureBudget += budget;
            sums.expenditureActual += amount(accounts, "入金合計");
            break;
        }
    }
    // Example: income accounts with 500,000, loans of 100,000 and opening cash of 50,000 give an
    // actual income of 650,000.
    sums.incomeActual += sums.loans + sums.broughtForward;
    return sums;
}

// ---- 現預金出納帳 (日付順) ----

namespace {

// Columns of the cash book by date, landscape.
constexpr double wideRight = 262;
constexpr Span entryNumber {ruleLeft, 24};
constexpr Span entryDay {27, 47};
constexpr Span ownNumber {49, 56};
constexpr Span ownName {58, 92};
constexpr Span otherNumber {94, 101};
constexpr Span otherName {103, 137};
constexpr Span party {139, 173};
constexpr Span wideIn {175, 199};
constexpr Span wideOut {201, 225};
constexpr Span remark {228, wideRight};

} // namespace

ReportDocument TRepSuito1Form::document(const QDate& printDate) const
{
    const QString title = "現預金出納帳 (日付順)";
    // Copied so that the page band lambda holds the days and title by value rather than reaching
    // back into this object.
    const ReportDays days = days_;
    BandReport report = a4Report(
        printDate, 29,
        [days, title](Band& band) {
            addTitle(band, 5, title, wideRight);
            putDays(band, 15, days);
            const std::pair<Span, const char*> heads[] {{entryNumber, "仕訳番号"}, {entryDay, "出納日"},
                                                        {ownNumber, "自科目"},     {otherNumber, "相手科目"},
                                                        {remark, "摘  要"}};
            for (const auto& [at, head] : heads)
                addText(band, at.left, 21, head);
            put(band, wideIn, 21, "入 金", body, Align::Center);
            put(band, wideOut, 21, "出 金", body, Align::Center);
            addRule(band, 26.5, rule, ruleLeft, wideRight);
        },
        Paper::landscape(Paper::A4Mm));
    Table rows("SHIWAKE.DBF");
    // The index on 出納日 puts the entries in date order, and the filter then keeps only the report's
    // days.
    rows.setIndex("出納日");
    rows.setFilter(JournalDaysFilter(days));
    qint64 in = 0, out = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        // Each entry is one 5.2 mm line in the small font with a thin rule under it across the
        // landscape width.
        Band detail(5.2);
        const qint64 entryIn = amount(rows, "入金"), entryOut = amount(rows, "出金");
        in += entryIn;
        out += entryOut;
        put(detail, entryNumber, 0.4, rows.field("仕訳番号").asString(), small, Align::Right);
        put(detail, entryDay, 0.4, dayText(rows.field("出納日").asDate()), small);
        put(detail, ownNumber, 0.4, rows.field("自科目番号").asString(), small, Align::Right);
        put(detail, ownName, 0.4, rows.field("自科目名").asString(), small);
        put(detail, otherNumber, 0.4, rows.field("相手科目番号").asString(), small, Align::Right);
        put(detail, otherName, 0.4, rows.field("相手科目名").asString(), small);
        put(detail, party, 0.4, rows.field("相手先").asString(), small);
        putAmount(detail, wideIn, 0.4, entryIn, "#,###", small);
        putAmount(detail, wideOut, 0.4, entryOut, "#,###", small);
        put(detail, remark, 0.4, rows.field("摘要").asString(), small);
        addRule(detail, 4.9, thinRule, ruleLeft, wideRight);
        report.addDetail(detail);
    }
    // The totals line runs from the party column to 出金 with a rule under the amounts; with no
    // entries both totals print 0.
    Band total(7);
    put(total, party, 1.5, "合　計", body, Align::Center);
    putAmount(total, wideIn, 1.5, in);
    putAmount(total, wideOut, 1.5, out);
    addRule(total, 6.5, rule, party.left, wideOut.right);
    report.addSummary(total);
    return report.finish(title);
}

// ---- the reports by account ----

ReportDocument TRepSuito2Form::document(const QDate& printDate) const
{
    // No join with the chart, so entries print even when their own account has no chart record,
    // and no balances are read.
    Query rows;
    openJournal(rows,
                {R"(SELECT F."自科目番号", F."自科目名", F."出納日",F."相手科目番号", F."相手科目名", F."相手先", F."入金",F."出金", F."摘要")",
                 R"(FROM "Shiwake.dbf" F)", R"(ORDER BY F."自科目番号",F."出納日")"},
                days_);
    return journalByAccount("現預金出納帳(科目別)", rows, days_, false, printDate);
}

ReportDocument TRepShiwake1Form::document(const QDate& printDate) const
{
    Query rows;
    // The WHERE joins each entry to its own account's chart record, which supplies the opening and
    // stored closing balances; entries whose own account is not in the chart are left out.
    openJournal(rows,
                {R"(SELECT F."自科目番号", F."自科目名", F."出納日",F."相手科目番号", F."相手科目名", F."相手先", F."入金",F."出金", F."摘要", D."期首残高"  , D."入金合計" ,D."出金合計", D."残高")",
                 R"(FROM "Shiwake.dbf" F, )" + accountsTable() + " D",
                 R"(WHERE (F."自科目番号" = D."科目番号"))", R"(ORDER BY F."自科目番号",F."出納日")"},
                days_);
    return journalByAccount("科 目 別 仕 訳 帳", rows, days_, true, printDate);
}

// ---- 科目別集計表 ----

namespace {

constexpr Span accountNumber {ruleLeft, 17};
constexpr Span accountName {20, 60};
constexpr Span totalsColumns[] {{62, 90}, {92, 120}, {122, 150}, {152, ruleRight}};
const char* const totalsFields[] {"期首残高", "入金合計", "出金合計", "残高"};

} // namespace

ReportDocument TRepShukei1Form::document(const QDate& printDate) const
{
    const QString title = "科 目 別 集 計 表";
    const ReportDays days = days_;
    BandReport report = a4Report(printDate, 29, [days, title](Band& band) {
        addTitle(band, 5, title);
        putDays(band, 15, days);
        addText(band, ruleLeft, 21, "科  目");
        const char* heads[] {"期首残", "借　方", "貸　方", "残　高"};
        for (int i = 0; i < 4; ++i)
            put(band, totalsColumns[i], 21, heads[i], body, Align::Center);
        addRule(band, 26.5);
    });
    Query rows(QStringList {R"(SELECT D."科目番号", D."科目名",D."期首残高"  , D."入金合計" ,D."出金合計", D."残高")",
                            "FROM " + accountsTable() + " D", R"(WHERE (D."科目番号" <= 999))",
                            R"(ORDER BY D."科目番号")"}
                   .join('\n'));
    rows.open();

    // The kinds print in this order. Each pass rereads every row and keeps those of its kind, so
    // an account appears once under its kind and a number of no kind never appears.
    const std::pair<AccountKind, const char*> kinds[] {{AccountKind::Cash, "口座(資産)の部"},
                                                       {AccountKind::Loan, "負債の部"},
                                                       {AccountKind::Income, "収入の部"},
                                                       {AccountKind::Expenditure, "支出の部"}};
    qint64 cashIn = 0, cashOut = 0;
    for (const auto& [kind, heading] : kinds) {
        // Column sums, reset for each kind; indexes 1 and 2 hold 入金合計 and 出金合計, printed under the
        // heads 借方 and 貸方.
        qint64 sums[4] {};
        bool any = false;
        for (rows.first(); !rows.eof(); rows.next()) {
            if (AccountKindOf(amount(rows, "科目番号")) != kind)
                continue;
            // The heading is added at the first matching row, so a kind with no accounts gets
            // neither heading nor footer and its sums are dropped.
            if (!any) {
                Band head(7);
                addText(head, ruleLeft, 1.5, heading, boldBody);
                report.addGroupHeader(head, false);
                any = true;
            }
            Band detail(5);
            put(detail, accountNumber, 0.3, rows.field("科目番号").asString(), body, Align::Right);
            put(detail, accountName, 0.3, rows.field("科目名").asString());
            for (int i = 0; i < 4; ++i) {
                sums[i] += amount(rows, totalsFields[i]);
                putAmount(detail, totalsColumns[i], 0.3, amount(rows, totalsFields[i]));
            }
            report.addDetail(detail);
        }
        if (!any)
            continue;
        // Only the cash accounts' receipts and payments feed the summary; without cash accounts
        // both stay 0.
        if (kind == AccountKind::Cash) {
            cashIn = sums[1];
            cashOut = sums[2];
        }
        Band footer(8);
        addRule(footer, 0.6, thinRule, accountName.left);
        put(footer, accountName, 1.5, "合　計", body, Align::Center);
        for (int i = 0; i < 4; ++i)
            putAmount(footer, totalsColumns[i], 1.5, sums[i]);
        report.addGroupFooter(footer);
    }
    Band summary(14);
    addRule(summary, 1, rule);
    addText(summary, accountName.left, 3, "当年度収支差額", boldBody);
    // Example: cash accounts with 入金合計 of 800,000 and 出金合計 of 650,000 print 150,000, and their
    // opening balances play no part.
    putAmount(summary, totalsColumns[3], 3, cashIn - cashOut);
    addText(summary, accountName.left, 3 + linePitch, "(前年度繰越金は含まない)");
    report.addSummary(summary);
    return report.finish(title);
}

// ---- 収支計算書 and 予算書 ----

namespace {

// The statement and the budget sheet: title, days, summary box, then the income accounts, the
// budget lines and the expenditure accounts in the chart's stored order, each row with its rule.
struct SheetColumns {
    Span name;
    QList<std::pair<Span, QString>> amounts;   // columns and heads after the name
    Span remark;
};

constexpr double sheetPitch = 6;

const SheetColumns& statementColumns()
{
    // Function-local statics, so the reference that Sheet keeps in columns_ stays valid for as
    // long as the program runs.
    static const SheetColumns columns {
        {ruleLeft, 62},
        {{{64, 92}, "予 算 額"}, {{94, 122}, "決 算 額"}, {{124, 150}, " 差　 異"}},
        {152, ruleRight}};
    return columns;
}

const SheetColumns& budgetColumns()
{
    static const SheetColumns columns {{ruleLeft, 90}, {{{92, 130}, "予 算 額"}}, {132, ruleRight}};
    return columns;
}

class Sheet {
public:
    // The page band is empty: the title block goes in as the report's title band, and each heading
    // band carries its own column heads.
    Sheet(const SheetColumns& columns, const QDate& printDate)
        : columns_(columns), report_(a4Report(printDate, 6, [](Band&) {}))
    {
    }

    // The title block: title, days where given, the three totals in a box.
    void title(const QString& title, const std::optional<ReportDays>& days, const QList<std::pair<QString, qint64>>& box)
    {
        Band band(34);
        addTitle(band, 1, title);
        if (days)
            putDays(band, 12, *days);
        // The box starts at 104 mm and is 6 mm per line plus 1 high, so three lines give 19 mm,
        // with the first label 1.2 mm below its top.
        const QRectF frame(104, 11, ruleRight - 104, box.size() * sheetPitch + 1);
        band.addRect(frame, ListPage::rule);
        double y = frame.top() + 1.2;
        for (const auto& [label, value] : box) {
            addText(band, frame.left() + 3, y, label);
            // Each value is right-aligned between 30 mm into the box and 3 mm short of its right
            // edge.
            putAmount(band, {frame.left() + 30, frame.right() - 3}, y, value);
            y += sheetPitch;
        }
        report_.addTitle(band);
    }

    // A part's heading with the column heads.
    void heading(const QString& text)
    {
        Band band(14);
        addText(band, ruleLeft, 1, text, boldBody);
        put(band, columns_.name, 7.5, "科　目", body, Align::Center);
        for (const auto& [at, head] : columns_.amounts)
            put(band, at, 7.5, head, body, Align::Center);
        put(band, columns_.remark, 7.5, "備　　考", body, Align::Center);
        addRule(band, 6.5);
        addRule(band, 13);
        report_.addGroupHeader(band, false);
        // The heading already draws a rule at 13 mm, so the first row after it draws none.
        firstRow_ = true;
    }

    // A row, separated from the row above by a rule drawn with separator.
    void row(const QString& name, const QList<qint64>& amounts, const Pen& separator = thinRule)
    {
        // The amounts go into the columns in order, and each index must exist in columns_.amounts:
        // the statement passes three amounts and the budget sheet one.
        Band band(sheetPitch);
        // Left out for the first row after a heading or rule(), where a full rule already sits
        // above the row.
        if (!firstRow_)
            addRule(band, 0, separator);
        firstRow_ = false;
        put(band, columns_.name, 0.9, name);
        for (int i = 0; i < amounts.size(); ++i)
            putAmount(band, columns_.amounts[i].first, 0.9, amounts[i]);
        report_.addDetail(band);
    }

    // The rule that opens the next run of rows of a part.
    void rule()
    {
        Band band(0.5);
        addRule(band, 0, ListPage::rule);
        report_.addDetail(band);
        firstRow_ = true;
    }

    // Added with addSummary; the two rules 0.6 mm apart under the amounts make a double line below
    // the totals.
    void total(const QList<qint64>& amounts)
    {
        Band band(sheetPitch + 6);
        addRule(band, 0, ListPage::rule);
        put(band, columns_.name, 0.9, "合　計", boldBody, Align::Center);
        for (int i = 0; i < amounts.size(); ++i)
            putAmount(band, columns_.amounts[i].first, 0.9, amounts[i]);
        addRule(band, sheetPitch, ListPage::rule);
        addRule(band, sheetPitch + 0.6, ListPage::rule);
        report_.addSummary(band);
    }

    ReportDocument finish(const QString& title) { return report_.finish(title); }

private:
    // Refers to one of the static column sets that statementColumns or budgetColumns return.
    const SheetColumns& columns_;
    BandReport report_;
    // True after construction, heading and rule(); each row clears it.
    bool firstRow_ = true;
};

// The rows of the chart of one kind, in stored order.
void eachAccount(Table& accounts, const std::function<bool(qint64)>& chosen, const std::function<void()>& row)
{
    // Rewinds the table and calls row with the cursor on each record whose 科目番号 chosen accepts, so
    // row reads that record's fields directly.
    for (accounts.first(); !accounts.eof(); accounts.next())
        if (chosen(amount(accounts, "科目番号")))
            row();
}

bool ofKind(qint64 number, AccountKind kind) { return AccountKindOf(number) == kind; }

} // namespace

ReportDocument TRepKeisansho1Form::document(const QDate& printDate) const
{
    Table accounts(CurrentAccountsFile());
    // SumStatement leaves the cursor at the end; each eachAccount below starts again from the
    // first record.
    const StatementSums sums = SumStatement(accounts);
    const QString title = session().CurrentPeriodName + "  収支計算書";
    Sheet sheet(statementColumns(), printDate);
    sheet.title(title, days_,
                {{"収入金額", sums.incomeActual}, {"支出金額", sums.expenditureActual}, {"差引残高", sums.balance()}});

    sheet.heading("収入の部");
    // The difference is actual minus budget, so income above budget is positive. Example: a budget
    // of 100,000 and an actual of 120,000 give 20,000.
    const auto withActual = [&](qint64 actual) {
        const qint64 budget = amount(accounts, "予算額");
        sheet.row(accounts.field("科目名").asString(), {budget, actual, actual - budget});
    };
    eachAccount(accounts, [](qint64 n) { return ofKind(n, AccountKind::Income); },
                [&] { withActual(amount(accounts, "出金合計")); });
    sheet.rule();
    // The budget lines take their actuals from the sums: 1001 shows the loans' payment total and
    // 1002 the cash accounts' opening balances, each against its own 予算額.
    eachAccount(accounts, isBudgetLine, [&] {
        withActual(amount(accounts, "科目番号") == LoansReceivedAccount ? sums.loans : sums.broughtForward);
    });
    // These totals include the budget lines, matching the rows above.
    sheet.total({sums.incomeBudget, sums.incomeActual, sums.incomeDifference()});

    sheet.heading("支出の部");
    eachAccount(accounts, [](qint64 n) { return ofKind(n, AccountKind::Expenditure); },
                [&] { withActual(amount(accounts, "入金合計")); });
    sheet.total({sums.expenditureBudget, sums.expenditureActual, sums.expenditureDifference()});
    return sheet.finish(title);
}

ReportDocument TRepYosan1Form::document(const QDate& printDate) const
{
    Table accounts(CurrentAccountsFile());
    const StatementSums sums = SumStatement(accounts);
    const QString title = session().CurrentPeriodName + "  予算書";
    Sheet sheet(budgetColumns(), printDate);
    // No days line; the box shows budgets only, and its balance is the income budget minus the
    // expenditure budget.
    sheet.title(title, std::nullopt,
                {{"収入金額", sums.incomeBudget}, {"支出金額", sums.expenditureBudget}, {"差引残高", sums.budgetBalance()}});
    const auto budgetRow = [&](const Pen& separator) {
        sheet.row(accounts.field("科目名").asString(), {amount(accounts, "予算額")}, separator);
    };
    sheet.heading("収入の部");
    eachAccount(accounts, [](qint64 n) { return ofKind(n, AccountKind::Income); }, [&] { budgetRow(thinRule); });
    sheet.rule();
    eachAccount(accounts, isBudgetLine, [&] { budgetRow(thinRule); });
    sheet.total({sums.incomeBudget});

    sheet.heading("支出の部");
    eachAccount(accounts, [](qint64 n) { return ofKind(n, AccountKind::Expenditure); },
                [&] { budgetRow(Pen {0.1, Qt::DotLine}); });
    sheet.total({sums.expenditureBudget});
    return sheet.finish(title);
}

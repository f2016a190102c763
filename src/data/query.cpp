/*
 * Runs a read-only SELECT over DBF tables in memory. tokenize splits the text, and Statement
 * parses it into sources, selected columns, WHERE conditions and ORDER BY keys, opening each named
 * table as it goes. Query::open filters each table's live records by the conditions on constants,
 * then hash-joins the tables one at a time on their equalities. It lays out the result columns
 * with unique names and copies the raw field bytes of every joined tuple into one buffer.
 * RecordView then browses that buffer, sorted by the ORDER BY keys.
 */
#include "query.h"
#include "cp932.h"
#include "dberror.h"
#include "dbffile.h"
#include "fieldcodec.h"
#include "tablepath.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

// Quoted is a double-quoted name, Text a single-quoted constant, and Symbol an operator or
// punctuation mark. End closes every token list, so the parser finds an End token where the input
// runs out.
struct Token {
    enum Type { Word, Quoted, Text, Number, Symbol, End } type;
    QString text;
};

// Scans left to right. Inside quotes, a doubled quote stands for one, so 'it''s' yields Text it's.
// A number is a run of digits and dots, with a leading minus only when a digit follows. Other
// characters run up to a space or punctuation and become a Word.
std::vector<Token> tokenize(const QString& sql)
{
    std::vector<Token> out;
    int i = 0;
    const int n = int(sql.size());
    while (i < n) {
        QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == '"' || c == '\'') {
            QString text;
            ++i;
            while (i < n) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        text += c;
                        i += 2;
                        continue;
                    }
                    break;
                }
                text += sql[i++];
            }
            // The loop only reaches the end without a break when the closing quote never came.
            if (i >= n)
                throw DbError(QString("SQL の引用符が閉じていません: %1").arg(sql));
            ++i;
            out.push_back({c == '"' ? Token::Quoted : Token::Text, text});
        } else if (c.isDigit() || (c == '-' && i + 1 < n && sql[i + 1].isDigit())) {
            int s = i++;
            while (i < n && (sql[i].isDigit() || sql[i] == '.'))
                ++i;
            out.push_back({Token::Number, sql.mid(s, i - s)});
        } else if (c == '<' || c == '>') {
            QString op(c);
            ++i;
            // <=, >= and <> are read as one operator; >< is not combined and yields two symbols.
            if (i < n && (sql[i] == '=' || (c == '<' && sql[i] == '>')))
                op += sql[i++];
            out.push_back({Token::Symbol, op});
        } else if (QString("(),.=*").contains(c)) {
            out.push_back({Token::Symbol, QString(c)});
            ++i;
        } else {
            int s = i;
            // Stopping at punctuation splits A."f" into Word A, Symbol . and Quoted f.
            while (i < n && !sql[i].isSpace() && !QString("(),.=<>\"'*").contains(sql[i]))
                ++i;
            out.push_back({Token::Word, sql.mid(s, i - s)});
        }
    }
    // peek relies on this sentinel, so every parse path ends on End instead of running off the
    // vector.
    out.push_back({Token::End, {}});
    return out;
}

// Indices into Statement::sources and into that table's layout fields; -1 means unset.
struct ColumnRef {
    int table = -1;
    int field = -1;
};

// Either left op constant, or left = right for a join. constant holds a double for a Number token
// and a string for a Text token.
struct Condition {
    ColumnRef left;
    QString op;
    ColumnRef right;        // a join when right.table >= 0
    QVariant constant;
    QByteArray text;        // a text constant as stored text compares with it
};

// alias is the name used to qualify columns; it falls back to the file name as written in FROM.
struct Source {
    QString alias;
    std::shared_ptr<DbfFile> file;
};

// Parsing happens in the constructor, and it opens every table named in FROM. Any syntax error or
// unknown field throws DbError quoting the statement.
class Statement {
public:
    // The initializer list tokenizes the text before parse reads tokens_ and pos_.
    explicit Statement(const QString& sql) : sql_(sql), tokens_(tokenize(sql)) { parse(); }

    std::vector<Source> sources;
    std::vector<ColumnRef> select;
    std::vector<Condition> where;
    std::vector<std::pair<ColumnRef, bool>> orderBy;

private:
    [[noreturn]] void fail(const QString& what = {}) const
    {
        throw DbError(QString("SQL を解釈できません%1: %2").arg(what.isEmpty() ? QString() : "（" + what + "）", sql_));
    }
    const Token& peek() const { return tokens_[pos_]; }
    Token take() { return tokens_[pos_++]; }
    // Keywords match a Word in any letter case. A Quoted token is never a keyword, so "WHERE" in
    // quotes can name a field or table.
    bool isWord(const char* w) const { return peek().type == Token::Word && peek().text.compare(w, Qt::CaseInsensitive) == 0; }
    void expectWord(const char* w)
    {
        if (!isWord(w))
            fail(QString("%1 がありません").arg(w));
        ++pos_;
    }
    bool isSymbol(const char* s) const { return peek().type == Token::Symbol && peek().text == s; }

    // The clauses must come in the order SELECT, FROM, optional WHERE, optional ORDER BY, and
    // nothing may follow them.
    void parse()
    {
        expectWord("SELECT");
        // The select list refers to aliases defined later: keep its tokens for now.
        std::vector<std::pair<QString, QString>> selected;
        bool star = false;
        for (;;) {
            if (isSymbol("*")) {
                ++pos_;
                star = true;
            } else {
                // Names are held as text and resolved only after FROM, since they may use aliases
                // defined there.
                selected.push_back(qualifiedName());
            }
            if (!isSymbol(","))
                break;
            ++pos_;
        }
        expectWord("FROM");
        for (;;) {
            Token file = take();
            if (file.type != Token::Quoted && file.type != Token::Word)
                fail("テーブル名");
            QString alias;
            // The next plain Word is an alias unless it starts the next clause. A quoted token is
            // never taken as an alias, so FROM "a" "b" fails at the trailing "b".
            if (peek().type == Token::Word && !isWord("WHERE") && !isWord("ORDER"))
                alias = take().text;
            sources.push_back({alias.isEmpty() ? file.text : alias, DbfFile::open(TablePath::resolve(file.text))});
            if (!isSymbol(","))
                break;
            ++pos_;
        }
        // A star expands to every field of every table in FROM order, ahead of any named fields.
        // So SELECT A."x", * still lists all fields first and A.x after them.
        if (star)
            for (int t = 0; t < int(sources.size()); ++t)
                for (int f = 0; f < sources[size_t(t)].file->layout().fields.size(); ++f)
                    select.push_back({t, f});
        for (const auto& [alias, field] : selected)
            select.push_back(resolve(alias, field));
        if (isWord("WHERE")) {
            ++pos_;
            conjunction();
        }
        if (isWord("ORDER")) {
            ++pos_;
            expectWord("BY");
            for (;;) {
                auto [alias, field] = qualifiedName();
                bool desc = false;
                if (isWord("ASC")) {
                    ++pos_;
                } else if (isWord("DESC")) {
                    ++pos_;
                    desc = true;
                }
                orderBy.push_back({resolve(alias, field), desc});
                if (!isSymbol(","))
                    break;
                ++pos_;
            }
        }
        // Leftover tokens, such as an unknown clause or a trailing comma, make the whole statement
        // fail.
        if (peek().type != Token::End)
            fail(QString("「%1」").arg(peek().text));
    }

    // Returns the pair (alias, field), with an empty alias when the name is unqualified.
    std::pair<QString, QString> qualifiedName()
    {
        Token first = take();
        if (first.type != Token::Quoted && first.type != Token::Word)
            fail("フィールド名");
        if (isSymbol(".")) {
            ++pos_;
            Token second = take();
            if (second.type != Token::Quoted && second.type != Token::Word)
                fail("フィールド名");
            return {first.text, second.text};
        }
        return {{}, first.text};
    }

    // An unqualified field goes to the first table in FROM order that has it. A qualified one only
    // looks at the first table whose alias matches in any letter case, and fails if that table
    // lacks the field.
    ColumnRef resolve(const QString& alias, const QString& field) const
    {
        for (int t = 0; t < int(sources.size()); ++t) {
            if (!alias.isEmpty() && sources[size_t(t)].alias.compare(alias, Qt::CaseInsensitive) != 0)
                continue;
            int f = sources[size_t(t)].file->layout().indexOf(field);
            if (f >= 0)
                return {t, f};
            if (!alias.isEmpty())
                break;
        }
        throw DbError(QString("フィールド「%1%2」が見つかりません: %3").arg(alias.isEmpty() ? QString() : alias + ".", field, sql_));
    }

    // A series of comparisons joined by AND, with any parentheses.
    void conjunction()
    {
        for (;;) {
            term();
            if (!isWord("AND"))
                return;
            ++pos_;
        }
    }

    // A term is either a parenthesised conjunction or one comparison. Parentheses only group,
    // because the parser has no OR.
    void term()
    {
        if (isSymbol("(")) {
            ++pos_;
            // Each parenthesis recurses: a hostile statement must not exhaust the stack.
            if (++depth_ > 100)
                fail("括弧が深すぎます");
            conjunction();
            --depth_;
            if (!isSymbol(")"))
                fail("括弧");
            ++pos_;
            return;
        }
        Condition c;
        auto [alias, field] = qualifiedName();
        c.left = resolve(alias, field);
        Token op = take();
        if (op.type != Token::Symbol || !QStringList {"=", "<>", "<", ">", "<=", ">="}.contains(op.text))
            fail("比較演算子");
        c.op = op.text;
        // The right side is a number, a text constant, or a column. A column makes the condition a
        // join, and a join may only use =.
        if (peek().type == Token::Number) {
            c.constant = take().text.toDouble();
        } else if (peek().type == Token::Text) {
            c.constant = take().text;
        } else {
            auto [a2, f2] = qualifiedName();
            c.right = resolve(a2, f2);
            if (c.op != "=")
                fail("結合は = のみです");
        }
        // The search key is computed for every constant condition. constantHolds ignores it for
        // numeric fields and uses it for all other field types.
        if (c.right.table < 0)
            c.text = Cp932::searchKey(c.constant.toString());
        where.push_back(c);
    }

    QString sql_;
    std::vector<Token> tokens_;
    size_t pos_ = 0;
    int depth_ = 0;
};

// Appends a field's value as a join key: text without trailing blanks, numbers and dates by
// value. False for an empty value, which joins nothing.
bool appendJoinKey(const FieldDef& f, const char* record, std::string& key)
{
    // Keys of several links are concatenated into one string, so a tuple matches only when all its
    // linked columns agree.
    const char* p = record + f.offset;
    switch (f.type) {
    case 'N': case 'F': {
        double v;
        if (!FieldCodec::readNumber(p, f.length, v))
            return false;
        v += 0.0; // -0 joins 0
        // The double's raw bytes form the key, so equal numbers written differently in the file,
        // such as 5 and 5.00, give the same key.
        key.append(reinterpret_cast<const char*>(&v), sizeof v);
        return true;
    }
    case 'D': {
        int d = FieldCodec::readDateKey(p);
        key.append(reinterpret_cast<const char*>(&d), sizeof d);
        // A date key of 0 marks an empty date. The bytes are still appended, but false makes the
        // caller drop the row.
        return d != 0;
    }
    default: {
        int n = f.length;
        // Trailing spaces and NUL bytes are ignored, so "AB  " joins "AB".
        while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
            --n;
        const size_t at = key.size();
        key.append(p, size_t(n));
        // The copied bytes are canonicalized in place, the same way constantHolds treats stored
        // text.
        Cp932::canonicalize(key.data() + at, n);
        // The 0x01 separator keeps multi-column keys apart: "ab"+"c" becomes ab\1c\1, while
        // "a"+"bc" becomes a\1bc\1.
        key.push_back('\x01');
        return n > 0;
    }
    }
}

// The field and the constant are compared into c = -1, 0 or 1, and the operator is then applied to
// c. Numeric fields compare as doubles. Every other type compares its trimmed, canonicalized
// stored bytes with condition.text byte by byte. An unreadable or empty number fails every
// operator, including <>.
bool constantHolds(const FieldDef& f, const char* record, const Condition& condition)
{
    int c;
    const char* p = record + f.offset;
    const QString& op = condition.op;
    if (f.type == 'N' || f.type == 'F') {
        double v;
        if (!FieldCodec::readNumber(p, f.length, v))
            return false;
        double k = condition.constant.toDouble();
        c = v < k ? -1 : (v > k ? 1 : 0);
    } else {
        QByteArray stored = FieldCodec::trimmedBytes(p, f.length);
        Cp932::canonicalize(stored);
        const QByteArray& k = condition.text;
        // QByteArray ordering is bytewise, and an empty value sorts before any non-empty one.
        c = stored < k ? -1 : (stored > k ? 1 : 0);
    }
    if (op == "=") return c == 0;
    if (op == "<>") return c != 0;
    if (op == "<") return c < 0;
    if (op == ">") return c > 0;
    if (op == "<=") return c <= 0;
    // term accepts only six operators, so the remaining case is >=.
    return c >= 0;
}

using Tuple = std::vector<int>;   // one record number per table of the statement

// Records of each table that are live and meet the conditions on constants.
std::vector<std::vector<int>> candidateRows(const Statement& st)
{
    // Record numbers here run from 1 to recordCount. Join conditions and conditions on other
    // tables are skipped, so each table is filtered only by its own constants.
    std::vector<std::vector<int>> candidates(st.sources.size());
    for (size_t t = 0; t < st.sources.size(); ++t) {
        const DbfFile& file = *st.sources[t].file;
        for (int r = 1; r <= file.recordCount(); ++r) {
            if (file.isDeleted(r))
                continue;
            const bool ok = std::all_of(st.where.begin(), st.where.end(), [&](const Condition& c) {
                return c.right.table >= 0 || c.left.table != int(t)
                    || constantHolds(file.layout().fields[c.left.field], file.record(r), c);
            });
            if (ok)
                candidates[t].push_back(r);
        }
    }
    return candidates;
}

// The next table to join: the first unjoined one that an equality links to the joined ones,
// with those links (its column, the joined column); else the first unjoined one, unlinked.
int nextTable(const Statement& st, const std::vector<bool>& joined, std::vector<std::pair<ColumnRef, ColumnRef>>& links)
{
    const int tables = int(st.sources.size());
    for (int t = 0; t < tables; ++t) {
        if (joined[size_t(t)])
            continue;
        for (const Condition& c : st.where) {
            if (c.right.table < 0)
                continue;
            if (c.left.table == t && joined[size_t(c.right.table)])
                links.push_back({c.left, c.right});
            else if (c.right.table == t && joined[size_t(c.left.table)])
                links.push_back({c.right, c.left});
        }
        if (!links.empty())
            return t;
    }
    return int(std::find(joined.begin(), joined.end(), false) - joined.begin());
}

// Joins the tables one by one on their equalities (hash join), in FROM order where possible;
// tables without a join condition give every combination.
std::vector<Tuple> joinRows(const Statement& st, const std::vector<std::vector<int>>& candidates)
{
    const int tables = int(st.sources.size());
    std::vector<Tuple> tuples;
    // The first table seeds the tuples, with every other slot 0 until its table is joined.
    for (int r : candidates[0])
        tuples.push_back(Tuple(size_t(tables), 0)), tuples.back()[0] = r;
    std::vector<bool> joined(size_t(tables), false);
    joined[0] = true;
    for (int step = 1; step < tables; ++step) {
        std::vector<std::pair<ColumnRef, ColumnRef>> links;
        const int next = nextTable(st, joined, links);
        // columnOf maps a link to the column and record number to read. The key fails as soon as
        // one linked value is empty, so such a row is neither indexed nor probed.
        auto keyOf = [&](auto columnOf, std::string& key) {
            key.clear();
            for (const auto& link : links) {
                auto [col, rec] = columnOf(link);
                const DbfFile& f = *st.sources[size_t(col.table)].file;
                if (!appendJoinKey(f.layout().fields[col.field], f.record(rec), key))
                    return false;
            }
            return true;
        };
        // With no links every key is the empty string, so all candidates share one bucket and each
        // tuple pairs with every one of them.
        std::unordered_map<std::string, std::vector<int>> index;
        std::string key;
        // The index is built from the table being added, keyed on its side of each link.
        for (int r : candidates[size_t(next)]) {
            if (keyOf([&](const auto& link) { return std::pair {link.first, r}; }, key))
                index[key].push_back(r);
        }
        std::vector<Tuple> result;
        for (const Tuple& tuple : tuples) {
            // Each existing tuple is probed with the record already chosen for the joined side of
            // each link.
            if (!keyOf([&](const auto& link) { return std::pair {link.second, tuple[size_t(link.second.table)]}; }, key))
                continue;
            auto it = index.find(key);
            if (it == index.end())
                continue;
            // A tuple with several matches is repeated once per match. Tuples without a match
            // disappear, so the result holds only rows that have partners.
            for (int r : it->second) {
                result.push_back(tuple);
                result.back()[size_t(next)] = r;
            }
        }
        tuples = std::move(result);
        joined[size_t(next)] = true;
    }
    return tuples;
}

// The result's columns: the selected fields, then order keys that were not selected.
struct ResultShape {
    std::vector<ColumnRef> columns;
    RecordLayout layout;
    std::vector<RecordView::SortKey> order;
};

// Order keys point into the column list. A key that is not selected is appended as an extra column
// so it can be sorted on.
ResultShape resultShape(const Statement& st)
{
    ResultShape shape;
    shape.columns = st.select;
    for (const auto& [column, desc] : st.orderBy) {
        const ColumnRef& ref = column;   // a lambda may not capture a structured binding
        auto it = std::find_if(shape.columns.begin(), shape.columns.end(),
                               [&](const ColumnRef& c) { return c.table == ref.table && c.field == ref.field; });
        if (it == shape.columns.end()) {
            shape.columns.push_back(ref);
            it = shape.columns.end() - 1;
        }
        shape.order.push_back({int(it - shape.columns.begin()), desc});
    }
    QVector<FieldDef> defs;
    for (const ColumnRef& c : shape.columns) {
        FieldDef f = st.sources[size_t(c.table)].file->layout().fields[c.field];
        QString name = f.name;
        // Duplicate names get a numbered suffix: two NAME columns become NAME and NAME_1, and a
        // third becomes NAME_2. Each new name is checked against all the names already taken.
        for (int n = 1; std::any_of(defs.begin(), defs.end(), [&](const FieldDef& d) { return d.name == name; }); ++n)
            name = QString("%1_%2").arg(f.name).arg(n);
        f.name = name;
        defs.append(f);
    }
    shape.layout = RecordLayout(defs);
    return shape;
}

// The joined records' selected field bytes, one result record after another.
QByteArray resultRows(const Statement& st, const ResultShape& shape, const std::vector<Tuple>& tuples)
{
    // The size is computed in 64 bits. Any byte of a result record that no field covers stays a
    // space.
    QByteArray rows(qint64(tuples.size()) * shape.layout.recordLength, ' ');
    char* out = rows.data();
    for (const Tuple& tuple : tuples) {
        for (size_t i = 0; i < shape.columns.size(); ++i) {
            const ColumnRef& c = shape.columns[i];
            const DbfFile& f = *st.sources[size_t(c.table)].file;
            const FieldDef& src = f.layout().fields[c.field];
            // Field bytes are copied unchanged from the source record into the result layout's
            // offset, so values keep their stored form.
            std::memcpy(out + shape.layout.fields[qsizetype(i)].offset, f.record(tuple[size_t(c.table)]) + src.offset,
                        size_t(src.length));
        }
        out += shape.layout.recordLength;
    }
    return rows;
}

} // namespace

Query::Query(const QString& sql) : sql_(sql) {}
Query::~Query() = default;

QString Query::quotedName(const QString& name)
{
    return '"' + QString(name).replace('"', "\"\"") + '"';
}

// Closing first means rows from the old statement never stay paired with the new text.
void Query::setSql(const QString& sql)
{
    close();
    sql_ = sql;
}

void Query::close()
{
    // An empty layout and zero rows leave the view empty, positioned at its start.
    active_ = false;
    rows_.clear();
    count_ = 0;
    setLayout(RecordLayout());
    rebuildView();
}

// row is a 0-based index into the result buffer, which rowCount bounds.
const char* Query::rowData(int row) const { return rows_.constData() + qint64(row) * layout().recordLength; }
int Query::rowCount() const { return count_; }

// Everything that can throw runs before any member changes. A bad statement therefore leaves the
// previous result open and intact.
void Query::open()
{
    Statement st(sql_);
    const std::vector<Tuple> tuples = joinRows(st, candidateRows(st));
    ResultShape shape = resultShape(st);
    rows_ = resultRows(st, shape, tuples);
    count_ = int(tuples.size());
    setLayout(shape.layout);
    setOrder(std::move(shape.order));
    active_ = true;
    // -1 asks rebuildView not to keep a row, so a fresh result starts at its first record.
    rebuildView(-1);
}

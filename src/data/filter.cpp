/*
 * Parses a filter text such as "NAME = 'AB*' and not (QTY > 5)" into a tree of Filter::Node, then
 * tests raw records against that tree. Lexer splits the text into tokens, and Parser descends
 * through or, and, not and brackets down to field comparisons. Each field name is resolved against
 * the layout, and each literal is converted once to the field's stored form, so matches() only
 * compares bytes, numbers or date keys. Any malformed text throws DbError quoting the filter.
 */
#include "filter.h"
#include "cp932.h"
#include "dberror.h"
#include "fieldcodec.h"

#include <QDate>
#include <cstring>
#include <vector>

// Doubles single quotes and asterisks, so O'K* becomes 'O''K**'. The lexer and literal() turn this
// back into the plain value O'K*, with no prefix match.
QString quotedStr(const QString& value)
{
    QString s = value;
    s.replace('\'', "''").replace('*', "**");
    return '\'' + s + '\'';
}

// Inserts a single '*' before the closing quote, so "AB" gives 'AB*', which matches every value
// starting with AB.
QString prefixPattern(const QString& prefix)
{
    QString quoted = quotedStr(prefix);
    return quoted.insert(quoted.size() - 1, '*');
}

namespace {

enum class Op { Eq, Ne, Lt, Gt, Le, Ge };
enum class Kind { And, Or, Not, Condition };
enum class Literal { Text, Number, Logical, Null };

// Only == and < are used, so one template serves doubles, date keys, bools and byte arrays.
template <typename T>
bool compare(Op op, const T& a, const T& b)
{
    switch (op) {
    case Op::Eq: return a == b;
    case Op::Ne: return !(a == b);
    case Op::Lt: return a < b;
    case Op::Gt: return b < a;
    case Op::Le: return !(b < a);
    case Op::Ge: return !(a < b);
    }
    return false;
}

struct Token {
    enum Type { Name, Quoted, Number, LParen, RParen, Operator, End } type;
    QString text;
};

class Lexer {
public:
    explicit Lexer(const QString& s) : s_(s) {}
    Token next()
    {
        while (i_ < s_.size() && s_[i_].isSpace())
            ++i_;
        if (i_ >= s_.size())
            return {Token::End, {}};
        QChar c = s_[i_];
        if (c == '(') { ++i_; return {Token::LParen, "("}; }
        if (c == ')') { ++i_; return {Token::RParen, ")"}; }
        if (c == '=' ) { ++i_; return {Token::Operator, "="}; }
        // '<' and '>' can take a following '=', and '<' can also take '>', giving <=, >= and <>.
        if (c == '<' || c == '>') {
            QString op(c);
            ++i_;
            if (i_ < s_.size() && (s_[i_] == '=' || (c == '<' && s_[i_] == '>')))
                op += s_[i_++];
            return {Token::Operator, op};
        }
        // A string closes only on the quote character that opened it, and a doubled quote inside
        // stands for one, so 'it''s' gives it's. Reaching the end of the text first throws
        // DbError.
        if (c == '\'' || c == '"') {
            QChar quote = c;
            QString text;
            ++i_;
            for (;;) {
                if (i_ >= s_.size())
                    throw DbError(QString("フィルタの引用符が閉じていません: %1").arg(s_));
                if (s_[i_] == quote) {
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == quote) {
                        text += quote;
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    break;
                }
                text += s_[i_++];
            }
            return {Token::Quoted, text};
        }
        // An unquoted word runs up to a space, bracket, operator or quote. It is a Number token
        // when it converts to a double, so 12, -3.5 and 1e5 are numbers, while Null and TRUE are
        // names.
        int start = i_;
        while (i_ < s_.size() && !s_[i_].isSpace() && !QString("()=<>'\"").contains(s_[i_]))
            ++i_;
        QString word = s_.mid(start, i_ - start);
        bool isNumber = false;
        word.toDouble(&isNumber);
        return {isNumber ? Token::Number : Token::Name, word};
    }

private:
    // The string is held by reference, so it must outlive the lexer. Filter's constructor keeps
    // its text alive until parse() returns.
    const QString& s_;
    int i_ = 0;
};

} // namespace

struct Filter::Node {
    Kind kind = Kind::Condition;
    std::unique_ptr<Node> left, right;
    // condition
    FieldDef field;
    Op op = Op::Eq;
    Literal literal = Literal::Null;
    QByteArray text;      // text literal in CP932, or a bare number's text
    bool prefix = false;  // text ending in *
    double number = 0;
    int dateKey = 0;
    bool logical = false;
    bool caseInsensitive = false;

    bool eval(const char* record) const
    {
        switch (kind) {
        // And and Or short-circuit, so the right side is never evaluated once the left side
        // decides.
        case Kind::And: return left->eval(record) && right->eval(record);
        case Kind::Or: return left->eval(record) || right->eval(record);
        case Kind::Not: return !left->eval(record);
        case Kind::Condition: return condition(record);
        }
        return false;
    }

    bool condition(const char* record) const
    {
        const char* p = record + field.offset;
        // An empty test works only with = and <>. "X = Null" is true for a blank field, an invalid
        // date or a logical letter outside TtYyFfNn, and "X < Null" is false for every record.
        if (literal == Literal::Null) {
            bool empty = field.type == 'L' ? FieldCodec::readLogical(*p) < 0
                       : field.type == 'D' ? FieldCodec::readDateKey(p) == 0
                                           : FieldCodec::isBlank(p, field.length);
            return op == Op::Eq ? empty : op == Op::Ne ? !empty : false;
        }
        switch (field.type) {
        case 'N': case 'F': {
            double v;
            // A blank number field fails every comparison, <> included.
            if (!FieldCodec::readNumber(p, field.length, v))
                return false;
            return compare(op, v, number);
        }
        case 'D': {
            int key = FieldCodec::readDateKey(p);
            return key != 0 && compare(op, key, dateKey);
        }
        case 'L': {
            bool v = FieldCodec::readLogical(*p) == 1; // blank reads as False, as in dBASE
            return compare(op, v, logical);
        }
        default: {
            // Trailing padding is trimmed. A stack copy is canonicalized, and folded if asked,
            // only when needed, so the field ends up in the same form as the literal built in
            // literal().
            int n = field.length;
            while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
                --n;
            char folded[256];
            if (caseInsensitive || !Cp932::isCanonical(p, n)) {
                std::memcpy(folded, p, size_t(n));
                Cp932::canonicalize(folded, n);
                if (caseInsensitive)
                    Cp932::foldCase(folded, n);
                p = folded;
            }
            // The prefix applies only to = and <>, so "ABC" matches 'AB*'. With any other
            // operator, the literal's bytes are compared whole.
            if (prefix && (op == Op::Eq || op == Op::Ne)) {
                bool starts = n >= text.size() && std::memcmp(p, text.constData(), size_t(text.size())) == 0;
                return op == Op::Eq ? starts : !starts;
            }
            return compare(op, QByteArray::fromRawData(p, n), text);
        }
        }
    }
};

namespace {

class Parser {
public:
    Parser(const QString& text, const RecordLayout& layout, bool ci) : lex_(text), layout_(layout), ci_(ci), text_(text)
    {
        tok_ = lex_.next();
    }

    std::unique_ptr<Filter::Node> parse()
    {
        auto node = orExpr();
        if (tok_.type != Token::End)
            fail();
        return node;
    }

private:
    [[noreturn]] void fail() const { throw DbError(QString("フィルタの書き方が正しくありません: %1").arg(text_)); }
    void advance() { tok_ = lex_.next(); }
    bool keyword(const char* word) const { return tok_.type == Token::Name && tok_.text.compare(word, Qt::CaseInsensitive) == 0; }

    std::unique_ptr<Filter::Node> join(Kind kind, std::unique_ptr<Filter::Node> l, std::unique_ptr<Filter::Node> r)
    {
        auto n = std::make_unique<Filter::Node>();
        n->kind = kind;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    // Or binds loosest and both loops group from the left, so "a=1 or b=2 and c=3" means a=1 or
    // (b=2 and c=3).
    std::unique_ptr<Filter::Node> orExpr()
    {
        auto node = andExpr();
        while (keyword("or")) {
            advance();
            node = join(Kind::Or, std::move(node), andExpr());
        }
        return node;
    }

    std::unique_ptr<Filter::Node> andExpr()
    {
        auto node = unary();
        while (keyword("and")) {
            advance();
            node = join(Kind::And, std::move(node), unary());
        }
        return node;
    }

    std::unique_ptr<Filter::Node> unary()
    {
        if (keyword("not")) {
            advance();
            // Each not and each opening bracket holds one depth level while its subtree is parsed.
            // The destructor releases the level even when parsing throws.
            Nesting nested(*this);
            return join(Kind::Not, unary(), nullptr);
        }
        if (tok_.type == Token::LParen) {
            advance();
            Nesting nested(*this);
            auto node = orExpr();
            if (tok_.type != Token::RParen)
                fail();
            advance();
            return node;
        }
        return condition();
    }

    // Parsing and evaluating recurse once per level, so a hostile text could exhaust the stack.
    static constexpr int maxDepth = 100;
    static constexpr int maxConditions = 2000;
    struct Nesting {
        explicit Nesting(Parser& p) : parser(p)
        {
            if (++parser.depth_ > maxDepth)
                throw DbError(QString("フィルタの括弧が深すぎます（%1 段まで）: %2").arg(maxDepth).arg(parser.text_.left(200)));
        }
        ~Nesting() { --parser.depth_; }
        Parser& parser;
    };

    std::unique_ptr<Filter::Node> condition()
    {
        if (tok_.type != Token::Name)
            fail();
        if (++conditions_ > maxConditions)
            throw DbError(QString("フィルタの条件が多すぎます（%1 個まで）: %2").arg(maxConditions).arg(text_.left(200)));
        // Field names match regardless of ASCII case. Only a Name token can start a condition, so
        // a quoted field name fails.
        int index = layout_.indexOf(tok_.text);
        if (index < 0)
            throw DbError(QString("フィールド「%1」が見つかりません（フィルタ: %2）").arg(tok_.text, text_));
        auto n = std::make_unique<Filter::Node>();
        n->field = layout_.fields[index];
        n->caseInsensitive = ci_;
        advance();
        if (tok_.type != Token::Operator)
            fail();
        static const QHash<QString, Op> ops = {{"=", Op::Eq}, {"<>", Op::Ne}, {"<", Op::Lt},
                                              {">", Op::Gt}, {"<=", Op::Le}, {">=", Op::Ge}};
        n->op = ops.value(tok_.text);
        advance();
        literal(*n);
        advance();
        return n;
    }

    void literal(Filter::Node& n)
    {
        const char type = n.field.type;
        const bool numeric = type == 'N' || type == 'F' || type == 'I' || type == '+' || type == 'O';
        // Null is recognised only as a bare word; a quoted 'Null' is an ordinary value.
        if (tok_.type == Token::Name && tok_.text.compare("Null", Qt::CaseInsensitive) == 0) {
            n.literal = Literal::Null;
            return;
        }
        if (tok_.type == Token::Name && (tok_.text.compare("True", Qt::CaseInsensitive) == 0
                                         || tok_.text.compare("False", Qt::CaseInsensitive) == 0)) {
            if (type != 'L')
                throw DbError(QString("フィールド「%1」は論理型ではありません（フィルタ: %2）").arg(n.field.name, text_));
            n.literal = Literal::Logical;
            n.logical = tok_.text.compare("True", Qt::CaseInsensitive) == 0;
            return;
        }
        if (tok_.type != Token::Quoted && tok_.type != Token::Number)
            fail();
        if (numeric) {
            bool ok = false;
            n.number = tok_.text.trimmed().toDouble(&ok);
            if (!ok)
                throw DbError(QString("'%1' は数値ではありません（フィルタ: %2）").arg(tok_.text, text_));
            n.literal = Literal::Number;
            // The retype applies only to the node's own copy of the field, so condition() reads
            // these fields' bytes as digits.
            if (type != 'N' && type != 'F')
                n.field.type = 'N'; // binary numbers are not filtered by the screens
            return;
        }
        if (type == 'D') {
            // Leading zeros may be omitted, so '2024/1/5' gives key 20240105. Keys of this form
            // compare as integers in date order.
            QDate d = QDate::fromString(tok_.text.trimmed(), "yyyy/M/d");
            if (!d.isValid())
                throw DbError(QString("'%1' は日付ではありません（フィルタ: %2）").arg(tok_.text, text_));
            n.literal = Literal::Number;
            n.dateKey = d.year() * 10000 + d.month() * 100 + d.day();
            return;
        }
        if (type == 'L') {
            n.literal = Literal::Logical;
            n.logical = tok_.text.compare("True", Qt::CaseInsensitive) == 0 || tok_.text.compare("T", Qt::CaseInsensitive) == 0;
            return;
        }
        QString value;
        const QString& raw = tok_.text;
        // ** stands for one asterisk, and a single asterisk at the end of a quoted token asks for
        // a prefix match. A trailing asterisk in a bare word stays part of the value.
        for (int i = 0; i < raw.size(); ++i) {
            if (raw[i] == '*' && i + 1 < raw.size() && raw[i + 1] == '*') {
                value += '*';
                ++i;
            } else if (raw[i] == '*' && i + 1 == raw.size() && tok_.type == Token::Quoted) {
                n.prefix = true;
            } else {
                value += raw[i];
            }
        }
        n.text = Cp932::searchKey(value);
        // Stored text is compared trimmed, so trailing blanks are dropped from the literal too. A
        // prefix keeps them, so 'A *' requires a blank after A.
        if (!n.prefix)
            while (n.text.endsWith(' '))
                n.text.chop(1);
        if (ci_)
            Cp932::foldCase(n.text);
        n.literal = Literal::Text;
    }

    Lexer lex_;
    const RecordLayout& layout_;
    bool ci_;
    QString text_;
    Token tok_;
    int depth_ = 0;
    int conditions_ = 0;
};

} // namespace

// The tree is built here, so a newly constructed Filter has a tree for matches() to walk; invalid
// text throws DbError instead.
Filter::Filter(const QString& text, const RecordLayout& layout, bool caseInsensitive)
    : root_(Parser(text, layout, caseInsensitive).parse())
{
}
Filter::~Filter() = default;
Filter::Filter(Filter&&) noexcept = default;
Filter& Filter::operator=(Filter&&) noexcept = default;

bool Filter::matches(const char* record) const { return root_->eval(record); }

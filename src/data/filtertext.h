#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <concepts>

// Filter texts built from typed parts, so that no screen writes filter syntax by hand and every
// value goes in through quotedStr. The texts come out as the screens have always written them:
//   allOf({equals("檀家番号", 12), notNull("命日和暦")})   ((檀家番号=12) and (命日和暦<>Null))
namespace FilterText {

// A value as a filter writes it: a number bare, a text quoted, a date quoted as yyyy/mm/dd.
class Value {
public:
    template <std::integral Number>
        requires(!std::same_as<Number, bool>)
    Value(Number number) : literal_(QString::number(qint64(number)))
    {
    }
    Value(const QString& text);
    Value(const char* text);
    Value(const QDate& date);

    enum class Letters { Capitalised, Lower };
    // True or False; the look-up has always written its true in lower case.
    static Value logical(bool value, Letters letters = Letters::Capitalised);

    const QString& literal() const { return literal_; }

private:
    Value() = default;
    QString literal_;
};

// One comparison, field, operator and value, without parentheses; made only by the functions below.
class Condition {
public:
    const QString& text() const { return text_; }           // 檀家番号=12
    QString bracketed() const { return '(' + text_ + ')'; } // (檀家番号=12)

private:
    friend Condition compare(const QString& field, const char* op, const QString& literal);
    Condition(const QString& field, const char* op, const QString& literal) : text_(field + op + literal) {}
    QString text_;
};

Condition equals(const QString& field, const Value& value);
Condition notEquals(const QString& field, const Value& value);
Condition atLeast(const QString& field, const Value& value);   // >=
Condition atMost(const QString& field, const Value& value);    // <=
Condition below(const QString& field, const Value& value);     // <
Condition above(const QString& field, const Value& value);     // >
Condition isNull(const QString& field);                        // empty
Condition notNull(const QString& field);
Condition prefix(const QString& field, const QString& initial);     // begins with initial
Condition notPrefix(const QString& field, const QString& initial);  // does not begin with it

// The conditions, each in parentheses, joined with "and" (or "or") inside one more pair:
// ((a) and (b)); one condition alone gives ((a)). blanks: how many blanks follow the
// connective, for the few texts that have always had none or two.
QString allOf(const QList<Condition>& conditions, int blanks = 1);
QString anyOf(const QList<Condition>& conditions, int blanks = 1);
// Filters made above, any of which may hold: (f or g).
QString eitherOf(const QStringList& filters);

} // namespace FilterText

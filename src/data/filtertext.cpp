/*
 * Builds filter texts in the syntax Filter parses. Value turns a number, text, date or truth value
 * into its literal, each comparison function joins field, operator and literal into a Condition,
 * and allOf, anyOf and eitherOf bracket and join the texts. Text and dates always pass through
 * quotedStr, so their own quotes and stars cannot change the filter.
 */
#include "filtertext.h"

#include "filter.h"

#include <QStringList>

namespace FilterText {

// Text reaches the filter only through quotedStr: O'Neil becomes 'O''Neil', and a trailing * is
// doubled so it never turns into a begins-with pattern.
Value::Value(const QString& text) : literal_(quotedStr(text)) {}
Value::Value(const char* text) : Value(QString::fromUtf8(text)) {}
// A date goes in as its yyyy/MM/dd text and is then quoted like any text, the form the filter
// reads as a date.
Value::Value(const QDate& date) : Value(date.toString("yyyy/MM/dd")) {}

Value Value::logical(bool value, Letters letters)
{
    Value v;
    // Skips quoting, since True and False must stay bare words for the filter to read them as
    // truth values.
    v.literal_ = value ? "True" : "False";
    if (letters == Letters::Lower)
        v.literal_ = v.literal_.toLower();
    return v;
}

// Condition's constructor is private and this is its only friend, so every condition passes
// through here; the parts are joined without blanks, so equals("A", 12) gives A=12.
Condition compare(const QString& field, const char* op, const QString& literal) { return {field, op, literal}; }

Condition equals(const QString& field, const Value& value) { return compare(field, "=", value.literal()); }
Condition notEquals(const QString& field, const Value& value) { return compare(field, "<>", value.literal()); }
Condition atLeast(const QString& field, const Value& value) { return compare(field, ">=", value.literal()); }
Condition atMost(const QString& field, const Value& value) { return compare(field, "<=", value.literal()); }
Condition below(const QString& field, const Value& value) { return compare(field, "<", value.literal()); }
Condition above(const QString& field, const Value& value) { return compare(field, ">", value.literal()); }
// Null stays bare because the filter reads it as the empty value; quoted, it would be compared as
// the text Null.
Condition isNull(const QString& field) { return compare(field, "=", "Null"); }
Condition notNull(const QString& field) { return compare(field, "<>", "Null"); }
// prefixPattern returns a quoted value with a lone trailing *, which the filter reads as "begins
// with".
Condition prefix(const QString& field, const QString& initial) { return compare(field, "=", prefixPattern(initial)); }
Condition notPrefix(const QString& field, const QString& initial) { return compare(field, "<>", prefixPattern(initial)); }

namespace {
QString joined(const QList<Condition>& conditions, const char* connective, int blanks)
{
    QStringList texts;
    for (const Condition& c : conditions)
        texts << c.text();
    // Texts a and b joined with blanks 1 give ((a) and (b)), with blanks 0 give ((a) and(b)); an
    // empty list gives (()).
    return "((" + texts.join(") " + QString::fromUtf8(connective) + QString(blanks, ' ') + "(") + "))";
}
} // namespace

QString allOf(const QList<Condition>& conditions, int blanks) { return joined(conditions, "and", blanks); }
QString anyOf(const QList<Condition>& conditions, int blanks) { return joined(conditions, "or", blanks); }

// The filters are not bracketed again: f and g give (f or g), and an empty list gives ().
QString eitherOf(const QStringList& filters) { return '(' + filters.join(" or ") + ')'; }

} // namespace FilterText

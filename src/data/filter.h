#pragma once
#include "fielddef.h"

#include <QString>
#include <memory>

// A filter text of the screens, parsed once against a record layout and evaluated on the
// raw record bytes. Rules: bare field names, = <> < > <= >=, and/or/not with parentheses;
// 'text' in single quotes with '' for a quote and ** for a *, a lone trailing * meaning "begins with";
// bare numbers (compared as text against a text field); True/False; Null for the empty
// value; dates as 'yyyy/mm/dd', an empty date satisfying no comparison.
class Filter {
public:
    // Throws DbError on a syntax error or an unknown field.
    Filter(const QString& text, const RecordLayout& layout, bool caseInsensitive);
    ~Filter();
    Filter(Filter&&) noexcept;
    Filter& operator=(Filter&&) noexcept;

    bool matches(const char* record) const;

    struct Node;

private:
    std::unique_ptr<Node> root_;
};

// A text value as a filter literal: in single quotes, inner quotes doubled, and every * doubled
// so that a value ending in * is not read as "begins with". The only way screens put a value
// into a filter, so no value can change what the filter does.
QString quotedStr(const QString& value);

// The literal that matches every value beginning with prefix ('ｱ*' for ｱ).
QString prefixPattern(const QString& prefix);

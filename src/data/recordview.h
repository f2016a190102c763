#pragma once
#include "fielddef.h"
#include "filter.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QVariant>
#include <optional>
#include <vector>

class RecordView;

// One field of the current record, read and written by name or position.
class Field {
public:
    Field(RecordView* owner, int index) : ds_(owner), index_(index) {}

    inline const FieldDef& def() const;
    QVariant value() const;    // null QVariant when empty
    bool isNull() const;
    QString asString() const;  // numbers plain, dates yyyy/mm/dd, logicals True/False
    void appendText(QByteArray& utf8) const;   // the same text in UTF-8, appended without a copy
    // The same text into a buffer that keeps its storage from record to record, for scans;
    // false when the field is empty.
    bool readText(QString& text) const;
    double asFloat() const;
    qint64 asInteger() const;
    QDate asDate() const;
    bool asBoolean() const;

    void setValue(const QVariant& v);  // only while the table is being edited or appended
    void setValue(const Field& source);   // the source's stored value, copied as it is stored where it can be
    void setAsString(const QString& s) { setValue(s); }
    void clear() { setValue(QVariant()); }
    QString error() const;             // why the last value set could not be stored; empty when it was
    void check() const;                // throws that error: UnencodableText for a character, else DbError

private:
    RecordView* ds_;
    int index_;
};

// A cursor over rows: navigation, record count, field access, filter and order.
// Tables and query results both are one.
class RecordView {
public:
    enum class State { Browse, Edit, Insert };
    struct SortKey {
        int field;
        bool descending;
        bool indexOrder = false;   // numbers and dates as the .mdx keys them: blank number 0, blank date last
    };

    virtual ~RecordView();

    // Shows again what the view stands for: a table re-reads its file, a query runs again.
    virtual void refresh() = 0;

    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    int recordCount() const { return int(view_.size()); }
    bool isEmpty() const { return view_.empty(); }
    int position() const { return pos_; }     // 0-based in the visible order
    void moveTo(int position);

    const RecordLayout& layout() const { return layout_; }
    int fieldCount() const { return int(layout_.fields.size()); }
    bool hasField(const QString& name) const { return layout_.indexOf(name) >= 0; }
    Field field(const QString& name);
    Field field(int index);

    // The stored value of a field in a visible row, without moving the cursor.
    QVariant valueAt(int position, int field) const;

    // Moves to the first visible row whose field equals value; false (and no move) when none.
    bool locate(const QString& fieldName, const QVariant& value);

    // The filter text restricts what navigation and record count see. Setting a non-empty
    // text switches filtering on, an empty text off. Throws DbError for a bad text.
    void setFilter(const QString& text);
    QString filter() const { return filterText_; }
    void setFiltered(bool on);
    bool filtered() const { return filtered_; }
    void setFilterCaseInsensitive(bool on);

    State state() const { return state_; }

protected:
    friend class Field;
    virtual const char* rowData(int row) const = 0;    // row: 0-based physical
    virtual int rowCount() const = 0;
    virtual bool rowDeleted(int row) const { Q_UNUSED(row); return false; }

    void setLayout(const RecordLayout& layout);
    void setOrder(std::vector<SortKey> keys) { order_ = std::move(keys); }
    void rebuildView(std::optional<int> keepRow = std::nullopt);
    // A row added at the physical end joins an unfiltered, unordered view without a rebuild,
    // so filling a table costs linear time; false when the view must be rebuilt instead.
    bool appendToView(int row);
    // A row changed in place keeps its place in a view that neither filters nor orders.
    bool viewIgnoresContent() const { return !filtered_ && order_.empty(); }
    // The current row leaves the view (deleted); the cursor stays at its position.
    void removeCurrentFromView();
    int currentRow() const { return view_.empty() ? -1 : view_[size_t(pos_)]; }
    inline const char* currentRecord() const;
    void requireRecord() const;

    State state_ = State::Browse;
    struct Refused {
        QString why;
        QVariant value;
    };
    QByteArray buffer_;                   // the record being edited or appended
    QHash<int, Refused> bufferErrors_;    // field index → the value that could not be stored, and why
    // Stores the refused values again (a 外字 may have been registered since); throws for the
    // first that still cannot be stored.
    void storeRefused();
    [[noreturn]] void throwRefused(int field) const;

private:
    void compileFilter();
    void sortView();

    RecordLayout layout_;
    std::vector<int> view_;
    int pos_ = 0;
    bool eof_ = true;
    bool bof_ = true;
    std::vector<SortKey> order_;
    QString filterText_;
    bool filtered_ = false;
    bool caseInsensitive_ = false;
    std::optional<Filter> compiled_;
};

// Inline: a scan reads every field of every record through these.
const FieldDef& Field::def() const { return ds_->layout_.fields[index_]; }

const char* RecordView::currentRecord() const
{
    if (state_ != State::Browse)
        return buffer_.constData();
    if (view_.empty())
        requireRecord();   // throws
    return rowData(currentRow());
}

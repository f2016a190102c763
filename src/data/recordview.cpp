/*
 * Implements Field, a handle on one column of the current record, and RecordView's navigation,
 * filtering and sorting over rows that a subclass supplies through rowData and rowCount. view_
 * lists the visible row numbers in display order, and pos_ indexes into it. rebuildView recomputes
 * view_ from deleted flags, the compiled filter and the sort keys, then returns to the previous
 * row if it is still visible. Field writes go to the edit buffer, and each value the codec refuses
 * is kept per field in bufferErrors_ for storeRefused to retry and throwRefused to report.
 */
#include "recordview.h"
#include "cp932.h"
#include "dberror.h"
#include "fieldcodec.h"
#include "mdxkeys.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// ---- Field ----

QVariant Field::value() const { return FieldCodec::read(def(), ds_->currentRecord()); }
// A character field counts as null when its bytes are blank; other types are null when the decoded
// value is null.
bool Field::isNull() const
{
    return def().type == 'C' ? FieldCodec::isBlank(ds_->currentRecord() + def().offset, def().length) : value().isNull();
}
QString Field::asString() const { return FieldCodec::readText(def(), ds_->currentRecord()); }
void Field::appendText(QByteArray& utf8) const { FieldCodec::appendText(def(), ds_->currentRecord(), utf8); }

bool Field::readText(QString& text) const { return FieldCodec::readText(def(), ds_->currentRecord(), text); }
double Field::asFloat() const { return value().toDouble(); }
qint64 Field::asInteger() const { return qint64(std::llround(value().toDouble())); }
QDate Field::asDate() const { return value().toDate(); }

bool Field::asBoolean() const
{
    QVariant v = value();
    // A non-bool value counts as true only when its text is True in any letter case.
    return v.typeId() == QMetaType::Bool ? v.toBool() : v.toString().compare("True", Qt::CaseInsensitive) == 0;
}

// Writing is refused in Browse state. A codec error is stored together with the attempted value,
// so it can be retried and reported later. A successful write clears the field's earlier error.
void Field::setValue(const QVariant& v)
{
    if (ds_->state_ == RecordView::State::Browse)
        throw DbError(QString("編集中でないレコードのフィールド「%1」には書き込めません。").arg(def().name));
    QString error = FieldCodec::write(def(), ds_->buffer_.data(), v);
    if (error.isEmpty())
        ds_->bufferErrors_.remove(index_);
    else
        ds_->bufferErrors_.insert(index_, {error, v});
}

void Field::setValue(const Field& source)
{
    // While editing, the bytes are copied directly when FieldCodec::copy accepts the pair of
    // fields. Otherwise the value is converted, and in Browse state that conversion throws.
    if (ds_->state_ == RecordView::State::Browse || !FieldCodec::copy(def(), ds_->buffer_.data(), source.def(), source.ds_->currentRecord()))
        setValue(source.value());
    else
        ds_->bufferErrors_.remove(index_);
}

QString Field::error() const { return ds_->bufferErrors_.value(index_).why; }

void Field::check() const
{
    if (ds_->bufferErrors_.contains(index_))
        ds_->throwRefused(index_);
}

// ---- RecordView ----

namespace {

// A number, date or logical as it orders; empty lowest, or as the .mdx keys it.
double sortValue(const FieldDef& f, const char* record, bool indexOrder)
{
    const char* p = record + f.offset;
    // Negative infinity puts empty values before every real number when sorting ascending.
    constexpr double empty = -std::numeric_limits<double>::infinity();
    if (indexOrder && (f.type == 'N' || f.type == 'F' || f.type == 'D'))
        return Mdx::tagValue(f, record);
    double v;
    switch (f.type) {
    case 'D': {
        const int d = FieldCodec::readDateKey(p);
        return d ? d : empty;
    }
    case 'L': {
        const int8_t l = FieldCodec::readLogical(*p);
        // A negative result from readLogical marks an unset logical.
        return l >= 0 ? l : empty;
    }
    case 'N': case 'F':
        return FieldCodec::readNumber(p, f.length, v) ? v : empty;
    default: {
        const QVariant var = FieldCodec::read(f, record);
        return var.isNull() ? empty : var.toDouble();
    }
    }
}

} // namespace

RecordView::~RecordView() = default;

// Each refused value is written again, and the ones that now succeed are dropped. If any still
// fail, the error of the lowest field index is thrown.
void RecordView::storeRefused()
{
    for (auto it = bufferErrors_.begin(); it != bufferErrors_.end();) {
        if (FieldCodec::write(layout_.fields[it.key()], buffer_.data(), it->value).isEmpty())
            it = bufferErrors_.erase(it);
        else
            ++it;
    }
    if (!bufferErrors_.isEmpty())
        throwRefused(std::min_element(bufferErrors_.keyBegin(), bufferErrors_.keyEnd()).operator*());
}

void RecordView::throwRefused(int field) const
{
    const Refused& refused = bufferErrors_.value(field);
    // For a character field whose value holds a character that code page 932 cannot encode,
    // UnencodableText carries that character. Otherwise a plain DbError is thrown.
    if (layout_.fields[field].type == 'C') {
        const QString character = Cp932::encode(refused.value.toString()).unmappable;
        if (!character.isEmpty())
            throw UnencodableText(refused.why, character);
    }
    throw DbError(refused.why);
}

void RecordView::setLayout(const RecordLayout& layout)
{
    layout_ = layout;
    compiled_.reset(); // compiled again against the new fields when the view is rebuilt
}

void RecordView::requireRecord() const
{
    if (view_.empty())
        throw DbError("レコードがありません。");
}

// bof_ is set while eof_ stays false unless the view is empty, so a loop calling next() until eof
// visits every row.
void RecordView::first()
{
    pos_ = 0;
    bof_ = true;
    eof_ = view_.empty();
}

void RecordView::last()
{
    pos_ = view_.empty() ? 0 : int(view_.size()) - 1;
    eof_ = true;
    bof_ = view_.empty();
}

void RecordView::next()
{
    // At the last row pos_ stays put and only eof_ is raised.
    if (pos_ + 1 < int(view_.size())) {
        ++pos_;
        bof_ = false;
        eof_ = false;
    } else {
        eof_ = true;
    }
}

void RecordView::prior()
{
    if (pos_ > 0) {
        --pos_;
        eof_ = false;
        bof_ = false;
    } else {
        bof_ = true;
    }
}

void RecordView::moveTo(int position)
{
    if (view_.empty()) {
        first();
        return;
    }
    // Out-of-range positions are clamped: moveTo(10) on three rows lands on row 2 with eof_ false.
    pos_ = std::clamp(position, 0, int(view_.size()) - 1);
    bof_ = pos_ == 0;
    eof_ = false;
}

Field RecordView::field(const QString& name)
{
    int i = layout_.indexOf(name);
    if (i < 0)
        throw DbError(QString("フィールド「%1」が見つかりません。").arg(name));
    return Field(this, i);
}

Field RecordView::field(int index)
{
    if (index < 0 || index >= fieldCount())
        throw DbError(QString("フィールド番号 %1 はありません。").arg(index));
    return Field(this, index);
}

QVariant RecordView::valueAt(int position, int field) const
{
    if (position < 0 || position >= int(view_.size()) || field < 0 || field >= fieldCount())
        return {};
    return FieldCodec::read(layout_.fields[field], rowData(view_[size_t(position)]));
}

// Scans the view in display order and moves to the first match. N fields and doubles compare
// numerically, never matching an empty value. Other types use QVariant equality, and a null value
// also matches empty text.
bool RecordView::locate(const QString& fieldName, const QVariant& value)
{
    Field f = field(fieldName);
    const FieldDef& def = f.def();
    for (size_t i = 0; i < view_.size(); ++i) {
        QVariant v = FieldCodec::read(def, rowData(view_[i]));
        bool equal = (v.typeId() == QMetaType::Double || def.type == 'N')
            ? (!v.isNull() && v.toDouble() == value.toDouble())
            : v == value || (v.isNull() && value.toString().isEmpty());
        if (equal) {
            moveTo(int(i));
            return true;
        }
    }
    return false;
}

void RecordView::compileFilter()
{
    compiled_.emplace(filterText_, layout_, caseInsensitive_);
}

void RecordView::setFilter(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        filterText_.clear();
        compiled_.reset();
        filtered_ = false;
    } else {
        // The text is parsed into a local first, so if parsing throws, the previous filter and
        // view stay unchanged.
        Filter parsed(text, layout_, caseInsensitive_);
        filterText_ = text;
        compiled_.emplace(std::move(parsed));
        filtered_ = true;
    }
    rebuildView();
}

void RecordView::setFiltered(bool on)
{
    if (on && !filterText_.isEmpty() && !compiled_)
        compileFilter();
    // Turning the filter on without any filter text leaves it off.
    filtered_ = on && !filterText_.isEmpty();
    rebuildView();
}

void RecordView::setFilterCaseInsensitive(bool on)
{
    caseInsensitive_ = on;
    if (!filterText_.isEmpty()) {
        compileFilter();
        rebuildView();
    }
}

void RecordView::rebuildView(std::optional<int> keepRow)
{
    // A keepRow of -1 forgets the current row, so the view starts at its first row.
    const int keep = keepRow ? *keepRow : currentRow();
    const int rows = rowCount();
    view_.clear();
    view_.reserve(size_t(rows));
    // The compiled filter is dropped whenever the layout changes and rebuilt here lazily, only
    // when there are rows to test.
    if (filtered_ && !compiled_ && rows > 0)
        compileFilter();
    const Filter* f = filtered_ && compiled_ ? &*compiled_ : nullptr;
    for (int r = 0; r < rows; ++r) {
        if (rowDeleted(r))
            continue;
        if (f && !f->matches(rowData(r)))
            continue;
        view_.push_back(r);
    }
    sortView();
    auto it = keep >= 0 ? std::find(view_.begin(), view_.end(), keep) : view_.end();
    if (it != view_.end())
        moveTo(int(it - view_.begin()));
    else
        first();
}

bool RecordView::appendToView(int row)
{
    // This is a shortcut for a newly appended row. It only works when the view ignores content,
    // the row is the last one, and it sorts after every visible row. On false the caller has to
    // rebuild the view.
    if (!viewIgnoresContent() || row + 1 != rowCount() || (!view_.empty() && view_.back() >= row))
        return false;
    view_.push_back(row);
    moveTo(int(view_.size()) - 1);
    return true;
}

void RecordView::removeCurrentFromView()
{
    const int at = pos_;
    if (!view_.empty())
        view_.erase(view_.begin() + at);
    // moveTo lands on the row that followed the removed one, or on the new last row when the
    // removed row was at the end.
    moveTo(at);
}

void RecordView::sortView()
{
    // Values are computed once per key before sorting, instead of decoding fields inside every
    // comparison.
    if (order_.empty() || view_.size() < 2)
        return;
    const int rows = rowCount();
    struct Key {
        const FieldDef* field;
        bool descending;
        std::vector<double> values; // numeric kinds only
        FieldCodec::CanonicalText text;
    };
    std::vector<Key> keys;
    for (const SortKey& k : order_) {
        const FieldDef& f = layout_.fields[k.field];
        Key key {&f, k.descending, {}, FieldCodec::CanonicalText(f)};
        const char type = f.type;
        if (type == 'C' || type == 'M') {
            for (int r : view_)
                key.text.prepare(r, rowData(r));
        } else {
            // values is indexed by row number, not view position, so it spans rowCount entries.
            key.values.assign(size_t(rows), -std::numeric_limits<double>::infinity());
            for (int r : view_)
                key.values[size_t(r)] = sortValue(f, rowData(r), k.indexOrder);
        }
        keys.push_back(std::move(key));
    }
    std::stable_sort(view_.begin(), view_.end(), [&](int a, int b) {
        for (const Key& k : keys) {
            int c;
            if (k.values.empty()) {
                // Text keys compare the field's full length of prepared canonical bytes.
                c = std::memcmp(k.text.bytes(a, rowData(a)), k.text.bytes(b, rowData(b)), size_t(k.field->length));
            } else {
                double x = k.values[size_t(a)], y = k.values[size_t(b)];
                c = x < y ? -1 : (x > y ? 1 : 0);
            }
            if (c != 0)
                return k.descending ? c > 0 : c < 0;
        }
        return false;
    });
}

/*
 * Binds a RecordView cursor to one dbf file. Rows come from the DbfFile by 1-based record number
 * (row + 1), and changes collect in buffer_ until post writes them. Every write passes
 * layoutStamp_, which is taken when the file is opened, and every read checks it through
 * layoutCurrent. Once the file's layout differs from that stamp, rows read as blankRecord_,
 * rowCount is 0 and every row counts as deleted. Calls go append or edit, then field writes into
 * the buffer, then post or cancel; post and appendRecords both run checkBuffer before storing.
 */
#include "table.h"
#include "catalogue.h"
#include "cp932.h"
#include "dberror.h"
#include "dbffile.h"
#include "tablepath.h"

#include <QFileInfo>

Table::Table(const QString& fileName) : fileName_(fileName)
{
    // A failure to open propagates out of the constructor, and the stamp is read right after
    // opening so that later changes under the cursor can be detected.
    file_ = DbfFile::open(TablePath::resolve(fileName));
    layoutStamp_ = file_->layoutStamp();
    // The blank record is the record length in spaces, sized for the layout as it was first
    // opened.
    blankRecord_ = QByteArray(file_->layout().recordLength, ' ');
    setLayout(file_->layout());
    rebuildView();
}

Table::~Table() = default;

QString Table::path() const { return file_->path(); }

// Once the file holds another layout, its bytes mean something else to this cursor.
bool Table::layoutCurrent() const { return file_->layoutStamp() == layoutStamp_; }

void Table::requireLayout() const
{
    if (!layoutCurrent())
        throw DbError(QString("テーブル「%1」の構造が、開いた後でほかのプログラムによって変えられました。"
                              "画面を閉じてから開き直してください: %2")
                          .arg(fileName_, file_->path()));
}

const char* Table::rowData(int row) const
{
    // A row past the file's current count reads as the blank record instead of running off the end
    // of the file.
    return layoutCurrent() && row < file_->recordCount() ? file_->record(row + 1) : blankRecord_.constData();
}
int Table::rowCount() const { return layoutCurrent() ? file_->recordCount() : 0; }
// Rows past the end, and every row under a changed layout, report as deleted.
bool Table::rowDeleted(int row) const { return !layoutCurrent() || row >= file_->recordCount() || file_->isDeleted(row + 1); }

void Table::setIndex(const QString& tagName)
{
    std::vector<SortKey> keys;
    if (!tagName.isEmpty()) {
        // The tag is found as the field of the same name. The catalogue is consulted only for the
        // descending flag, and a table it does not list sorts ascending.
        int field = layout().indexOf(tagName);
        if (field < 0)
            throw DbError(QString("テーブル「%1」にインデックス「%2」がありません。").arg(fileName_, tagName));
        const TableDef* def = Catalogue::find(QFileInfo(file_->path()).fileName());
        bool descending = false;
        if (def)
            for (const TagDef& t : def->tags)
                if (t.name == tagName)
                    descending = t.descending;
        // indexOrder set to true makes blank numbers sort as 0 and blank dates sort last, as the
        // index keys them.
        keys.push_back({field, descending, true});
    }
    index_ = tagName;
    setOrder(std::move(keys));
    rebuildView();
}

void Table::refresh()
{
    // Under a changed layout the open edit is dropped and the view rebuilt empty before
    // requireLayout throws, so the cursor is left consistent.
    file_->syncWithDisk();
    if (!layoutCurrent())
        cancel();
    rebuildView();
    requireLayout();
}

int Table::physicalRecNo() const
{
    if (state_ == State::Insert)
        return 0;
    int row = currentRow();
    // Example: the third physical record is row 2 and returns 3; an empty view gives row -1 and
    // returns 0.
    return row < 0 ? 0 : row + 1;
}

void Table::append()
{
    // An edit or insert in progress is discarded, not posted.
    if (state_ != State::Browse)
        cancel();
    // Syncing first lets requireLayout see a layout that another program has changed since the
    // last read.
    file_->syncWithDisk();
    requireLayout();
    buffer_ = QByteArray(layout().recordLength, ' ');
    bufferErrors_.clear();
    state_ = State::Insert;
}

void Table::edit()
{
    // Calling edit again while editing keeps the buffer and its changes.
    if (state_ != State::Browse)
        return;
    requireLayout();
    requireRecord();
    // The buffer starts as a copy of the stored record, so fields left alone are posted as they
    // were.
    buffer_ = QByteArray(rowData(currentRow()), layout().recordLength);
    bufferErrors_.clear();
    state_ = State::Edit;
}

void Table::post()
{
    if (state_ == State::Browse)
        return;
    checkBuffer();
    const bool inserting = state_ == State::Insert;
    // The cursor leaves edit mode before the view is touched. An appended row joins the view
    // without a rebuild where it can; an edited row forces a rebuild only when a filter or order
    // could move it. Either rebuild names the stored row as the one to keep.
    auto stored = [&](int recno) {
        state_ = State::Browse;
        buffer_.clear();
        if (inserting ? !appendToView(recno - 1) : !viewIgnoresContent())
            rebuildView(recno - 1);
    };
    try {
        if (inserting) {
            stored(file_->appendRecord(buffer_, layoutStamp_));
        } else {
            const int recno = currentRow() + 1;
            file_->writeRecord(recno, buffer_, layoutStamp_);
            stored(recno);
        }
    } catch (const StoredWithProblem&) {
        // The record is on disk; leaving edit mode keeps a second post from storing it twice.
        stored(inserting ? file_->recordCount() : currentRow() + 1);
        throw;
    }
}

// The record about to be stored: refused when a value could not be set, else in canonical codes.
void Table::checkBuffer()
{
    storeRefused();
    // The first byte is the dbf deletion flag; a space stores the record as live.
    buffer_[0] = ' ';
    for (const FieldDef& f : layout().fields)   // a saved record holds only the codes this program writes
        if (f.type == 'C')
            Cp932::canonicalize(buffer_.data() + f.offset, f.length);
}

void Table::appendRecords(int count, const std::function<void(int)>& fill)
{
    if (count <= 0)
        return;
    // All records are gathered into one byte array and written by a single call after the loop,
    // and the view is rebuilt once at the end rather than once per record.
    QByteArray records;
    records.reserve(qsizetype(count) * layout().recordLength);
    append();
    try {
        for (int i = 0; i < count; ++i) {
            // append sized the buffer once; each record then starts from spaces, with no errors
            // left over from the one before.
            buffer_.fill(' ');
            bufferErrors_.clear();
            fill(i);
            checkBuffer();
            records.append(buffer_);
        }
    } catch (...) {
        // A throw from fill or checkBuffer leaves edit mode before anything has been written.
        cancel();
        throw;
    }
    // Insert mode is left before the write, so the cursor is in browse even if the write fails.
    cancel();
    try {
        file_->appendRecords(records, layoutStamp_);
    } catch (const StoredWithProblem&) {
        // Even when a problem is reported the records are on the file, so the view is rebuilt on
        // the last one before rethrowing.
        rebuildView(file_->recordCount() - 1);
        throw;
    }
    rebuildView(file_->recordCount() - 1);
}

void Table::cancel()
{
    state_ = State::Browse;
    buffer_.clear();
    bufferErrors_.clear();
}

void Table::deleteRecord()
{
    // During an insert, deleting only drops the unsaved buffer; an edit in progress is discarded
    // before the stored record is marked.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    cancel();
    requireRecord();
    try {
        file_->markDeleted(currentRow() + 1, layoutStamp_);
    } catch (const StoredWithProblem&) {
        // The mark reached the file despite the problem, so the row leaves the view before
        // rethrowing.
        removeCurrentFromView();
        throw;
    }
    removeCurrentFromView();
}

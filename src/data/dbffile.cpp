/*
 * Loads dBASE tables whole into memory and writes each change straight back to the file at its
 * byte offset. open keeps one image per absolute path in a cache of weak pointers. Each later open
 * or write first calls syncWithDisk, which reparses the file when its size or nanosecond
 * modification time differ from those recorded. A write resyncs, checks the caller's layout stamp,
 * writes bytes to disk and then to the image, updates the running content hash, stamps the header
 * and calls changed. changed then passes the Change to the production index.
 */
#include "dbffile.h"
#include "dbfscan.h"
#include "cp932.h"
#include "dberror.h"
#include "fieldcodec.h"
#include "littleendian.h"
#include "mdx.h"
#include "privatefiles.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace {

using LittleEndian::get16;
using LittleEndian::get32;
using LittleEndian::put16;
using LittleEndian::put32;

// Level-7 layout: field descriptors start at byte 68 and take 48 bytes each, and byte 37 of a
// descriptor holds its production-index tag.
constexpr int level7FieldsAt = 68;
constexpr int level7FieldSize = 48;
constexpr int level7TagMark = 37;
constexpr qint64 maxFileSize = qint64(1) << 31;   // what dBASE's 32-bit offsets reach

// Holds weak pointers, so an image is freed when its last holder lets go and the next open reads
// the file again. Used only inside open's lock.
QHash<QString, std::weak_ptr<DbfFile>>& cache()
{
    static QHash<QString, std::weak_ptr<DbfFile>> c;
    return c;
}

// Gives the size and the modification time in nanoseconds, the pair syncWithDisk compares. Returns
// false, with errno from stat, when the file cannot be stat'ed.
bool statFile(const QString& path, qint64& size, qint64& mtimeNs)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    size = st.st_size;
    mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

// writeAt reads this on every call, so a replacement takes effect from the next write on.
DbfFile::PositionedWrite positionedWrite = ::pwrite;

// The message holds the file name, the reason from ioReason and the full path.
[[noreturn]] void unreadable(const QString& path, int error)
{
    throw DbError(QString("テーブル「%1」を開けません（%2）: %3").arg(QFileInfo(path).fileName(), ioReason(error), path));
}

// Non-blocking, so a pipe in a table's place cannot hang the program; only a plain file of a
// size dBASE can have is read. Returns the open descriptor and the file's size.
int openTableFile(const QString& path, qint64& size)
{
    int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        unreadable(path, errno);
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxFileSize) {
        // Chooses the reason in this order: a folder, any other file that is not regular, a file
        // too large, else fstat's errno.
        const int error = S_ISDIR(st.st_mode) ? EISDIR : !S_ISREG(st.st_mode) ? ENODEV : st.st_size > maxFileSize ? EFBIG : errno;
        ::close(fd);
        // The descriptor is closed by hand before throwing, because no ClosedAtEnd owns it yet.
        unreadable(path, error);
    }
    size = st.st_size;
    return fd;
}

// Reads up to length bytes at the descriptor's position; fewer only at the end of the file.
qint64 readFully(int fd, const QString& path, char* into, qint64 length)
{
    qint64 done = 0;
    while (done < length) {
        // An interrupted read is retried. A zero read ends the loop, so the caller gets a short
        // count at end of file rather than an error.
        ssize_t n = ::read(fd, into + done, size_t(length - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            unreadable(path, errno);
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

// Closes the descriptor on every exit from the scope, including the throws from readFully and
// parse.
struct ClosedAtEnd {
    int fd;
    ~ClosedAtEnd() { ::close(fd); }
};

// Byte 28 of a level-7 header marks a production index.
bool marksProductionIndex(const char* header) { return (uint8_t(header[0]) & 0x07) == 4 && header[28] == 1; }

// A table's bytes and, for a level-7 table with a production index, the content hash of its
// records, taken piece by piece as they arrive while they are still in the cache: opening
// checks the index's stamp against it, and a second pass over the image would cost as much
// as the read.
struct TableImage {
    QByteArray bytes;
    // Empty when the header marks no production index, or when the file ended before every counted
    // record was hashed.
    std::optional<quint64> contentHash;
};

TableImage readWholeFile(const QString& path)
{
    qint64 size = 0;
    const ClosedAtEnd file {openTableFile(path, size)};
    TableImage image;
    QByteArray& data = image.bytes;
    // Room to append into without copying the image; pages not written take no memory. The
    // room is rounded up in steps of an eighth, so the image of a table that grew a little
    // since it was last opened fits the block the last one freed: the allocator hands that
    // back, where a larger block would be fresh pages, each faulted in on first touch.
    const qint64 step = std::max<qint64>(std::bit_floor(quint64(size)) / 8, 1 << 16);
    // Example: a 10,000,000-byte file has bit_floor 8,388,608 and a step of 1,048,576. Adding an
    // eighth and one step gives 12,298,576, which rounds down to 11,534,336 bytes reserved.
    data.reserve(qsizetype((size + size / 8 + step) / step * step));
    data.resize(qsizetype(size));
    // Reads in 1 MiB pieces, so each piece is hashed while it is still in cache.
    constexpr qint64 piece = 1 << 20;
    qint64 got = 0;
    qint64 headerLength = 0, recordLength = 0, count = 0, hashed = 0;
    quint64 sum = 0;
    bool hashing = false;
    // A short read ends the loop: the file shrank after it was stat'ed, and the image is cut to
    // what arrived.
    for (bool more = true; more && got < size;) {
        const qint64 wanted = std::min(piece, size - got);
        const qint64 n = readFully(file.fd, path, data.data() + got, wanted);
        got += n;
        more = n == wanted;
        const char* h = data.constData();
        if (got == n && got >= 32) {   // the first piece, with the header
            headerLength = get16(h + 8);
            recordLength = get16(h + 10);
            count = get32(h + 4);
            // Hashes only when the header marks a production index. A count above 0x7FFFFFFF is
            // left for parse to reject.
            hashing = marksProductionIndex(h) && recordLength > 0 && count <= 0x7FFFFFFF;
        }
        // Each record is hashed once its last byte has arrived, continuing across pieces, and
        // numbered from 1 as recordHash expects. Example: with a 100-byte header and 50-byte
        // records, the first 1,048,576-byte piece hashes records 1 to 20,969.
        for (; hashing && hashed < count && headerLength + (hashed + 1) * recordLength <= got; ++hashed)
            sum += DbfFile::recordHash(int(hashed + 1), h + headerLength + hashed * recordLength, int(recordLength));
    }
    // Cut to the bytes actually read, so parse can report a file cut short.
    data.resize(qsizetype(got));
    // A hash is kept only when every counted record was covered; otherwise contentHash computes it
    // when first asked.
    if (hashing && hashed == count)
        image.contentHash = sum;
    return image;
}

// The width a type is read with whatever the descriptor says; 0 for types of any width.
int fixedLength(char type)
{
    switch (type) {
    case 'D': case 'O': case '@': return 8;
    case 'I': case '+': return 4;
    default: return 0;
    }
}

// Compares the name, type, length, decimals and offset of each field in order; lists of different
// lengths differ.
bool sameFields(const RecordLayout& a, const RecordLayout& b)
{
    return std::equal(a.fields.begin(), a.fields.end(), b.fields.begin(), b.fields.end(), [](const FieldDef& x, const FieldDef& y) {
        return x.name == y.name && x.type == y.type && x.length == y.length && x.decimals == y.decimals && x.offset == y.offset;
    });
}

} // namespace

// Goes through a table 4,096 records at a time without holding the whole file. Only the header is
// parsed, with its count zeroed so the DbfFile built from it passes the truncation check. The
// records then come straight from the descriptor, which sits just past the header.
void scanTable(const QString& path, const std::function<void(const RecordLayout&, const char* record)>& each)
{
    qint64 size = 0;
    const ClosedAtEnd file {openTableFile(path, size)};
    const int fd = file.fd;
    QByteArray head(32, '\0');
    // A file shorter than 32 bytes leaves head short and headerLength 0, so the DbfFile below
    // throws on the short header.
    head.resize(readFully(fd, path, head.data(), 32));
    const int headerLength = head.size() == 32 ? get16(head.constData() + 8) : 0;
    if (headerLength > 32) {
        head.resize(headerLength);
        head.resize(32 + readFully(fd, path, head.data() + 32, headerLength - 32));
    }
    QByteArray layoutOnly = head;
    if (layoutOnly.size() >= 8)
        put32(layoutOnly.data() + 4, 0);   // the records are read below, a block at a time
    const DbfFile table(path, layoutOnly);
    const RecordLayout& layout = table.layout();
    const qint64 count = get32(head.constData() + 4);
    // A truncated file is read whole only to get parse's message with the counts, before each sees
    // any record.
    if (headerLength + count * layout.recordLength > size)
        DbfFile(path, readWholeFile(path).bytes);   // says how far the file is cut short
    constexpr qint64 block = 4096;
    // One buffer, sized for a full block or for the whole table if it is smaller, is reused by
    // every block.
    QByteArray records(qsizetype(std::min(count, block) * layout.recordLength), Qt::Uninitialized);
    for (qint64 at = 0; at < count; at += block) {
        const qint64 n = std::min(count - at, block);
        readFully(fd, path, records.data(), n * layout.recordLength);
        for (qint64 i = 0; i < n; ++i)
            each(layout, records.constData() + i * layout.recordLength);
    }
}

void DbfFile::setPositionedWrite(PositionedWrite write) { positionedWrite = write ? write : ::pwrite; }

// The image is moved in and parsed at once, so a constructed DbfFile has a checked layout or the
// constructor throws.
DbfFile::DbfFile(const QString& path, QByteArray image) : path_(path), data_(std::move(image)) { parse(); }

QString DbfFile::fileName() const { return QFileInfo(path_).fileName(); }

void DbfFile::damaged(const QString& reason) const
{
    throw DbError(QString("テーブル「%1」が壊れています（%2）: %3").arg(fileName(), reason, path_));
}

// Checks the header and builds the layout. The low three bits of the version byte must be 3 or 4,
// and level 7 (4) selects 48-byte descriptors starting at 68 instead of 32-byte ones at 32.
// Descriptors are read until a 0x0D byte or the end of the header.
void DbfFile::parse()
{
    const qint64 size = data_.size();
    if (size < 32)
        damaged("ヘッダーが短すぎます");
    const char* h = data_.constData();
    const int version = uint8_t(h[0]);
    const bool level7 = (version & 0x07) == 4;
    if ((version & 0x07) != 3 && !level7)
        damaged(QString("未対応の版 0x%1").arg(version, 2, 16, QChar('0')));
    const int descStart = level7 ? 68 : 32;
    const int descSize = level7 ? 48 : 32;
    // count_ is assigned before the check below; a stored value above 0x7FFFFFFF throws before
    // count_ is used.
    count_ = int(get32(h + 4));
    headerLength_ = get16(h + 8);
    const int recordLength = get16(h + 10);
    if (get32(h + 4) > 0x7FFFFFFF)
        damaged("レコード数が不正です");
    // The header must reach at least one byte past the first descriptor's position, and must fit
    // in the file.
    if (headerLength_ < descStart + 1 || headerLength_ > size)
        damaged("ヘッダー長が不正です");
    if (recordLength < 1)
        damaged("レコード長が不正です");

    QVector<FieldDef> fields;
    for (int pos = descStart; pos + descSize <= headerLength_ && h[pos] != 0x0D; pos += descSize) {
        const char* d = h + pos;
        // A name ends at its first zero byte, or after 11 bytes (32 for level 7).
        const int nameMax = level7 ? 32 : 11;
        int nameLen = 0;
        while (nameLen < nameMax && d[nameLen] != 0)
            ++nameLen;
        FieldDef f;
        f.name = Cp932::decode(d, nameLen);
        f.type = d[level7 ? 32 : 11];
        f.length = uint8_t(d[level7 ? 33 : 16]);
        f.decimals = uint8_t(d[level7 ? 34 : 17]);
        if (f.length == 0)
            damaged(QString("フィールド「%1」の長さが 0 です").arg(f.name));
        const int fixed = fixedLength(f.type);
        if (fixed && f.length != fixed)
            damaged(QString("フィールド「%1」（型 %2）の長さ %3 は %4 のはずです").arg(f.name).arg(QChar(f.type)).arg(f.length).arg(fixed));
        fields.append(f);
    }
    if (fields.isEmpty())
        damaged("フィールドがありません");
    layout_ = RecordLayout(fields);
    // A stored record length larger than the fields' sum is accepted and used; a smaller one is
    // damage.
    if (layout_.recordLength > recordLength)
        damaged("レコード長がフィールドの合計と合いません");
    layout_.recordLength = recordLength;
    // Example: a 100-byte header with 1,000 records of 50 bytes needs 50,100 bytes, so a
    // 30,000-byte file reports 598 of 1,000.
    if (qint64(headerLength_) + qint64(count_) * recordLength > size)
        damaged(QString("ファイルが途中で切れています（%1 件のうち %2 件分）")
                    .arg(count_)
                    .arg((size - headerLength_) / recordLength));
}

// A function-local mutex makes two threads opening one path share one image. The file is stat'ed
// before it is read, so a change made during the read shows as a newer time at the next sync.
std::shared_ptr<DbfFile> DbfFile::open(const QString& path)
{
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    const QString key = QFileInfo(path).absoluteFilePath();
    if (auto existing = cache().value(key).lock()) {
        existing->syncWithDisk();
        return existing;
    }
    qint64 size, mtime;
    // When stat fails, the disk size and time stay -1, so the next syncWithDisk reads the file
    // again.
    bool present = statFile(key, size, mtime);
    TableImage image = readWholeFile(key);
    auto file = std::make_shared<DbfFile>(key, std::move(image.bytes));
    file->contentHash_ = image.contentHash;
    if (present) {
        file->diskSize_ = size;
        file->diskMtimeNs_ = mtime;
    }
    cache().insert(key, file);
    // Runs once the image is cached, with the content hash from the read already set.
    mendProductionIndex(*file);
    return file;
}

// Skips the cache and does not run mendProductionIndex.
std::unique_ptr<DbfFile> DbfFile::inspect(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    return std::make_unique<DbfFile>(absolute, readWholeFile(absolute).bytes);
}

// Reparses into a temporary first, so a damaged file throws and leaves this image unchanged.
// layoutStamp_ moves only when the header length, record length or fields differ, so cursors keep
// writing after a reload of records alone. generation_ moves on every reload.
void DbfFile::syncWithDisk()
{
    qint64 size, mtime;
    // A file that has vanished throws with stat's errno.
    if (!statFile(path_, size, mtime))
        unreadable(path_, errno);
    if (size == diskSize_ && mtime == diskMtimeNs_)
        return;
    TableImage image = readWholeFile(path_);
    DbfFile fresh(path_, std::move(image.bytes));
    if (fresh.headerLength_ != headerLength_ || fresh.layout_.recordLength != layout_.recordLength
        || !sameFields(fresh.layout_, layout_))
        ++layoutStamp_;
    data_ = std::move(fresh.data_);
    layout_ = std::move(fresh.layout_);
    headerLength_ = fresh.headerLength_;
    count_ = fresh.count_;
    contentHash_ = image.contentHash;
    diskSize_ = size;
    diskMtimeNs_ = mtime;
    ++generation_;
}

// Called after this process's own writes, so syncWithDisk does not reread them. A failed stat
// leaves the old values.
void DbfFile::rememberDiskState() { statFile(path_, diskSize_, diskMtimeNs_); }

bool DbfFile::hasProductionIndex() const { return marksProductionIndex(data_.constData()); }

// Returns false for anything but level 7. Example: field 2's descriptor starts at 68 + 96 = 164,
// so its tag is byte 201.
bool DbfFile::isFieldTagged(int field) const
{
    return (version() & 0x07) == 4 && data_[level7FieldsAt + level7FieldSize * field + level7TagMark] == 1;
}

// Each byte that differs is written to disk and then to the image on its own; equal bytes cost no
// write.
void DbfFile::markProductionIndex(const QStringList& taggedFields)
{
    if ((version() & 0x07) != 4)
        throw DbError(QString("テーブル「%1」はレベル 7 ではないため、インデックスの印を付けられません: %2").arg(fileName(), path_));
    syncWithDisk();
    auto mark = [&](qint64 offset, char value) {
        if (data_[offset] == value)
            return;
        writeAt(offset, &value, 1);
        data_[offset] = value;
    };
    // Byte 28 is set whenever any name is given, even a name the table lacks.
    mark(28, taggedFields.isEmpty() ? 0 : 1);
    for (int i = 0; i < layout_.fields.size(); ++i)
        mark(level7FieldsAt + level7FieldSize * i + level7TagMark, taggedFields.contains(layout_.fields[i].name) ? 1 : 0);
    rememberDiskState();
}

// Runs after each stored write: a new generation, the current disk state, then the index update.
void DbfFile::changed(const Change& change)
{
    ++generation_;
    rememberDiskState();
    keepProductionIndexCurrent(*this, &change);
}

// The seed mixes in the record number and length, so equal bytes in different records hash
// differently. The table's sum can then be kept by subtracting one record's old hash and adding
// its new one.
quint64 DbfFile::recordHash(int recno, const char* record, int length)
{
    // Four lanes whose multiplications overlap: opening a table hashes every record. Kept in
    // four scalars, as a vector of them multiplies 64 bits slower than one at a time.
    auto mix = [](quint64 h, const char* p) {
        quint64 v;
        std::memcpy(&v, p, 8);
        h = (h ^ v) * 0xFF51AFD7ED558CCDULL;
        return h ^ (h >> 29);
    };
    const quint64 seed = (quint64(recno) + 1) * 0x9E3779B97F4A7C15ULL ^ quint64(length);
    quint64 a = seed, b = seed ^ 0x243F6A8885A308D3ULL, c = seed ^ 0x13198A2E03707344ULL, d = seed ^ 0xA4093822299F31D0ULL;
    int i = 0;
    // Full 32-byte strides feed four lanes, remaining 8-byte words go to lane a, and the last 0 to
    // 7 bytes are zero-padded into one more word. Example: length 50 takes one stride, two words
    // and a 2-byte tail.
    for (; i + 32 <= length; i += 32) {
        a = mix(a, record + i);
        b = mix(b, record + i + 8);
        c = mix(c, record + i + 16);
        d = mix(d, record + i + 24);
    }
    for (; i + 8 <= length; i += 8)
        a = mix(a, record + i);
    char tail[8] = {};
    std::memcpy(tail, record + i, size_t(length - i));
    quint64 h = mix(a, tail) ^ std::rotl(b, 17) ^ std::rotl(c, 31) ^ std::rotl(d, 47);
    h *= 0xC4CEB9FE1A85EC53ULL;
    return h ^ (h >> 32);
}

// Computed once over all records when the read supplied none, and kept in the mutable optional.
quint64 DbfFile::contentHash() const
{
    if (!contentHash_) {
        quint64 sum = 0;
        for (int r = 1; r <= count_; ++r)
            sum += recordHash(r, record(r), layout_.recordLength);
        contentHash_ = sum;
    }
    return *contentHash_;
}

// Keeps the content hash current over one record's change; before is null for a new record.
void DbfFile::rehash(int recno, const char* before, const char* after)
{
    // Without a hash nothing is tracked; contentHash later computes one from the current records.
    // Unsigned wraparound makes the subtract-then-add exact.
    if (!contentHash_)
        return;
    if (before)
        *contentHash_ -= recordHash(recno, before, layout_.recordLength);
    *contentHash_ += recordHash(recno, after, layout_.recordLength);
}

// Opens the file for each write and closes it afterwards, so no descriptor is held between writes.
// A short write is reported as a full disk. Callers update data_ only after this returns, so a
// throw leaves the image matching the file.
void DbfFile::writeAt(qint64 offset, const char* bytes, qint64 length)
{
    int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) {
        const ssize_t written = positionedWrite(fd, bytes, size_t(length), offset);
        if (written != length)
            error = written < 0 ? errno : ENOSPC;
        ::close(fd);
    }
    if (error)
        throw DbError(QString("テーブル「%1」に書き込めません（%2）: %3").arg(fileName(), ioReason(error), path_));
}

// Bytes 1 to 3 take the year less 1900, the month and the day, and bytes 4 to 7 take the record
// count. The seven bytes go to disk in one write, then into the image.
void DbfFile::stampHeader(int count)
{
    const QDate today = QDate::currentDate();
    char head[8];
    head[0] = char(today.year() - 1900);
    head[1] = char(today.month());
    head[2] = char(today.day());
    put32(head + 3, quint32(count));
    writeAt(1, head, 7);
    std::memcpy(data_.data() + 1, head, 7);
}

// Refuses a cursor whose stamp predates a layout change, or a record whose size is not one record
// length.
void DbfFile::requireLayout(quint64 layoutStamp, const QByteArray* record) const
{
    if (layoutStamp != layoutStamp_ || (record && record->size() != layout_.recordLength))
        throw DbError(QString("テーブル「%1」の構造が、開いた後でほかのプログラムによって変えられました。"
                              "何も書き込んでいません。画面を閉じてから開き直してください: %2")
                          .arg(fileName(), path_));
}

// The record's bytes are on disk and in memory: the header date, then the index follow.
void DbfFile::finishChange(const Change& change)
{
    // A failed header date does not undo the record. It is caught so changed still runs, then
    // reported as StoredWithProblem.
    QString problem;
    try {
        stampHeader(count_);
    } catch (const DbError& e) {
        problem = e.message();
    }
    changed(change);
    if (!problem.isEmpty())
        throw StoredWithProblem("レコードは保存しましたが、表のヘッダーの日付を更新できませんでした。" + problem);
}

void DbfFile::writeRecord(int recno, const QByteArray& bytes, quint64 layoutStamp)
{
    syncWithDisk();
    requireLayout(layoutStamp, &bytes);
    if (recno < 1 || recno > count_)
        throw DbError(QString("テーブル「%1」にレコード %2 はありません。").arg(fileName()).arg(recno));
    // Takes the old bytes and the hash before writing; calling contentHash here also ensures a
    // hash exists for rehash to update.
    const Change change {recno, 0, QByteArray(record(recno), layout_.recordLength), count_, contentHash()};
    const qint64 offset = headerLength_ + qint64(recno - 1) * layout_.recordLength;
    // Disk first, image second: if the write throws, the image still matches the file.
    writeAt(offset, bytes.constData(), layout_.recordLength);
    std::memcpy(data_.data() + offset, bytes.constData(), layout_.recordLength);
    rehash(recno, change.before.constData(), bytes.constData());
    finishChange(change);
}

int DbfFile::appendRecord(const QByteArray& bytes, quint64 layoutStamp)
{
    appendRecords(bytes, layoutStamp);
    return count_;
}

void DbfFile::appendRecords(const QByteArray& records, quint64 layoutStamp)
{
    syncWithDisk();
    requireLayout(layoutStamp);
    const int length = layout_.recordLength;
    // An empty or ragged buffer is passed to requireLayout as a record of the wrong size, which
    // throws.
    if (records.isEmpty() || records.size() % length != 0)
        requireLayout(layoutStamp, &records);   // names the mismatch as a changed layout
    const int added = int(records.size() / length);
    const Change change {count_ + 1, added, {}, count_, contentHash()};
    const qint64 offset = headerLength_ + qint64(count_) * length;
    QByteArray tail = records;
    // The 0x1A end mark follows the new records and overwrites the old mark at the former end.
    tail.append('\x1A');
    writeAt(offset, tail.constData(), tail.size());
    // The count in the header is what stores the records: until it is written, the bytes
    // past the last counted record are nobody's.
    try {
        stampHeader(count_ + added);
    } catch (const DbError& e) {
        // With the count unwritten the records are not stored, so this is a plain DbError, and
        // count_ and the image stay as before.
        throw DbError("レコードを保存できませんでした。" + e.message());
    }
    // The image is cut at the old end, dropping its end mark, before the new records and mark are
    // appended.
    data_.resize(offset);
    data_.append(tail);
    for (int i = 0; i < added; ++i)
        rehash(count_ + 1 + i, nullptr, records.constData() + qint64(i) * length);
    count_ += added;
    changed(change);
}

void DbfFile::markDeleted(int recno, quint64 layoutStamp)
{
    syncWithDisk();
    requireLayout(layoutStamp);
    // A record number out of range is ignored without an error.
    if (recno < 1 || recno > count_)
        return;
    const Change change {recno, 0, QByteArray(record(recno), layout_.recordLength), count_, contentHash()};
    const qint64 offset = headerLength_ + qint64(recno - 1) * layout_.recordLength;
    writeAt(offset, "*", 1);
    data_[offset] = '*';
    // Hashed from the image, which now holds the deletion mark.
    rehash(recno, change.before.constData(), record(recno));
    finishChange(change);
}

void DbfFile::create(const QString& path, const QVector<FieldDef>& fields, const QStringList& taggedFields)
{
    create(path, fields, taggedFields, {});
}

// Builds the whole level-7 image in memory (header, descriptors, terminator, records and end mark)
// and writes it with one QFile write. The header is 68 bytes plus 48 per field plus 1, so three
// fields give 213.
void DbfFile::create(const QString& path, const QVector<FieldDef>& fields, const QStringList& taggedFields,
                     const std::vector<QVariantList>& rows)
{
    RecordLayout layout(fields);
    const int headerLength = level7FieldsAt + level7FieldSize * int(fields.size()) + 1;
    QByteArray image(headerLength, '\0');
    char* h = image.data();
    const QDate today = QDate::currentDate();
    h[0] = 0x04;
    h[1] = char(today.year() - 1900);
    h[2] = char(today.month());
    h[3] = char(today.day());
    put32(h + 4, quint32(rows.size()));
    put16(h + 8, quint16(headerLength));
    put16(h + 10, quint16(layout.recordLength));
    h[28] = taggedFields.isEmpty() ? 0 : 1;
    std::memcpy(h + 32, "DB932JP0", 8);
    for (int i = 0; i < fields.size(); ++i) {
        char* d = h + level7FieldsAt + level7FieldSize * i;
        auto name = Cp932::encode(fields[i].name);
        // A name must encode fully and fit in 31 bytes, which leaves a zero byte in its 32-byte
        // slot.
        if (!name.unmappable.isEmpty() || name.bytes.size() > 31)
            throw DbError(QString("フィールド名「%1」は使えません。").arg(fields[i].name));
        std::memcpy(d, name.bytes.constData(), name.bytes.size());
        d[32] = fields[i].type;
        d[33] = char(fields[i].length);
        d[34] = char(fields[i].decimals);
        d[level7TagMark] = taggedFields.contains(fields[i].name) ? 1 : 0;
    }
    h[headerLength - 1] = 0x0D;
    image.reserve(headerLength + qint64(rows.size()) * layout.recordLength + 1);
    // Each row starts as spaces, deletion byte included. Values beyond the field count are
    // ignored, and a missing value leaves its field blank.
    QByteArray record(layout.recordLength, ' ');
    for (const QVariantList& row : rows) {
        record.fill(' ');
        for (int i = 0; i < layout.fields.size() && i < row.size(); ++i) {
            const QString error = FieldCodec::write(layout.fields[i], record.data(), row[i]);
            if (!error.isEmpty())
                throw DbError(error);
        }
        image.append(record);
    }
    image.append('\x1A');
    QFile out(path);
    // Written with PrivateFiles::fileMode; a failed open, a short write or a failed flush throws
    // with QFile's error text.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate, PrivateFiles::fileMode) || out.write(image) != image.size()
        || !out.flush())
        throw DbError(QString("テーブル「%1」を作成できません（%2）: %3").arg(QFileInfo(path).fileName(), out.errorString(), path));
}

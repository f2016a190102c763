#pragma once
#include "fielddef.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <sys/types.h>
#include <vector>
#include <memory>
#include <optional>

// The image of one .dbf file in memory, shared by every cursor open on it in this process.
// Reads dBASE III, IV and level 7; writes records in place, so the file keeps its level.
// Each write goes to disk at once: record bytes first, the header count last.
class DbfFile {
public:
    // The shared image of the file at path (already resolved), reloaded when the file
    // changed on disk. Throws DbError naming the file when it is missing or damaged.
    static std::shared_ptr<DbfFile> open(const QString& path);

    // The file as it is on disk, for inspection: not shared, and its index left as it is.
    static std::unique_ptr<DbfFile> inspect(const QString& path);

    // Writes an empty level-7 table (code page 932). Fields named in taggedFields get the
    // production-index mark; the header's index flag is set when there are any.
    static void create(const QString& path, const QVector<FieldDef>& fields, const QStringList& taggedFields = {});

    // The same, filled at once with rows of values in field order (shipped and generated data).
    // Throws DbError naming the field when a value cannot be stored.
    static void create(const QString& path, const QVector<FieldDef>& fields, const QStringList& taggedFields,
                       const std::vector<QVariantList>& rows);

    const QString& path() const { return path_; }
    QString fileName() const;
    const RecordLayout& layout() const { return layout_; }
    int recordCount() const { return count_; }               // physical, deleted included
    const char* record(int recno) const                      // 1-based; points at the deletion byte
    {
        return data_.constData() + headerLength_ + qint64(recno - 1) * layout_.recordLength;
    }
    bool isDeleted(int recno) const { return *record(recno) == '*'; }
    quint64 generation() const { return generation_; }      // changes with every change of content
    // A hash of every record (the sum of recordHash over them), kept as records change, so
    // an index can say which contents it was written from.
    quint64 contentHash() const;
    static quint64 recordHash(int recno, const char* record, int length);

    // What one write changed, for the index to follow: a record rewritten (before holds its
    // old bytes) or records appended (before empty).
    struct Change {
        int recno = 0;             // the record rewritten, or the first one appended
        int appended = 0;
        QByteArray before;
        int countBefore = 0;       // the table as it was
        quint64 hashBefore = 0;
    };
    // Changes when a reload finds other fields, record or header length: another version's
    // table copied over this one. Writes made against an older layout are refused.
    quint64 layoutStamp() const { return layoutStamp_; }
    bool hasProductionIndex() const;
    bool isFieldTagged(int field) const;                     // byte 37 of a level-7 descriptor
    int version() const { return uint8_t(data_[0]); }

    // Re-reads the file when another process changed it since we last read or wrote it.
    void syncWithDisk();

    // Writes made by a cursor that read the table under layoutStamp; each throws DbError and
    // writes nothing when the layout has changed since. StoredWithProblem: the record is on
    // disk, but the header date or the index could not follow.
    void writeRecord(int recno, const QByteArray& bytes, quint64 layoutStamp);   // bytes: a whole record
    int appendRecord(const QByteArray& bytes, quint64 layoutStamp);              // returns the new record number
    // Whole records one after another, stored by one write and one header count.
    void appendRecords(const QByteArray& records, quint64 layoutStamp);
    void markDeleted(int recno, quint64 layoutStamp);

    // Sets the production-index marks of a level-7 header: byte 28, and byte 37 of exactly
    // the fields named. Writes only the bytes that change.
    void markProductionIndex(const QStringList& taggedFields);

    // Parses a file image; throws DbError naming fileName when the image is damaged.
    explicit DbfFile(const QString& path, QByteArray image);

    // The one place table bytes reach the disk; a test puts a failing write in its place
    // (nullptr restores pwrite).
    using PositionedWrite = ssize_t (*)(int fd, const void* bytes, size_t length, off_t offset);
    static void setPositionedWrite(PositionedWrite write);

private:
    void parse();
    void requireLayout(quint64 layoutStamp, const QByteArray* record = nullptr) const;
    void finishChange(const Change& change);
    void rehash(int recno, const char* before, const char* after);
    void stampHeader(int count);
    void writeAt(qint64 offset, const char* bytes, qint64 length);
    void rememberDiskState();
    void changed(const Change& change);
    [[noreturn]] void damaged(const QString& reason) const;

    QString path_;
    QByteArray data_;
    RecordLayout layout_;
    int headerLength_ = 0;
    int count_ = 0;
    quint64 generation_ = 0;
    quint64 layoutStamp_ = 0;
    mutable std::optional<quint64> contentHash_;
    qint64 diskSize_ = -1;
    qint64 diskMtimeNs_ = -1;
};

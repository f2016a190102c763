#pragma once
#include "recordview.h"

#include <functional>
#include <memory>

class DbfFile;

// A cursor over one table of the data folder, opened by its bare file name (or a path),
// matched without regard to case. Posts write through at once; several Tables on one file
// see each other's posts after Refresh.
class Table : public RecordView {
public:
    explicit Table(const QString& fileName);   // throws DbError naming the file
    ~Table() override;

    const QString& fileName() const { return fileName_; }
    QString path() const;

    // Orders by the tag of that name (the field of the same name; descending where the
    // catalogue says so); an empty name gives physical order.
    void setIndex(const QString& tagName);
    QString index() const { return index_; }

    // Re-reads the file. Throws DbError when another program changed the table's layout
    // since it was opened: from then on the cursor shows no records and refuses every write.
    void refresh();
    void append();
    void edit();
    void post();     // throws DbError (and stays in edit) when a value cannot be stored
    // Appends count records, each filled by fill(i) as between append and post, stored together
    // by one write. Throws DbError, storing none, when a value cannot be stored.
    void appendRecords(int count, const std::function<void(int)>& fill);
    void cancel();
    void deleteRecord();

    int physicalRecNo() const;  // 1-based record number of the current record, 0 when none

protected:
    const char* rowData(int row) const override;
    int rowCount() const override;
    bool rowDeleted(int row) const override;

private:
    bool layoutCurrent() const;
    void checkBuffer();
    void requireLayout() const;

    QString fileName_;
    QString index_;
    std::shared_ptr<DbfFile> file_;
    quint64 layoutStamp_ = 0;
    QByteArray blankRecord_;   // what a row reads as once the layout has changed under the cursor
};

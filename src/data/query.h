#pragma once
#include "recordview.h"

#include <memory>
#include <vector>

class DbfFile;

// A read-only SELECT over tables of the data folder, in the subset the screens use:
//   SELECT A."field", B."field" ... FROM "file" A, "file" B WHERE (A."f" = B."g") and ...
//   ORDER BY A."f" [ASC|DESC], ...
// File names or full paths are matched without regard to case; rows without a join partner
// are absent; text orders by its code-page-932 bytes, an empty value lowest.
class Query : public RecordView {
public:
    explicit Query(const QString& sql = {});
    ~Query() override;

    // A file name or full path as a statement names it: in double quotes, inner quotes doubled,
    // so no folder name can change what the statement does.
    static QString quotedName(const QString& name);

    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }
    void open();    // runs the statement; throws DbError for a bad statement or a missing table
    void close();
    bool active() const { return active_; }

protected:
    const char* rowData(int row) const override;
    int rowCount() const override;

private:
    QString sql_;
    bool active_ = false;
    QByteArray rows_;
    int count_ = 0;
};

#pragma once
#include <QString>
#include <QVector>

// One field of a table: its dBASE type letter, width and decimals in bytes.
struct FieldDef {
    QString name;
    char type = 'C';   // C text, N number, D date, L logical (others read only)
    int length = 0;
    int decimals = 0;
    int offset = 0;    // within the record, after the deletion byte

    static FieldDef text(const QString& name, int width) { return {name, 'C', width, 0, 0}; }
    static FieldDef number(const QString& name, int width = 15, int decimals = 0) { return {name, 'N', width, decimals, 0}; }
    static FieldDef smallInt(const QString& name) { return {name, 'N', 6, 0, 0}; }
    static FieldDef date(const QString& name) { return {name, 'D', 8, 0, 0}; }
    static FieldDef logical(const QString& name) { return {name, 'L', 1, 0, 0}; }
};

// A production-index tag: ordered by the field of the same name.
struct TagDef {
    QString name;
    bool descending = false;
};

// The fields of a record, with offsets computed; record length includes the deletion byte.
struct RecordLayout {
    QVector<FieldDef> fields;
    int recordLength = 1;

    RecordLayout() = default;
    explicit RecordLayout(QVector<FieldDef> defs) : fields(std::move(defs))
    {
        int offset = 1;
        for (auto& f : fields) {
            f.offset = offset;
            offset += f.length;
        }
        recordLength = offset;
    }
    // Case-insensitive for ASCII, as the engine matches field names; -1 when absent.
    int indexOf(const QString& name) const
    {
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

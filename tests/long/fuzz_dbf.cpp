// Any bytes as a .dbf: refused with DbError or read field by field, never a crash.
#include "dberror.h"
#include "dbffile.h"
#include "fieldcodec.h"
#include "filter.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        DbfFile file("/fuzz/FUZZ.dbf", QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        const RecordLayout& layout = file.layout();
        for (int r = 1; r <= file.recordCount() && r <= 64; ++r)
            for (const FieldDef& f : layout.fields)
                FieldCodec::readText(f, file.record(r));
        const Filter filter(QString("(%1<>Null) or (%1='ｱ*')").arg(layout.fields[0].name), layout, true);
        for (int r = 1; r <= file.recordCount() && r <= 64; ++r)
            filter.matches(file.record(r));
    } catch (const DbError&) {
    }
    return 0;
}

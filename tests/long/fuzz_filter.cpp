// Any text as a filter: refused with DbError or evaluated, never a crash.
#include "fuzzfolder.h"
#include "table.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzFolder();
    static Table households("DANSETAI.dbf");
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        households.setFilterCaseInsensitive(size % 2 == 1);
        households.setFilter(text);
        for (households.first(); !households.eof(); households.next())
            households.field(0).asString();
    } catch (const DbError&) {
    }
    return 0;
}

// Any text as a statement: refused with DbError or run, never a crash.
#include "fuzzfolder.h"
#include "query.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzFolder();
    try {
        Query q(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
        q.open();
        for (q.first(); !q.eof(); q.next())
            for (int i = 0; i < q.fieldCount(); ++i)
                q.field(i).asString();
    } catch (const DbError&) {
    }
    return 0;
}

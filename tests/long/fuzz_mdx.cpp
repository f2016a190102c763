// Any bytes as the .mdx of a good table: the check reports what is wrong, never crashes.
#include "fuzzfolder.h"

#include <QFile>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QDir dir(fuzzFolder());
    QFile index(dir.filePath("dansetai.MDX"));
    if (!index.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    index.write(reinterpret_cast<const char*>(data), qint64(size));
    index.close();
    try {
        checkProductionIndex(dir.filePath("DANSETAI.dbf"));
    } catch (const DbError&) {
    }
    return 0;
}

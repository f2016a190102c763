// Any text as a line of the hand-over files: read without a crash, and what is written back
// reads as the same values.
#include "csvline.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList values = csvValues(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (csvValues(csvLine(values)) != values)
        std::abort();
    return 0;
}

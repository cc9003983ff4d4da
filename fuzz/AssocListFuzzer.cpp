// Any file is safe to read as an association list, and what was read can be listed and written out.
#include "fuzz/support/FuzzSandbox.h"
#include "ruv/misc/core/AssocList.h"
#include "ruv/misc/core/GrowString.h"
#include "ruv/platform/base/TextEncoding.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    WispenString<char> const path = toUTF8(fuzz::fileHolding(L"list.txt", data, size));
    AssocListRep list;
    (void)list.readFromFile(path);
    GrowString text;
    list.printOn(text, "%s=%s", "\n");
    (void)list.writeToFile(toUTF8(fuzz::scratchFolder() + L"written.txt"));
    return 0;
}

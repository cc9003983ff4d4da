// Any ".ips" file is safe to load, and what loads is written out as text with its symbols tidied.
#include "fuzz/support/FuzzSandbox.h"
#include "ruv/misc/diagnostics/CrashReport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    CrashReport const report(fuzz::fileHolding(L"crash.ips", data, size));
    (void)report.saveToTextFile(fuzz::scratchFolder() + L"crash.txt");
    for (auto const& thread : report.threads())
        for (auto const& symbol : thread.symbols)
            (void)CrashReport::tidySymbol(symbol);
    return 0;
}

// Any macro file is safe to load. What loads is saved and loads again as the same macro, and each step's text form
// reads back as that step.
#include "fuzz/support/FuzzSandbox.h"
#include "ruv/misc/commands/CommandMacro.h"

#include <cstddef>
#include <cstdint>

namespace {

bool sameSteps(std::vector<MacroElement> const& a, std::vector<MacroElement> const& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](MacroElement const& x, MacroElement const& y) {
        return x.name() == y.name() && x.repeatCount() == y.repeatCount();
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    CommandMacro const loaded(fuzz::fileHolding(L"Tidy.QvMacro", data, size));
    for (MacroElement const& step : loaded.elements()) {
        MacroElement const again(step.asString());
        if (again.name() != step.name() || again.repeatCount() != step.repeatCount())
            __builtin_trap();
    }

    auto const path = fuzz::scratchFolder() + L"Saved.QvMacro";
    if (!loaded.save(path))
        __builtin_trap();
    CommandMacro const reloaded(path);
    if (reloaded.name() != loaded.name() || reloaded.description() != loaded.description() ||
        !sameSteps(reloaded.elements(), loaded.elements()))
        __builtin_trap();
    return 0;
}

// Any macro file is safe to load, and each step's text form reads back as that step. What loads is saved and loads
// again as the same macro, unless the file's format can't carry it: an empty step, a step with a comma or a line end,
// or blanks at either end of the list, which a line loses.
#include "fuzz/support/FuzzSandbox.h"
#include "ruv/misc/commands/CommandMacro.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

bool carriedByAFile(std::vector<MacroElement> const& steps)
{
    auto const carried = [](MacroElement const& step) {
        auto const& name = step.name();
        return !name.empty() && !name.contains(L',') && !name.contains(L'\r') && !name.contains(L'\n');
    };
    return std::all_of(steps.begin(), steps.end(), carried) &&
           (steps.empty() || (steps.front().name()[0] != L' ' && steps.back().asString().view().back() != L' '));
}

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
        (carriedByAFile(loaded.elements()) && !sameSteps(reloaded.elements(), loaded.elements())))
        __builtin_trap();
    return 0;
}

// Any macro file is safe to load, and each step's text form reads back as that step. What loads is saved and loads
// again as it was, as far as the format carries it: a line loses the blanks at its ends, and a step list its empty
// steps and the steps' commas.
#include "fuzz/support/FuzzSandbox.h"
#include "ruv/misc/commands/CommandMacro.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

using Text = CommandMacro::Text;

bool isCarried(Text const& text)
{
    return text.empty() || (text.view().front() != L' ' && text.view().back() != L' ');
}

bool areCarried(std::vector<MacroElement> const& steps)
{
    auto const carried = [](MacroElement const& step) { return !step.name().empty() && !step.name().contains(L','); };
    return std::all_of(steps.begin(), steps.end(), carried) &&
           (steps.empty() || (isCarried(steps.front().name()) && isCarried(steps.back().asString())));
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
    if ((isCarried(loaded.name()) && reloaded.name() != loaded.name()) ||
        (isCarried(loaded.description()) && reloaded.description() != loaded.description()) ||
        (areCarried(loaded.elements()) && !sameSteps(reloaded.elements(), loaded.elements())))
        __builtin_trap();
    return 0;
}

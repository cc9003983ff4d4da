#include "ruv/misc/commands/MacroElement.h"

#include "ruv/misc/core/DebugText.h"
#include "ruv/platform/base/NumberText.h"
#include "ruv/platform/base/PrivateLocale.h"
#include "ruv/platform/base/TextEncoding.h"

#include <cwchar>
#include <limits>
#include <optional>

namespace {

struct RepeatSuffix {
    unsigned position;  // Of the opening bracket.
    std::uint32_t count;
};

std::optional<RepeatSuffix> findRepeatSuffix(WispenString<wchar_t> const& text)
{
    constexpr int kDecimal = 10;

    unsigned const position = text.rfind(L'(');
    if (!text.endsWith(L")") || position == text.npos || position == 0)
        return std::nullopt;

    wchar_t const* const digits = text.c_str() + position + 1;
    wchar_t* end = nullptr;
    long const count = wcstol_l(digits, &end, kDecimal, Qv::privateLocale());
    if (end == digits)
        return std::nullopt;

    bool const inRange = count >= 0 && count <= std::numeric_limits<std::int32_t>::max();
    return RepeatSuffix{position, inRange ? static_cast<std::uint32_t>(count) : 0};
}

/// A file drops the blanks that end the last step, and what is left may read as a count.
bool readsWithACount(WispenString<wchar_t> name)
{
    if (findRepeatSuffix(name))
        return true;
    trimTrailingSpaces(name);
    return findRepeatSuffix(name).has_value();
}

}  // namespace

MacroElement::MacroElement(WispenString<wchar_t> const& text) : name_(text)
{
    if (auto const suffix = findRepeatSuffix(text)) {
        name_ = text.substr(0, suffix->position);
        repeatCount_ = suffix->count;
    }
}

MacroElement::MacroElement(WispenString<wchar_t> name, std::uint32_t repeatCount)
    : name_(std::move(name)), repeatCount_(repeatCount)
{
}

WispenString<wchar_t> MacroElement::asString() const
{
    if (repeatCount_ == 1 && !readsWithACount(name_))
        return name_;
    return name_ + L'(' + Qv::WStringFromInteger(static_cast<std::int32_t>(repeatCount_)) + L')';
}

std::size_t MacroElement::lookupCommand(WispenString<wchar_t> const& displayName)
{
    commandIndex_ = CommandMap::instance()->findCommandByDisplayName(displayName);
    return commandIndex_;
}

void MacroElement::execute()
{
    if (executing()) {
        reportRecursion();
        return;
    }
    if (commandIndex_ == CommandMap::kNoCommand && lookupCommand(name_) == CommandMap::kNoCommand) {
        dazu_printf("Command::execute() : Couldn't find '%s'\n", toUTF8(name_).c_str());
        return;
    }

    auto const run = std::make_shared<Run>();
    run_ = run;

    // Only locals from the first call on, which this object may not survive.
    std::size_t const command = commandIndex_;
    for (std::uint32_t callsLeft = repeatCount_; callsLeft != 0; --callsLeft)
        CommandMap::instance()->callCommand(command, {});
}

void MacroElement::reportRecursion()
{
    dazu_printf("Command::execute() : Recursion!!\n");
}

#pragma once

#include "ruv/misc/commands/CommandMap.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <cstddef>
#include <cstdint>
#include <memory>

/// One step of a macro: a command, known by its display name, and how often to call it. A value.
///
/// Running uses the command map, so its users must take turns with all others of that.
class RUV_EXPORT MacroElement {
public:
    /// From the text form: "Nudge(3)" is "Nudge" three times, and a text without a count stands for itself, once.
    /// Nothing is trimmed. A count that is negative or above 2147483647 reads as 0.
    explicit MacroElement(WispenString<wchar_t> const& text);

    /// Takes the name as it stands, even one such as "Zoom (2)".
    MacroElement(WispenString<wchar_t> name, std::uint32_t repeatCount);

    WispenString<wchar_t> const& name() const noexcept { return name_; }
    std::uint32_t repeatCount() const noexcept { return repeatCount_; }

    /// `CommandMap::kNoCommand` until a look-up has found one.
    std::size_t commandIndex() const noexcept { return commandIndex_; }

    /// A copy that is made during a run counts as executing too, until that run ends.
    bool executing() const noexcept { return !run_.expired(); }

    /// The text form. It has the count unless that is 1 and the name alone reads back as itself, also without the
    /// blanks that end it, which a file drops from its last step.
    [[nodiscard]] WispenString<wchar_t> asString() const;

    /// Makes the command with that display name the one to call, and gives its index or `CommandMap::kNoCommand`.
    std::size_t lookupCommand(WispenString<wchar_t> const& displayName);

    /// Calls the command `repeatCount()` times. It is looked up until it is found, and never again. A step that is
    /// already executing, or has no command, only says so in the debug window.
    ///
    /// The command may throw, and may overwrite or destroy this object.
    void execute();

private:
    friend class CommandMacro;
    friend class CommandMacroManager;

    /// Lives for as long as one call of `execute`.
    struct Run {};

    static void reportRecursion();

    WispenString<wchar_t> name_;
    std::uint32_t repeatCount_ = 1;
    std::size_t commandIndex_ = CommandMap::kNoCommand;
    std::weak_ptr<Run> run_;
};

#pragma once

#include "ruv/misc/commands/MacroElement.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <utility>
#include <vector>

/// A named sequence of commands that runs as one. A value; `CommandMacroManager` keeps the user's.
///
///     CommandMacro macro;
///     macro.setName(L"Tidy");
///     macro.addCommand(MacroElement(L"Nudge back", 3));
///     CommandMacroManager::instance().addMacro(macro);
///
/// Its file is UTF-8 text. Keys may be in any letter case, the first line with a key counts, and others are ignored:
///
///     Name=Tidy
///     Description=Closes the gap
///     Commands=Mark,Nudge back(3)
///
/// One thread at a time, and to run it, in turn with all other users of the command map.
class RUV_EXPORT CommandMacro {
public:
    using Text = WispenString<wchar_t>;

    CommandMacro() = default;

    /// See `load`.
    explicit CommandMacro(Text const& path);

    /// Also the display name of its command.
    Text const& name() const noexcept { return name_; }
    void setName(Text name) { name_ = std::move(name); }

    Text const& description() const noexcept { return description_; }
    void setDescription(Text description) { description_ = std::move(description); }

    /// The file that it came from, by which the manager knows it.
    Text const& path() const noexcept { return path_; }

    std::vector<MacroElement> const& elements() const noexcept { return elements_; }

    void addCommand(MacroElement const& element) { elements_.push_back(element); }
    void clearCommands() noexcept { elements_.clear(); }

    // These two do nothing for an index past the last element.
    void setCommand(unsigned short index, MacroElement const& element);
    void setRepeatCount(unsigned short index, unsigned short count);

    /// Becomes what the file holds. One that can't be read leaves nothing but the path. No command is looked up.
    void load(Text const& path);

    /// Leaves `path()` alone. False when the file couldn't be written; a file on disk then keeps the macro it held.
    ///
    /// The format escapes nothing: a line end is written as a blank, blanks at either end of a line's value don't
    /// read back, and a step with a comma in its name reads back as two.
    bool save(Text const& path) const;

    /// Runs the steps between the commands whose display names are "MacroStart" and "MacroEnd", if the application has
    /// them. A step that is reached again while it runs is skipped, and so is either of those two, by whichever macro.
    ///
    /// A step may change this macro, but not destroy it. One that throws ends the run, without "MacroEnd".
    void execute();

private:
    friend class CommandMacroManager;

    /// A copy that belongs to the file at `path`, with no step executing.
    CommandMacro idleCopy(Text const& path) const;

    /// The name as it reads back from a file.
    Text savedName() const;

    static void runBracket(MacroElement& bracket);

    std::vector<MacroElement> elements_;
    Text name_;
    Text description_;
    Text path_;
};

#pragma once

#include "ruv/misc/commands/CommandMacro.h"
#include "ruv/misc/notify/Notifier.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/base/NoDestructor.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

/// The user's macros: one "*.QvMacro" file each in the user's preferences folder, and one visible command each in the
/// command map, which keys can be bound to.
///
/// A macro is known by its path. Of several with one name, only the first has a command.
///
/// After each save listeners get a message with the macro's name, and after each deletion one with the empty text, both
/// of the wildcard type. A running macro may add, save or delete any macro, itself included, and runs on as it was.
/// Should it then call itself, the new version runs; a third inside those two is skipped as a recursion.
/// There is no lock: take turns with all other users of the command map.
class RUV_EXPORT CommandMacroManager : public Notifier {
public:
    using Text = WispenString<wchar_t>;

    /// The first call loads the files and registers their commands. Never destroyed.
    static CommandMacroManager& instance();

    /// `saveMacro` to a file that doesn't exist yet, named after the macro.
    void addMacro(CommandMacro const& macro);

    /// Writes the file. A failure is logged, changes no stored macro and is told to no listener.
    ///
    /// The macro stored for that path is replaced, and named as it will read back from the file. Under a new name it
    /// gets a new command, which takes over the keys; if another has that command already, the keys are left unbound.
    /// For any other path, what reads back goes to `addMacroInternal`, and listeners are told only if that accepts it.
    void saveMacro(CommandMacro const& macro, Text const& path);

    /// Removes the macro, its command and its file, but not its key bindings. Does nothing for an unknown path.
    void deleteMacro(Text const& path);

    /// The first with exactly that name, or an empty macro.
    [[nodiscard]] CommandMacro findMacro(Text const& name) const;

    [[nodiscard]] static WispenString<char> makeCommandName(CommandMacro const& macro);

    /// Stores the macro and registers its command, without a file or a message. False without a name or a step.
    bool addMacroInternal(CommandMacro const& macro);

    /// The handler of the macros' commands. The user pointer is the macro's index, which holds for the whole process.
    static void executeMacro(Cmd::Context const& context);

private:
    friend class NoDestructor<CommandMacroManager>;

    struct Slot {
        std::shared_ptr<CommandMacro> macro;  // Null once deleted. Replaced, never changed: a run may share it.
        std::size_t command = CommandMap::kNoCommand;

        bool ownsCommand() const;
    };

    CommandMacroManager();

    std::optional<std::size_t> findSlot(Text const& path) const;
    void registerCommand(std::size_t index);
    void replaceMacro(std::size_t index, CommandMacro replacement);
    void retire(Slot const& slot);
    bool isRenewingItself(CommandMacro const& macro) const;
    void announce(Text const& text) const;

    std::vector<Slot> slots_;
    std::vector<std::weak_ptr<CommandMacro>> retired_;  // Replaced or deleted, so alive only while they run.
};

#pragma once

#include "ruv/misc/commands/ComplexKeyboardEvent.h"
#include "ruv/misc/commands/KeyEvent.h"
#include "ruv/misc/core/StdAllocator.h"
#include "ruv/misc/core/Vector.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/notify/Guard.h"
#include "ruv/platform/os/iSettings.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class MappingManagerRegistryString;
class NotifyMsg;

/// The table that says which command a keyboard event runs. An event has one command; a command has any number of
/// events. Commands are known by their names in the command map.
///
///     KeybindingManager::instance()->bindCommandToKey("Play", {.key = ' '});
///     bool const taken = KeybindingManager::instance()->tryKey(event, type);
///
/// The defaults are the commands' own mappings. Each change goes at once to `UserConfig()`, as a difference from them,
/// and is replayed at the next start. The stored form tells mode 0 from the others only, and only for two keys.
///
/// Nothing reports a failure: a change that the settings don't keep is written again by the next change, or by the
/// same one made again. There is no lock: take turns with all other users of the command map.
class KeybindingManager {
public:
    using Text = WispenString<char>;

    static constexpr int kShutdownOrder = 100;

    /// Never null, and never destroyed. Register the application's commands before the first call.
    static KeybindingManager* instance();

    /// Has the stored macros loaded, so that their commands exist, and then calls `init`.
    KeybindingManager();

    KeybindingManager(KeybindingManager const&) = delete;
    KeybindingManager& operator=(KeybindingManager const&) = delete;

    /// Restores the user's assignments, and arranges for the shutdown to empty the table and the whole command map.
    void init();

    /// Makes the table the defaults, and leaves the settings alone. Of the registered commands that claim an event,
    /// the first gets it; that goes for the all-zero event too.
    void initFromCommandMap();

    /// Whether the event belongs to a registered command, which the all-zero event never does. The command is called
    /// for a press, and for other types only if it has `CommandMapRec::kAllKeyEvents`.
    bool tryKey(ComplexKeyboardEvent const& event, KeyEvent::eType type);

    /// Empty when there is none.
    [[nodiscard]] Text findCommandBoundToKey(ComplexKeyboardEvent const& event) const;

    /// In the order of the events. Narrow text is a command's name, and wide text its display name in any letter case.
    [[nodiscard]] std::vector<ComplexKeyboardEvent> getKeysAssignedToCommand(Text const& command) const;
    [[nodiscard]] std::vector<ComplexKeyboardEvent>
    getKeysAssignedToCommand(WispenString<wchar_t> const& displayName) const;

    /// Whether the event is among the command's default mappings, even if an earlier command gets it.
    [[nodiscard]] bool isDefaultAssignment(Text const& command, ComplexKeyboardEvent const& event) const;

    /// Takes the event from whichever command has it. Does nothing for a command that isn't registered.
    void bindCommandToKey(Text const& command, ComplexKeyboardEvent const& event);

    /// The settings stay as they are when the event's command is no longer registered.
    void unbindKey(ComplexKeyboardEvent const& event);

    /// Forgets all the user's changes, in the table and in the settings.
    void resetToDefault();

    /// Listens to the macro manager, and has nothing to do: a renamed macro moves its keys itself.
    int handleMacroChange(NotifyMsg const&) { return 0; }

    /// Builds the defaults and replays the stored changes over them. The first time for a user, it takes over the
    /// assignments of an older release instead, if there are any; those start from an empty table.
    void restoreUserKeyAssignments();

    /// Each name is a `MappingManagerRegistryString`. First unbinds the events whose value isn't "true", and then binds
    /// the others, each to the first registered command that is named for it.
    void importkeyAssignments(StdVector<iSettings::NameValuePair> const& pairs);

    /// Appends a line for each stored setting, value first: `true:GlobalCommands:"Play":0x0020::::`, `3:Version`.
    void exportMappings(Vector<Text>& lines);

    /// Resets to the defaults and applies such lines. Without a version above 2, and so for no lines, it starts from an
    /// empty table instead, and the settings keep what they held.
    void importMappings(Vector<Text> const& lines);

    /// The name's command, or the one that its console button stood for in older releases.
    [[nodiscard]] static Text getCommand(MappingManagerRegistryString const& name);

private:
    using Bindings = std::map<ComplexKeyboardEvent, Text>;
    using Change = std::pair<Text, ComplexKeyboardEvent>;

    void replay(StdVector<iSettings::NameValuePair> const& stored);

    /// Writes the change to the settings; one that they don't keep is written again at the next change.
    void store(Text const& command, ComplexKeyboardEvent const& event, bool bound);
    void storeUnstored();

    std::shared_ptr<Bindings> const bindings_ = std::make_shared<Bindings>();  // Shared with the clean-up at shutdown.
    std::vector<Qv::Ptr<Qv::Guard>> guards_;
    std::map<Change, bool> unstored_;  // Whether each change binds, for those that the settings didn't keep.
};

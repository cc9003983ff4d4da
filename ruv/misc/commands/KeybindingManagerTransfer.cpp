// The operations of `KeybindingManager` that carry assignments from another run, release or installation.

#include "ruv/misc/commands/CommandMap.h"
#include "ruv/misc/commands/KeybindingManager.h"
#include "ruv/misc/commands/MappingManagerRegistryString.h"
#include "ruv/misc/commands/detail/KeyAssignmentStore.h"
#include "ruv/misc/config/detail/StoredText.h"
#include "ruv/misc/core/BoolText.h"
#include "ruv/platform/base/AttribValuePair.h"
#include "ruv/platform/base/WhiteSpace.h"

#include <set>

namespace {

using Text = KeybindingManager::Text;
using Store = Qv::detail::KeyAssignmentStore;

constexpr char kConsoleMapper[] = "ConsoleMapper";
constexpr char kLineSeparator = ':';

struct ConsoleCommand {
    std::uint32_t button;
    char const* command;
};

constexpr ConsoleCommand kConsoleCommands[] = {
    {1, "Delete"},
    {2, "Insert"},
    {3, "Mark"},
    {4, "Remove"},
    {5, "Add cue"},
    {6, "Replace"},
    {7, "Jump forward"},
    {8, "Jump back"},
    {9, "Console.Swap"},
    {10, "Unmark"},
    {11, "Console.Play"},
    {12, "Console.Stop"},
    {13, "Console.Play backwards"},
    {14, "Nudge back"},
    {15, "Nudge forward"},
    {16, "Console.Uncue"},
    {17, "Console.Switch"},
    {18, "Join/Unjoin"},
    {21, "Jump to start"},
    {23, "Console.Backtime"},
    {27, "Jump to end"},
    {29, "Console.Mark All"},
    {30, "Trim In"},
    {31, "Trim Out"},
    {37, "Console.Undo"},
    {39, "Trim Last Out"},
    {40, "Trim Next In"},
    {45, "Console.Redo"},
    {46, "Console.Backwards Insert"},
    {0x2400'0001, "Console.ShuttleDec"},
    {0x2400'0002, "Console.ShuttleInc"},
};

bool isRegistered(Text const& command)
{
    return CommandMap::instance()->findCommand(command.c_str()) != CommandMap::kNoCommand;
}

/// One command has changed its name since users began to store it.
Text presentName(Text const& storedCommand)
{
    return storedCommand == "nudgePlayMachineLeft10" ? "nudge10backward" : storedCommand;
}

/// The stored assignments that parse, and say exactly "true" for `bound`, or else "false".
std::vector<MappingManagerRegistryString> selectAssignments(Store::Pairs const& stored, bool bound)
{
    Text const wanted = BoolAsString(bound);
    std::vector<MappingManagerRegistryString> assignments;
    for (auto const& [name, value] : stored) {
        MappingManagerRegistryString assignment;
        if (value == wanted && Store::isAssignmentName(name) && assignment.registryString(name))
            assignments.push_back(assignment);
    }
    return assignments;
}

}  // namespace

void KeybindingManager::restoreUserKeyAssignments()
{
    initFromCommandMap();
    if (Store::hasVersion()) {
        replay(Store::list());
    } else if (auto const older = Store::listOlderSection(); !older.empty()) {
        bindings_->clear();
        importkeyAssignments(older);
    }
    Store::storeVersion();
}

void KeybindingManager::replay(Store::Pairs const& stored)
{
    for (auto const& removed : selectAssignments(stored, /*bound=*/false))
        bindings_->erase(removed.item().event);

    for (auto const& added : selectAssignments(stored, /*bound=*/true)) {
        if (Text const command = presentName(added.command()); isRegistered(command))
            bindings_->insert_or_assign(added.item().event, command);
    }
}

void KeybindingManager::importkeyAssignments(Store::Pairs const& pairs)
{
    std::set<ComplexKeyboardEvent> removed;
    Bindings added;
    for (auto const& [name, value] : pairs) {
        MappingManagerRegistryString const assignment(name);
        ComplexKeyboardEvent const& event = assignment.item().event;
        Text const command = getCommand(assignment);
        if (event.key == 0 || command.empty())
            continue;
        if (value != BoolAsString(true))
            removed.insert(event);
        else if (isRegistered(command))  // What a deleted macro left behind mustn't hide the key's present command.
            added.try_emplace(event, command);
    }

    for (auto const& event : removed)
        unbindKey(event);
    for (auto const& [event, command] : added)
        bindCommandToKey(command, event);
}

void KeybindingManager::exportMappings(Vector<Text>& lines)
{
    for (auto const& [name, value] : Store::list())
        lines.add(value + kLineSeparator + name);
}

void KeybindingManager::importMappings(Vector<Text> const& lines)
{
    int version = 0;
    Store::Pairs pairs;
    for (auto const& line : lines) {
        Qv::AttribValuePair const halves(line, kLineSeparator);
        iSettings::NameValuePair const pair{.name = halves.value(), .value = halves.name()};  // The value comes first.
        if (isEssentiallyEmpty(pair.name))
            continue;
        if (pair.value == BoolAsString(true) || pair.value == BoolAsString(false))
            pairs.push_back(pair);
        else if (pair.name == Store::kVersionName)
            version = Qv::detail::leadingInt(pair.value);
    }

    if (version < Store::kVersion)
        bindings_->clear();
    else
        resetToDefault();
    importkeyAssignments(pairs);
}

Text KeybindingManager::getCommand(MappingManagerRegistryString const& name)
{
    if (name.mapper() == kConsoleMapper) {
        for (auto const& [button, command] : kConsoleCommands) {
            if (name.legacyKey() == (KeyCode::kConsoleButton | button))
                return command;
        }
    }
    return name.command();
}

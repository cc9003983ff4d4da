/*
 * Keeps each stored macro in step with its file, its command and the keys bound to that command. A
 * slot's index travels through the command map as the handler's user pointer, and executeMacro
 * turns it back into a slot; slots are therefore appended or emptied, but not erased. Saving
 * writes the file first and touches the slots only if that succeeds. Versions that leave their
 * slot are tracked by weak pointers, which tell how many of them are still running.
 */
#include "ruv/misc/commands/CommandMacroManager.h"

#include "ruv/misc/commands/KeybindingManager.h"
#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/files/FilespecUtils.h"
#include "ruv/misc/files/FolderFunctions.h"
#include "ruv/misc/files/QvPaths.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"

#include <algorithm>
#include <tuple>

namespace {

using Text = CommandMacroManager::Text;
using Keys = std::vector<ComplexKeyboardEvent>;

constexpr wchar_t kMacroExtension[] = L".QvMacro";
constexpr ResId kMacrosCategoryText{11875};

Text const& macroFolder()
{
    return getPrefsDirectory(iSettings::eType::user);
}

void logFailedSave()
{
    LogBoth("Failed to save macro file");
}

/// Unbinds the command's keys, and gives them. It must still be registered, or they would stay in the settings.
Keys takeKeysFrom(WispenString<char> const& command)
{
    auto& bindings = *KeybindingManager::instance();
    Keys keys = bindings.getKeysAssignedToCommand(command);
    // A default event is dropped from the list, so that it is neither unbound here nor bound to
    // the new command later.
    std::erase(keys, ComplexKeyboardEvent());
    for (auto const& key : keys)
        bindings.unbindKey(key);
    return keys;
}

}  // namespace

CommandMacroManager& CommandMacroManager::instance()
{
    static NoDestructor<CommandMacroManager> manager;
    return *manager;
}

CommandMacroManager::CommandMacroManager()
{
    StdVector<Text> paths;
    getDirectoryContents(macroFolder(), Text(L"*") + kMacroExtension, paths, kListNoFolders);
    // A file that gives no name or no step is refused by addMacroInternal, so it gets no slot and
    // no command, but stays on disk.
    for (auto const& path : paths)
        addMacroInternal(CommandMacro(path));
}

void CommandMacroManager::addMacro(CommandMacro const& macro)
{
    Text path;
    auto const status = Qv::FilespecUtils::makeValidFilespecNTFS(path, macroFolder(), macro.name(), kMacroExtension,
                                                                 /*keepExisting=*/false, L'_');
    if (Qv::FilespecUtils::isOk(status))
        saveMacro(macro, path);
    else
        logFailedSave();
}

void CommandMacroManager::saveMacro(CommandMacro const& macro, Text const& path)
{
    if (!macro.save(path)) {
        logFailedSave();
        return;
    }

    // A known path keeps its slot, and with it the index that its command carries. The copy is
    // given this path because the macro passed in may have come from another file, and later
    // lookups go by path.
    if (auto const index = findSlot(path))
        replaceMacro(*index, macro.idleCopy(path));
    else if (!addMacroInternal(CommandMacro(path)))
        return;
    announce(macro.name());
}

void CommandMacroManager::deleteMacro(Text const& path)
{
    auto const index = findSlot(path);
    if (!index)
        return;

    Slot& slot = slots_[*index];
    if (slot.ownsCommand())
        CommandMap::instance()->deregisterCommand(slot.command);
    // Has to come before the slot is emptied, since the weak pointer is taken from the macro that
    // the slot still holds. The emptied slot stays in the list, because erasing it would shift the
    // indexes that the commands of later slots carry.
    retire(slot);
    slot = {};
    // The macro is gone from the table either way; a file that stays is loaded again at the next start.
    std::ignore = OS().files().deleteFile(path);
    announce({});
}

CommandMacro CommandMacroManager::findMacro(Text const& name) const
{
    for (auto const& slot : slots_) {
        if (slot.macro && slot.macro->name() == name)
            return *slot.macro;
    }
    return {};
}

WispenString<char> CommandMacroManager::makeCommandName(CommandMacro const& macro)
{
    return "CommandMacroManager_" + toUTF8(macro.name());
}

bool CommandMacroManager::addMacroInternal(CommandMacro const& macro)
{
    if (macro.name().empty() || macro.elements().empty())
        return false;
    // The slot must be in place before registerCommand, which reads the macro's name from it and
    // passes on its index.
    slots_.push_back({std::make_shared<CommandMacro>(macro.idleCopy(macro.path()))});
    registerCommand(slots_.size() - 1);
    return true;
}

void CommandMacroManager::executeMacro(Cmd::Context const& context)
{
    auto const& manager = instance();
    auto const index = reinterpret_cast<std::uintptr_t>(context.userPointer);
    // The copied pointer keeps this version alive through the run, even if a step replaces or
    // deletes the macro, or adds one and so moves the slots in memory.
    std::shared_ptr<CommandMacro> const macro = index < manager.slots_.size() ? manager.slots_[index].macro : nullptr;
    if (!macro)
        return;
    if (manager.isRenewingItself(*macro))
        MacroElement::reportRecursion();
    else
        macro->execute();
}

/// Asks the map too, since others can deregister the command and register another under its name.
bool CommandMacroManager::Slot::ownsCommand() const
{
    // The test for a command comes first because an emptied slot has no macro to take a name from.
    return command != CommandMap::kNoCommand &&
           CommandMap::instance()->findCommand(makeCommandName(*macro).c_str()) == command;
}

std::optional<std::size_t> CommandMacroManager::findSlot(Text const& path) const
{
    for (std::size_t index = 0; index < slots_.size(); ++index) {
        if (slots_[index].macro && slots_[index].macro->path() == path)
            return index;
    }
    return std::nullopt;
}

/// Gives the slot a command, unless the name is taken.
void CommandMacroManager::registerCommand(std::size_t index)
{
    auto& commands = *CommandMap::instance();
    Slot& slot = slots_[index];
    auto const name = makeCommandName(*slot.macro);
    // The slot then keeps kNoCommand, so ownsCommand is false for it, and deleting this macro
    // leaves the other's command alone.
    if (commands.findCommand(name.c_str()) != CommandMap::kNoCommand)
        return;

    Cmd::Function const handler(executeMacro, reinterpret_cast<void*>(index));
    Cmd::Presentation const presentation{slot.macro->name(), slot.macro->description(), kMacrosCategoryText};
    slot.command = commands.registerCommand({name, handler, presentation, CommandMapRec::kUserVisible, MapItem()});
}

void CommandMacroManager::replaceMacro(std::size_t index, CommandMacro replacement)
{
    Slot& slot = slots_[index];
    retire(slot);
    replacement.setName(replacement.savedName());  // Or the next start wouldn't know the command that has the keys.
    auto const oldName = makeCommandName(*slot.macro);
    auto const newName = makeCommandName(replacement);
    auto macro = std::make_shared<CommandMacro>(std::move(replacement));
    // Under the same name the command and its keys can stay as they are: the handler knows just
    // the index, so its next call finds the new version in the slot.
    if (newName == oldName) {
        slot.macro = std::move(macro);
        return;
    }

    Keys keys;
    if (slot.ownsCommand()) {
        keys = takeKeysFrom(oldName);
        CommandMap::instance()->deregisterCommand(slot.command);
    }
    // Also resets the command to kNoCommand, so that no old index is left behind if
    // registerCommand finds the new name taken.
    slot = {std::move(macro)};
    registerCommand(index);
    if (slot.ownsCommand()) {
        for (auto const& key : keys)
            KeybindingManager::instance()->bindCommandToKey(newName, key);
    }
}

void CommandMacroManager::retire(Slot const& slot)
{
    // A retired version expires as soon as its slot lets go of it, unless a run still shares it.
    // Clearing those out on each call keeps the list from growing with every save.
    std::erase_if(retired_, [](auto const& macro) { return macro.expired(); });
    retired_.push_back(slot.macro);
}

/// Each saved version has idle steps, so they can't stop a macro that saves itself and then calls itself. It gets as
/// deep as one that only calls itself.
bool CommandMacroManager::isRenewingItself(CommandMacro const& macro) const
{
    constexpr int kMaxNestedVersions = 2;

    auto const isRunningNamesake = [&macro](std::weak_ptr<CommandMacro> const& retired) {
        auto const running = retired.lock();
        return running && running->name() == macro.name();
    };
    // Say version 1 saves itself and then calls itself: one retired version is alive, so version 2
    // runs. If that does the same, versions 1 and 2 are both alive, the count is 2, and version 3
    // is reported as a recursion instead of run.
    return std::ranges::count_if(retired_, isRunningNamesake) >= kMaxNestedVersions;
}

void CommandMacroManager::announce(Text const& text) const
{
    constexpr int kType = NotifyMsgTypeDictionary::wildcardId;
    issueNotification(NotifyMsg(text, kType), kType);
}

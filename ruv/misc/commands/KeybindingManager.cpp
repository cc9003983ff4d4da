#include "ruv/misc/commands/KeybindingManager.h"

#include "ruv/misc/commands/CommandMacroManager.h"
#include "ruv/misc/commands/CommandMap.h"
#include "ruv/misc/commands/detail/KeyAssignmentStore.h"
#include "ruv/platform/base/Application.h"
#include "ruv/platform/base/NoDestructor.h"

#include <algorithm>

namespace {

using Text = KeybindingManager::Text;
using Store = Qv::detail::KeyAssignmentStore;

CommandMapRec const* findRecord(Text const& command)
{
    auto const& commands = *CommandMap::instance();
    return commands.getCommand(commands.findCommand(command.c_str()));
}

template <class Predicate>
CommandMapRec const* findFirstRecord(Predicate matches)
{
    auto const& commands = *CommandMap::instance();
    for (std::size_t index = 0; index < commands.size(); ++index) {
        if (matches(*commands.getCommand(index)))
            return commands.getCommand(index);
    }
    return nullptr;
}

bool isDeregistered(CommandMapRec const& record)
{
    return record.name().empty();
}

bool claims(CommandMapRec const& record, ComplexKeyboardEvent const& event)
{
    return std::ranges::any_of(record.defaultMappings(), [&](MapItem const& item) { return item.event == event; });
}

/// Whether `initFromCommandMap` would give the event to this command, and not to an earlier one that claims it too.
bool getsByDefault(Text const& command, ComplexKeyboardEvent const& event)
{
    auto const* const first =
        findFirstRecord([&](CommandMapRec const& record) { return !isDeregistered(record) && claims(record, event); });
    return first && first->name() == command;
}

/// Only what differs from the defaults is stored. True when the settings kept it.
bool storeBinding(Text const& command, ComplexKeyboardEvent const& event, bool bound)
{
    if (bound == getsByDefault(command, event))
        return Store::forget(command, event);
    return Store::record(command, event, bound);
}

}  // namespace

KeybindingManager* KeybindingManager::instance()
{
    static NoDestructor<KeybindingManager> manager;
    return manager.get();
}

KeybindingManager::KeybindingManager()
{
    guards_.push_back(CommandMacroManager::instance().registerNotification(
        new MethodCallback<KeybindingManager, NotifyMsg>(this, &KeybindingManager::handleMacroChange),
        NotifyMsgTypeDictionary::wildcardId));
    init();
}

void KeybindingManager::init()
{
    restoreUserKeyAssignments();
    auto const cleanUp = [bindings = bindings_] {
        bindings->clear();
        CommandMap::instance()->clear();
    };
    Qv::Application::instance().atShutdown(cleanUp, kShutdownOrder);
}

void KeybindingManager::initFromCommandMap()
{
    bindings_->clear();
    auto const& commands = *CommandMap::instance();
    for (std::size_t index = 0; index < commands.size(); ++index) {
        CommandMapRec const& record = *commands.getCommand(index);
        if (isDeregistered(record))
            continue;
        for (auto const& item : record.defaultMappings())
            bindings_->try_emplace(item.event, record.name());
    }
}

bool KeybindingManager::tryKey(ComplexKeyboardEvent const& event, KeyEvent::eType type)
{
    Text const command = findCommandBoundToKey(event);
    if (command.empty() || event == ComplexKeyboardEvent())
        return false;
    CommandMapRec const* const record = findRecord(command);
    if (!record)
        return false;

    bool const isPress = type == KeyEvent::eType::press;
    if (record->attribs() & CommandMapRec::kAllKeyEvents)
        record->call({isPress ? Cmd::Context::eKind::keyPress : Cmd::Context::eKind::otherKeyEvent});
    else if (isPress)
        record->call({Cmd::Context::eKind::plain});
    return true;
}

Text KeybindingManager::findCommandBoundToKey(ComplexKeyboardEvent const& event) const
{
    auto const binding = bindings_->find(event);
    return binding == bindings_->end() ? Text() : binding->second;
}

std::vector<ComplexKeyboardEvent> KeybindingManager::getKeysAssignedToCommand(Text const& command) const
{
    std::vector<ComplexKeyboardEvent> events;
    for (auto const& [event, boundCommand] : *bindings_) {
        if (boundCommand == command)
            events.push_back(event);
    }
    return events;
}

std::vector<ComplexKeyboardEvent>
KeybindingManager::getKeysAssignedToCommand(WispenString<wchar_t> const& displayName) const
{
    auto const& commands = *CommandMap::instance();
    CommandMapRec const* const record = commands.getCommand(commands.findCommandByDisplayName(displayName));
    return record ? getKeysAssignedToCommand(record->name()) : std::vector<ComplexKeyboardEvent>();
}

bool KeybindingManager::isDefaultAssignment(Text const& command, ComplexKeyboardEvent const& event) const
{
    auto const* const named = findFirstRecord([&](CommandMapRec const& record) { return record.name() == command; });
    return named && claims(*named, event);
}

void KeybindingManager::bindCommandToKey(Text const& command, ComplexKeyboardEvent const& event)
{
    storeUnstored();
    if (!findRecord(command) || findCommandBoundToKey(event) == command)
        return;
    unbindKey(event);
    bindings_->emplace(event, command);
    store(command, event, /*bound=*/true);
}

void KeybindingManager::unbindKey(ComplexKeyboardEvent const& event)
{
    storeUnstored();
    auto const binding = bindings_->find(event);
    if (binding == bindings_->end())
        return;
    if (findRecord(binding->second))
        store(binding->second, event, /*bound=*/false);
    bindings_->erase(binding);
}

void KeybindingManager::resetToDefault()
{
    unstored_.clear();
    Store::clear();
    initFromCommandMap();
}

void KeybindingManager::store(Text const& command, ComplexKeyboardEvent const& event, bool bound)
{
    if (storeBinding(command, event, bound))
        unstored_.erase({command, event});
    else
        unstored_.insert_or_assign({command, event}, bound);
}

void KeybindingManager::storeUnstored()
{
    std::erase_if(unstored_, [](auto const& change) {
        auto const& [commandAndEvent, bound] = change;
        return storeBinding(commandAndEvent.first, commandAndEvent.second, bound);
    });
}

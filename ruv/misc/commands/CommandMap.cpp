/*
 * Stores command records in a list and finds them by name through a separate index. A record's
 * position is the number that callers keep, so deregistering invalidates the record where it
 * stands and frees its name, rather than erasing it and shifting the rest. A name registered again
 * after that gets a new record at the end. Clearing is the exception: it drops all records, and
 * numbers handed out before no longer hold.
 */
#include "ruv/misc/commands/CommandMap.h"

#include "ruv/platform/base/TextCase.h"

namespace {

bool isUserVisible(eCmdScope scope, UIString const& displayName)
{
    return scope == eCmdScope::visible || (scope == eCmdScope::visibleIfNamed && !displayName.resolve().empty());
}

}  // namespace

CommandMap* CommandMap::instance()
{
    static NoDestructor<CommandMap> map;
    return map.get();
}

std::size_t CommandMap::registerCommand(CommandMapRec const& record)
{
    // Enters the name with the position that its record is about to get: with 5 records stored, a
    // new name maps to 5, and push_back puts the record there. A name already present yields the
    // number it has, or kNoCommand if the record there has since been renamed.
    auto const [entry, isNew] = indexByName_.try_emplace(record.name(), records_.size());
    if (!isNew)
        return records_[entry->second].name() == record.name() ? entry->second : kNoCommand;

    try {
        records_.push_back(record);
    } catch (...) {
        // Otherwise the name would point past the end of the list, and the next record to be added
        // would answer to it.
        indexByName_.erase(entry);
        throw;
    }
    return entry->second;
}

std::size_t CommandMap::registerCommand(char const* name, Cmd::Function const& handler, UIString const& displayName,
                                        UIString const& description, eCmdScope scope, MapItem const& defaultMapping)
{
    unsigned const attributes = isUserVisible(scope, displayName) ? CommandMapRec::kUserVisible : 0u;
    return registerCommand(CommandMapRec(name, handler, {displayName, description, {}}, attributes, defaultMapping));
}

void CommandMap::registerCommands(std::vector<CommandMapRec> const& records)
{
    // A name that is already taken doesn't stop the loop, and the results are dropped, so callers
    // look up numbers by name afterwards.
    for (auto const& record : records)
        registerCommand(record);
}

bool CommandMap::deregisterCommand(std::size_t index)
{
    CommandMapRec* const record = getCommand(index);
    if (!record)
        return false;

    // A record that was renamed, or is deregistered again, may bear the name of another.
    if (findCommand(record->name().c_str()) == index)
        indexByName_.erase(record->name());
    record->invalidate();
    return true;
}

void CommandMap::clear()
{
    indexByName_.clear();
    records_.clear();
}

std::size_t CommandMap::findCommand(char const* name) const
{
    auto const entry = indexByName_.find(name);
    return entry == indexByName_.end() ? kNoCommand : entry->second;
}

std::size_t CommandMap::findCommandByDisplayName(WispenString<wchar_t> const& displayName) const
{
    // Searches in order of registration, so the earliest of several commands with the same display
    // name is found.
    for (std::size_t index = 0; index < records_.size(); ++index) {
        if (Qv::equalsIgnoringCase(records_[index].displayName().view(), displayName.view()))
            return index;
    }
    return kNoCommand;
}

CommandMapRec const* CommandMap::getCommand(std::size_t index) const
{
    return index < records_.size() ? &records_[index] : nullptr;
}

CommandMapRec* CommandMap::getCommand(std::size_t index)
{
    return index < records_.size() ? &records_[index] : nullptr;
}

void CommandMap::callCommand(std::size_t index, Cmd::Context const& context)
{
    if (CommandMapRec const* const record = getCommand(index))
        record->call(context);
}

void CommandMap::callCommand(char const* name, Cmd::Context const& context)
{
    // An unknown name goes on as kNoCommand, for which getCommand must find no record, so nothing
    // is called.
    callCommand(findCommand(name), context);
}

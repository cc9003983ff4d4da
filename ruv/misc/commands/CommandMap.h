#pragma once

#include "ruv/misc/commands/CommandMapRec.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/base/NoDestructor.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

/// Whether the user sees a command. Any other value hides it.
enum class eCmdScope : std::int32_t {
    hidden = 0,
    visible = 1,
    visibleIfNamed = 2,  ///< When its display name resolves to a text that isn't empty.
};

/// The application's named commands. A command's id is its index.
///
///     auto& commands = *CommandMap::instance();
///     commands.registerCommand("Play", play, kPlayText, {}, eCmdScope::visible, MapItem());
///     commands.callCommand("Play", {});
///
/// Until `clear`, a record keeps its index and its address, and no index is given out twice. Handlers run on the
/// caller's thread and may do anything to the map. There is no lock: all users must take turns.
class RUV_EXPORT CommandMap {
public:
    static constexpr std::size_t kNoCommand = ~std::size_t{0};

    /// Never null, and never destroyed.
    static CommandMap* instance();

    CommandMap(CommandMap const&) = delete;
    CommandMap& operator=(CommandMap const&) = delete;

    /// For a name that is already here nothing changes, and the result is the first registration's index; or
    /// `kNoCommand`, if that record has been given another name since.
    std::size_t registerCommand(CommandMapRec const& record);

    /// Such a command has no category.
    std::size_t registerCommand(char const* name, Cmd::Function const& handler, UIString const& displayName,
                                UIString const& description, eCmdScope scope, MapItem const& defaultMapping);

    void registerCommands(std::vector<CommandMapRec> const& records);

    /// Frees the name and leaves the record in its place, invalidated. False for an index out of range.
    bool deregisterCommand(std::size_t index);

    /// Ends all indices and records.
    void clear();

    /// The number of records, deregistered ones included.
    std::size_t size() const noexcept { return records_.size(); }

    /// By exact name, or `kNoCommand`. Null is the empty name. Allocates nothing.
    [[nodiscard]] std::size_t findCommand(char const* name) const;

    /// The first whose `displayName` is this in any letter case, or `kNoCommand`. Walks all records, so the empty text
    /// finds a deregistered one.
    [[nodiscard]] std::size_t findCommandByDisplayName(WispenString<wchar_t> const& displayName) const;

    /// Null for an index out of range.
    [[nodiscard]] CommandMapRec const* getCommand(std::size_t index) const;
    [[nodiscard]] CommandMapRec* getCommand(std::size_t index);

    /// These do nothing for a command that isn't here.
    void callCommand(std::size_t index, Cmd::Context const& context);
    void callCommand(char const* name, Cmd::Context const& context);

private:
    friend class NoDestructor<CommandMap>;

    CommandMap() = default;

    std::deque<CommandMapRec> records_;
    std::map<WispenString<char>, std::size_t, std::less<>> indexByName_;
};

#pragma once

#include "ruv/misc/core/StdAllocator.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iObject.h"
#include "ruv/misc/notify/Notifier.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>
#include <utility>

/// The paths that the user has used lately, kept in one preference. Each file system can have a list of its own.
///
/// They are stored joined by '|', so a path that holds one is restored as several. One thread at a time.
class RUV_EXPORT RecentPaths {
public:
    using Path = WispenString<wchar_t>;

    /// The payload of the messages to listeners.
    struct Event : virtual iObject {
        enum class eKind : std::int32_t { added = 0, cleared = 1 };

        Event(Path addedPath, eKind eventKind) : path(std::move(addedPath)), kind(eventKind) {}

        Path path;  ///< Empty for `cleared`.
        eKind kind;
    };

    /// Adding to a full list drops the oldest path.
    static constexpr unsigned kCapacity = 31;

    /// The list with the empty id. Made on first use, and never destroyed.
    static RecentPaths& instance();

    /// Starts with what is stored for that id.
    explicit RecentPaths(WispenString<char> fileSystemID);

    /// Oldest first.
    StdVector<Path> const& paths() const noexcept { return paths_; }

    /// The name of the preference.
    [[nodiscard]] WispenString<char> getPrefKey() const;

    // Listeners aren't told of these two.

    /// Changes to that file system's stored list.
    void setFileSystemID(WispenString<char> const& id);
    void restore();

    void save();

    /// Saves the list and tells the listeners. Does nothing for a path that is listed, which keeps its place.
    void add(Path const& path);

    /// Saves and tells the listeners, even when the list was empty.
    void clear();

    [[nodiscard]] Qv::Ptr<Qv::Guard> addListener(Qv::Ptr<iCallbackBase<int, NotifyMsg>> const& callback);

private:
    void announce(Path const& path, Event::eKind kind) const;

    StdVector<Path> paths_;
    WispenString<char> fileSystemID_;
    Notifier notifier_;
};

#pragma once

#include "ruv/misc/files/Directory.h"
#include "ruv/platform/base/Export.h"

/// Walks a `Directory` in its order, forwards only.
///
///     DirectoryIterator walk(&listing);
///     for (DirectoryEntry* entry = *walk; entry; entry = walk.next())
///         show(entry->name);
///
/// It takes no lock. The listing must outlive the walk, and keep the entry at the position. Whatever gives an entry
/// gives null when there is none.
class RUV_EXPORT DirectoryIterator {
public:
    DirectoryIterator() = default;
    explicit DirectoryIterator(Directory* listing) { set(listing); }
    DirectoryIterator(DirectoryIterator const&) = default;
    DirectoryIterator& operator=(DirectoryIterator const&) = default;
    virtual ~DirectoryIterator() = default;

    /// Starts at the first entry of `listing`, which may be null.
    void set(Directory* listing) noexcept;
    void reset() noexcept { set(nullptr); }

    /// Whether the position is on an entry.
    [[nodiscard]] bool valid() const noexcept;
    [[nodiscard]] DirectoryEntry* operator*() const noexcept;

    /// Doesn't move the position.
    [[nodiscard]] DirectoryEntry* first() const noexcept;

    /// Moves on, and gives the entry there. From past the end it goes back to the first entry, but gives null.
    DirectoryEntry* next() noexcept;

    /// Moves on, unless the position is past the end.
    void incPosn() noexcept;

    // There is no way back: these two leave the position where it is.
    void decPosn() noexcept {}
    DirectoryEntry* previous() noexcept { return nullptr; }

private:
    Directory* listing_ = nullptr;
    Directory::FileMap::iterator position_;
};

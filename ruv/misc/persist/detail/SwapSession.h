#pragma once

#include "ruv/misc/persist/TagMarker.h"
#include "ruv/platform/base/CriticalSection.h"

#include <functional>
#include <vector>

namespace Qv::detail {

/// One use of a table's swap file, from opening it to the end of the scope. The sessions of one table take turns.
///
/// A save that ends without a successful `commit`, even by an exception, leaves the file and the markers as they were.
class SwapSession {
public:
    explicit SwapSession(TagMarkerTable& table);
    ~SwapSession();

    SwapSession(SwapSession const&) = delete;
    SwapSession& operator=(SwapSession const&) = delete;

    /// The session in which *this thread* has the table's file open, or null. `table` may be null.
    static SwapSession* runningOn(TagMarkerTable const* table);

    /// `behaviour` is `StreamFile::kRead` or `kWrite`. False as well inside another session of the same table.
    [[nodiscard]] bool open(WispenString<wchar_t> const& path, iFile::eOpenBehaviour behaviour);

    /// Closes the file and writes nothing, which fails the read or the save that is under way.
    void abandon();

    StreamFile& file() noexcept { return file_; }

    /// Hands each whole object of a registered class to `accept`, until that gives false or the reading fails. Gives
    /// the error text, which names `caller` if a `Qv::Exception::Base` was the cause.
    [[nodiscard]] GrowString readAll(char const* caller, std::function<bool(Ptr<Streamable> const&)> const& accept);

    /// The marker's object, if that is what lies where it was last written. The file's position stays.
    [[nodiscard]] Ptr<Taggable> readBack(TagMarker const& marker, GrowString& errorText);

    /// Writes at the file's position and tells the marker where. Does nothing unless the file is open for writing.
    void write(TagMarker& marker, Ptr<Taggable> const& object);

    /// Between writes: whether one has failed.
    bool spoilt() const noexcept { return unfinishedWrites_ != 0; }

    /// Puts the new file in place of the old, unless a write has failed.
    [[nodiscard]] bool commit();

private:
    /// What a marker held before it was written.
    struct UndoRecord {
        Ptr<TagMarker> marker;
        Ptr<Taggable> object;
        TagMarker::Location location;
    };

    class Detour;

    PStream makeStream();
    void undoWrites();

    TagMarkerTable& table_;
    ScopedLock<CriticalSection> const turn_;
    StreamFile file_;
    bool writing_ = false;
    unsigned unfinishedWrites_ = 0;
    std::vector<UndoRecord> undoRecords_;
    std::vector<TagMarker const*> beingReadBack_;
};

}  // namespace Qv::detail

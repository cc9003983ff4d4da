#pragma once

#include "ruv/misc/tasks/ScopedReadWrite.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iThreadEvent.h"

#include <cstdint>
#include <vector>

/// A reader/writer mutex that knows its holders, so that a thread may read again, write again, read while it writes and
/// become the writer while it reads. Hold it with a `ScopedReader` or a `ScopedWriter`.
class RUV_EXPORT RUV_CAPABILITY("lock") SharedMutex {
public:
    SharedMutex();

    /// Waits until the last reader has left.
    ~SharedMutex();

    /// Never waits on a thread that reads already.
    void enterAsReader() RUV_ACQUIRE_SHARED();

    /// False, and no change, when the calling thread holds no read.
    bool leaveAsReader() RUV_RELEASE_SHARED();

    /// Sets the caller's own reads aside until the matching `leaveAsWriter`. Another writer may get in first, so what
    /// was read before may have changed.
    void enterAsWriter() RUV_ACQUIRE();

    /// Does nothing on a thread that isn't the writer.
    void leaveAsWriter() RUV_RELEASE();

    [[nodiscard]] bool isReader(Qv::ThreadId thread) const;

    /// Drops every read that the thread holds, and gives their number.
    std::uint16_t removeReaders(Qv::ThreadId thread);

private:
    bool readAgain(Qv::ThreadId thread);
    bool holdsRead(Qv::ThreadId thread) const RUV_REQUIRES(listLock_);
    void addReads(Qv::ThreadId thread, std::size_t count);
    std::size_t removeReads(Qv::ThreadId thread);

    CriticalSection writerLock_;  // Taken before `listLock_`.
    mutable CriticalSection listLock_;
    Qv::Ptr<iThreadEvent> const noReaders_;                        // Set while `readers_` is empty.
    std::vector<Qv::ThreadId> readers_ RUV_GUARDED_BY(listLock_);  // One entry for each read.
    std::vector<std::size_t>
        setAside_ RUV_GUARDED_BY(writerLock_);  // The writer's reads, for each level of its nesting.
};

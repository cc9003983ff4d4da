#pragma once

#include "ruv/misc/tasks/ScopedReadWrite.h"
#include "ruv/misc/tasks/ThreadBlindLock.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>

/// A lock that admits readers or writers, never both, each up to a limit. With a limit of one writer it is an ordinary
/// reader/writer lock.
///
///     RWLock lock(RWLock::ePrioritisation::writers, 100, 1);
///     ScopedReader const reading(lock);
///
/// When the last holder of one side leaves, all who wait on the other side enter together. The lock doesn't know its
/// holders: any thread may leave for another, and a holder that enters again may wait for itself.
class RUV_EXPORT RUV_CAPABILITY("lock") RWLock {
public:
    /// The side whose waiting keeps newcomers of the other side out. Any other value means neither.
    enum class ePrioritisation : std::int32_t {
        readers = 0,
        writers = 1,
        neither = 2,
    };

    RWLock(ePrioritisation prioritisation, unsigned maxReaders, unsigned maxWriters);

    /// Expects no holders. Gives a thread that is just leaving a moment to finish.
    ~RWLock();

    /// True once the lock is held. With `tryOnly`, false instead of waiting for other holders.
    bool enterAsReader(bool tryOnly = false) RUV_TRY_ACQUIRE_SHARED(true) { return enter(readers_, writers_, tryOnly); }
    bool enterAsWriter(bool tryOnly = false) RUV_TRY_ACQUIRE(true) { return enter(writers_, readers_, tryOnly); }

    void leaveAsReader() RUV_RELEASE_SHARED() { leave(readers_, writers_); }
    void leaveAsWriter() RUV_RELEASE() { leave(writers_, readers_); }

private:
    struct Side {
        Side(unsigned limit, bool precedence);

        bool keepsOthersOut() const { return active > 0 || (hasPrecedence && waiting > 0); }

        Qv::Ptr<iSemaphore> const slots;
        bool const hasPrecedence;
        ThreadBlindLock gate;  // Closed by the other side as it arrives, and opened as its last holder leaves.
        int active = 0;
        int waiting = 0;
    };

    bool enter(Side& own, Side& other, bool tryOnly);
    // Both may keep the guard taken for another thread to release, which the analysis can't follow.
    void waitAtGate(Side& own) RUV_NO_THREAD_SAFETY_ANALYSIS;
    void leave(Side& own, Side& other) RUV_NO_THREAD_SAFETY_ANALYSIS;

    // Protects the counts, and is passed on like a baton: whoever opens a gate for waiting threads keeps it taken, and
    // the last of them to come through releases it.
    ThreadBlindLock guard_;
    Side readers_;
    Side writers_;
};

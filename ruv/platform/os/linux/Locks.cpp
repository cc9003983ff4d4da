/*
 * Implements the locks for use within the process. The mutex rests on an automatic event that is
 * set while nobody holds it, with owner and depth added for repeated locking; the semaphore guards
 * its count with a monitor.
 */
#include "ruv/platform/os/linux/Locks.h"

#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/os/linux/LocalEvent.h"
#include "ruv/platform/os/linux/Monitor.h"

#include <algorithm>
#include <atomic>

namespace Qv::Platform {
namespace {

class SharedCriticalSection final : public iCriticalSection {
public:
    void enter() RUV_ACQUIRE() override { section_.enter(); }
    void leave() RUV_RELEASE() override { section_.leave(); }

private:
    CriticalSection section_;
};

class Mutex final : public iMutex {
public:
    eWaitResult lock(std::uint32_t timeoutMs) override
    {
        // The owner doesn't wait again, as it would be waiting for itself. Two locks and two
        // unlocks take the depth through 1, 2, 1, 0, and only the last frees the mutex.
        if (!isHeldByCaller()) {
            if (vacant_.wait(timeoutMs) == eWaitResult::timedOut)
                return eWaitResult::timedOut;
            owner_ = currentThreadId();
        }
        ++depth_;
        return eWaitResult::signalled;
    }

    void unlock() override
    {
        if (!isHeldByCaller() || --depth_ != 0)
            return;
        // Must come before `set`: the next owner may store its id at once, and this would
        // overwrite it.
        owner_ = CriticalSection::kNoOwner;
        vacant_.set();
    }

private:
    bool isHeldByCaller() const { return owner_ == currentThreadId(); }

    LocalEvent vacant_{iThreadEvent::eReset::automatic, iThreadEvent::eState::set};  // Its queue makes the mutex fair.
    std::atomic<ThreadId> owner_ = CriticalSection::kNoOwner;
    // Not atomic, since only the thread that holds the mutex touches it.
    unsigned depth_ = 0;
};

class Semaphore final : public iSemaphore {
public:
    Semaphore(std::uint32_t initialCount, std::uint32_t maximum)
        : count_(std::min(initialCount, maximum)), maximum_(maximum)
    {
    }

    eWaitResult wait(std::uint32_t timeoutMs) override
    {
        // Taken before the lock, so time spent entering the monitor counts towards the time-out.
        Deadline const deadline(timeoutMs);
        ScopedLock const held(monitor_);
        eWaitResult const result = monitor_.waitUntil(deadline, [this] { return count_ > 0; });
        if (result == eWaitResult::signalled)
            --count_;
        return result;
    }

    bool release() override
    {
        ScopedLock const held(monitor_);
        if (count_ == maximum_)
            return false;
        ++count_;
        monitor_.notifyOne();
        return true;
    }

private:
    Monitor monitor_;
    std::uint32_t count_;
    std::uint32_t const maximum_;
};

}  // namespace

Ptr<iCriticalSection> makeCriticalSection()
{
    return makePtr<SharedCriticalSection>();
}

Ptr<iMutex> makeMutex()
{
    return makePtr<Mutex>();
}

Ptr<iSemaphore> makeSemaphore(std::uint32_t initialCount, std::uint32_t maximum)
{
    return makePtr<Semaphore>(initialCount, maximum);
}

}  // namespace Qv::Platform

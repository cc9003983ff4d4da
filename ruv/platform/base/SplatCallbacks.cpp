#include "ruv/platform/base/SplatCallbacks.h"

#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/NoDestructor.h"

#include <deque>

namespace {

using SplatCallback = std::function<void(char const*)>;

/// Only grows, and its elements never move, so a process that is out of memory can still run them without a copy.
class CallbackList {
public:
    void add(SplatCallback callback)
    {
        ScopedLock const held(lock_);
        callbacks_.push_back(std::move(callback));
    }

    SplatCallback const* at(std::size_t index)
    {
        ScopedLock const held(lock_);
        return index < callbacks_.size() ? &callbacks_[index] : nullptr;
    }

private:
    CriticalSection lock_;
    std::deque<SplatCallback> callbacks_ RUV_GUARDED_BY(lock_);
};

CallbackList& callbackList()
{
    static NoDestructor<CallbackList> list;
    return *list;
}

}  // namespace

void addSplatCallback(SplatCallback callback)
{
    if (callback)
        callbackList().add(std::move(callback));
}

void callSplatCallbacks(char const* message)
{
    for (std::size_t i = 0; SplatCallback const* const callback = callbackList().at(i); ++i)
        (*callback)(message);
}

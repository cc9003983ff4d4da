#include "ruv/platform/base/Shutdown.h"

#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/NoDestructor.h"

#include <map>

namespace Shutdown {
namespace {

/// Never runs or destroys a callback under its lock: either may come back to the list.
class CallbackList {
public:
    void add(Qv::Ptr<iCallback> const& callback, int order)
    {
        ScopedLock const held(lock_);
        callbacks_.emplace(order, callback);
    }

    void remove(Qv::Ptr<iCallback> const& callback)
    {
        ScopedLock const held(lock_);
        std::erase_if(callbacks_, [&](auto const& entry) { return entry.second == callback; });
    }

    Qv::Ptr<iCallback> takeLowest()
    {
        ScopedLock const held(lock_);
        if (callbacks_.empty())
            return nullptr;
        return std::move(callbacks_.extract(callbacks_.begin()).mapped());
    }

private:
    CriticalSection lock_;
    std::multimap<int, Qv::Ptr<iCallback>> callbacks_ RUV_GUARDED_BY(lock_);
};

CallbackList& callbackList()
{
    static NoDestructor<CallbackList> list;
    return *list;
}

}  // namespace

void addCallback(Qv::Ptr<iCallback> const& callback, int order)
{
    if (callback)
        callbackList().add(callback, order);
}

Qv::Ptr<iCallback> addCallback(std::function<void(eExitType)> function, int order)
{
    if (!function)
        return nullptr;
    Qv::Ptr<iCallback> callback = Qv::makePtr<FunctionCallback<eExitType, void>>(std::move(function));
    addCallback(callback, order);
    return callback;
}

void removeCallback(Qv::Ptr<iCallback> const& callback)
{
    callbackList().remove(callback);
}

void executeCallbacks(eExitType type)
{
    while (Qv::Ptr<iCallback> const callback = callbackList().takeLowest())
        callback->execute(type);
}

}  // namespace Shutdown

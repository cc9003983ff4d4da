#pragma once

#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/base/Shutdown.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"

#include <algorithm>
#include <list>

namespace Qv {

/// Has a `Pool` close just after the co-processes have been stopped.
struct RUV_EXPORT ShutdownPriority {
    static constexpr int kOrder = 701;
};

/// Lends out `T`s, which it makes on demand up to a limit. It closes at the shutdown order `Priority::kOrder`.
/// Thread-safe. An item that is never returned still counts against the limit.
template <class T, class Priority = ShutdownPriority>
class Pool {
public:
    using Item = ExternalPtr<T>;

    /// A maximum of 0 counts as 1.
    explicit Pool(unsigned maximum) : maximum_(std::max(maximum, 1U))
    {
        Shutdown::addCallback(shutdownCallback_, Priority::kOrder);
    }

    ~Pool() { shutdown(Shutdown::eExitType::normal); }

    /// The item that has been free longest, or else a new one. At the limit, waits until one is returned. A closed pool
    /// has no limit.
    [[nodiscard]] Item getItem()
    {
        for (;;) {
            if (Item item = tryGetItem())
                return item;
            itemReturned_->wait(kWaitForever);
        }
    }

    /// A closed pool doesn't keep it. Null is ignored.
    void returnItem(Item const& item)
    {
        ScopedLock const held(lock_);
        if (item && open_)
            free_.push_back(item);
        itemReturned_->set();
    }

    /// Closes the pool: lets go of the free items, and of everyone who waits for one.
    void shutdown(Shutdown::eExitType)
    {
        Shutdown::removeCallback(shutdownCallback_);
        std::list<Item> released;  // They die outside the lock, since that may wait for a thread that wants it.
        ScopedLock const held(lock_);
        open_ = false;
        released.swap(free_);
        itemReturned_->set();
    }

private:
    Item tryGetItem()
    {
        ScopedLock const held(lock_);
        // Several returns may have merged into one wake, so each taker that leaves something passes it on.
        if (!open_ || free_.size() > 1)
            itemReturned_->set();

        Item item;
        if (!free_.empty()) {
            item = std::move(free_.front());
            free_.pop_front();
        } else if (!open_ || made_ < maximum_) {
            item = makeExternalPtr<T>();
            ++made_;
        }
        return item;
    }

    bool open_ = true;
    std::uint64_t made_ = 0;
    unsigned const maximum_;
    std::list<Item> free_;
    CriticalSection lock_;
    Ptr<iThreadEvent> const itemReturned_ =
        OS().threads().createEvent(iThreadEvent::eReset::automatic, iThreadEvent::eState::clear);
    Ptr<Shutdown::iCallback> const shutdownCallback_ = makePtr<Shutdown::MethodCallback<Pool>>(this, &Pool::shutdown);
};

}  // namespace Qv

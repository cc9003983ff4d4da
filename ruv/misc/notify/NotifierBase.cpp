#include "ruv/misc/notify/NotifierBase.h"

#include "ruv/misc/core/DebugText.h"
#include "ruv/platform/os/ThreadEnding.h"

constinit std::atomic<bool> NotifierBase::debugMode_ = false;

NotifierBase::NotifierBase() : lifeline_(Qv::makePtr<Lifeline>(this)) {}

NotifierBase::~NotifierBase()
{
    detachGuards();
}

void NotifierBase::deregisterNotification(Qv::Ptr<Qv::Guard>& guard)
{
    guard.decRef();
}

bool NotifierBase::hasOutlivedNotifier(Qv::Guard const& guard)
{
    auto const* const ours = dynamic_cast<CallbackGuard const*>(&guard);
    return ours && !ours->notifierIsAlive();
}

void NotifierBase::toggleNotifyDebug()
{
    bool const on = !debugMode();
    debugMode(on);
    dazu_printf("Notify debugging: %s.\n", on ? "on" : "off");
}

void NotifierBase::detachGuards() noexcept
{
    ScopedLock const held(lifeline_->lock);
    lifeline_->notifier = nullptr;
}

NotifierBase::CallbackGuard::~CallbackGuard()
{
    ScopedLock const held(lifeline_->lock);
    try {
        if (lifeline_->notifier)
            lifeline_->notifier->deregisterNotification(stamp_);
    } catch (...) {
        Qv::rethrowIfThreadIsEnding();
    }
}

bool NotifierBase::CallbackGuard::notifierIsAlive() const
{
    ScopedLock const held(lifeline_->lock);
    return lifeline_->notifier != nullptr;
}

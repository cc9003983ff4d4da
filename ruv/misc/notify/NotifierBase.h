#pragma once

#include "ruv/misc/core/iObject.h"
#include "ruv/misc/notify/Guard.h"
#include "ruv/misc/persist/IdStamp.h"
#include "ruv/platform/base/CriticalSection.h"

#include <atomic>

/// What every notifier is, whatever its events: something from which a guard can withdraw a registration. See
/// `GenericNotifier`.
class NotifierBase : public virtual iVirtual {
public:
    class CallbackGuard;

    NotifierBase();
    ~NotifierBase() override;

    NotifierBase(NotifierBase const&) = delete;
    NotifierBase& operator=(NotifierBase const&) = delete;

    /// Makes the pointer null. If it was the guard's last, that ends the registration, whichever notifier holds it.
    virtual void deregisterNotification(Qv::Ptr<Qv::Guard>& guard);

    /// Ends the registration that has the stamp, if there is one.
    virtual void deregisterNotification(IdStamp const& stamp) = 0;

    /// Whether a notifier handed the guard out, and has since been destroyed.
    static bool hasOutlivedNotifier(Qv::Guard const& guard);

    /// A process-wide flag for the application to read. It changes nothing about a delivery.
    static bool debugMode() { return debugMode_; }
    static void debugMode(bool on) { debugMode_ = on; }

    /// Inverts the flag, and says so in the debug window.
    static void toggleNotifyDebug();

    /// Registers `toggleNotifyDebug` as the command "toggle_debug_notify". Later calls do nothing. It lives with the
    /// commands, which lie above the notifiers.
    static void registerCommands();

protected:
    CriticalSection& notifierLock() const noexcept { return lifeline_->lock; }

    /// Waits for any guard that is being released, and makes the others do nothing. A notifier's destructor calls this
    /// before its registrations die.
    void detachGuards() noexcept;

private:
    /// The part of a notifier that lives on for as long as one of its guards does.
    struct Lifeline : Qv::InternalRefCount {
        explicit Lifeline(NotifierBase* owner) : notifier(owner) {}

        CriticalSection lock{"notifier"};
        NotifierBase* notifier;  // Null once it has died. Guarded by the lock.
    };

    static std::atomic<bool> debugMode_;

    Qv::Ptr<Lifeline> const lifeline_;
};

/// The guard that notifiers hand out. It doesn't keep its notifier alive, and does nothing once that has died.
class NotifierBase::CallbackGuard : public Qv::Guard {
public:
    CallbackGuard(NotifierBase& notifier, IdStamp const& stamp) : lifeline_(notifier.lifeline_), stamp_(stamp) {}

    /// Calls the notifier's `deregisterNotification` with the stamp, and swallows what that throws.
    ~CallbackGuard() override;

    CallbackGuard(CallbackGuard const&) = delete;
    CallbackGuard& operator=(CallbackGuard const&) = delete;

    bool notifierIsAlive() const;

private:
    Qv::Ptr<Lifeline> const lifeline_;
    IdStamp const stamp_;
};

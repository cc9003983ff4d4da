#pragma once

#include "ruv/misc/notify/Notifier.h"

/// Two independent process-wide notifiers, on which the application triggers a "poll" message from time to time. They
/// are never destroyed.
class PollServer : public Notifier {
public:
    static PollServer& thePollServer();
    static PollServer& theUifPollServer();

    /// The type to register for.
    static int pollNotificationType() noexcept { return tPoll_; }

    /// Issues "poll" under the wildcard, not the poll type, so that every listener hears it. Both servers issue the
    /// same message object: trigger them from one thread at a time. A listener that throws ends that poll there, and
    /// the exception reaches the caller.
    void triggerPollNotification();

    void deregisterForPoll(Qv::Ptr<Qv::Guard>& guard) { deregisterNotification(guard); }

private:
    friend class NoDestructor<PollServer>;

    static constexpr int tPoll_ = NotifyMsgTypeDictionary::pollId;

    PollServer() = default;
};

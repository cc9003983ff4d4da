#pragma once

#include "ruv/misc/notify/Callback.h"
#include "ruv/misc/notify/NotifyMsg.h"

#include <array>

/// A callback for the messages of a `Notifier`.
class NotifyCallbackT : public iCallbackBase<int, NotifyMsg> {};

/// Lets one registration serve two callbacks. For more, make a chain a member of another.
class CallbackChain : public NotifyCallbackT {
public:
    using Member = Qv::Ptr<iCallbackBase<int, NotifyMsg>>;

    /// Neither may be null.
    CallbackChain(Member const& first, Member const& second) : members_{first, second} {}

    /// Calls both in turn, whatever they return, and gives 0. When the first throws, the second isn't called.
    int execute(NotifyMsg const& message) override
    {
        for (Member const& member : members_)
            member->execute(message);
        return 0;
    }

private:
    std::array<Member, 2> members_;
};

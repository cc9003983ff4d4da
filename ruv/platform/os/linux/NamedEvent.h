#pragma once

#include "ruv/platform/os/iThreadEvent.h"

#include <string_view>

namespace Qv::Platform {

/// A `WaitableEvent` that the processes of one user share, and that outlasts the death of any of them. Null when its
/// shared memory can't be opened. Any thread of those processes may use it; an automatic set that a dying waiter took
/// goes to the next one.
[[nodiscard]] Ptr<iThreadEvent> openNamedEvent(std::string_view name, iThreadEvent::eReset reset,
                                               iThreadEvent::eState initial);

}  // namespace Qv::Platform

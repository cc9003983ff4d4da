#pragma once

#include "ruv/platform/base/Shutdown.h"

/// As a static, stops the threads of a service when the process exits without having run the shutdown callbacks. The
/// service itself is never destroyed, so late callers find it closed, not gone.
template <class Service>
class ShutDownAtExit {
public:
    explicit ShutDownAtExit(Service& service) : service_(service) {}
    ~ShutDownAtExit() { service_.shutdown(Shutdown::eExitType::normal); }

    ShutDownAtExit(ShutDownAtExit const&) = delete;
    ShutDownAtExit& operator=(ShutDownAtExit const&) = delete;

private:
    Service& service_;
};

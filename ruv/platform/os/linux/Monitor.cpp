/*
 * Turns time-outs into fixed moments on the monotonic clock, so waking early and sleeping again
 * doesn't lengthen a wait.
 */
#include "ruv/platform/os/linux/Monitor.h"

#include <cerrno>
#include <chrono>

namespace Qv::Platform {
namespace {

timespec monotonicTimeIn(std::chrono::milliseconds delay)
{
    using namespace std::chrono;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Added as one duration to carry into the seconds: 5.9 s plus 200 ms gives 6 s and 100,000,000
    // ns.
    nanoseconds const then = seconds(now.tv_sec) + nanoseconds(now.tv_nsec) + delay;
    return {.tv_sec = floor<seconds>(then).count(), .tv_nsec = (then % 1s).count()};
}

}  // namespace

Deadline::Deadline(std::uint32_t timeoutMs) : immediate_(timeoutMs == 0)
{
    if (timeoutMs != kWaitForever)
        time_ = monotonicTimeIn(std::chrono::milliseconds(timeoutMs));
}

Monitor::~Monitor()
{
    pthread_cond_destroy(&changed_);
    pthread_mutex_destroy(&mutex_);
}

bool Monitor::sleepUntil(Deadline const& deadline)
{
    if (deadline.isImmediate())
        return false;
    if (!deadline.time())
        return pthread_cond_wait(&changed_, &mutex_) == 0;
    // Other wake-ups count as in time; `waitUntil` checks its condition again.
    return pthread_cond_clockwait(&changed_, &mutex_, CLOCK_MONOTONIC, deadline.time()) != ETIMEDOUT;
}

}  // namespace Qv::Platform

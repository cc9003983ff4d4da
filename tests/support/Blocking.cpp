#include "tests/support/Blocking.h"

#include <atomic>
#include <fstream>
#include <string>

#include <unistd.h>

namespace support {
namespace {

/// A task that has ended counts as asleep, so that a wait which fails to block fails its test and doesn't hang it.
bool isAsleep(pid_t task)
{
    std::string status;
    std::getline(std::ifstream("/proc/" + std::to_string(task) + "/stat"), status);
    return status.empty() || status.find(") S ") != std::string::npos || status.find(") Z ") != std::string::npos;
}

}  // namespace

void awaitSleepOf(pid_t task)
{
    while (!isAsleep(task))
        std::this_thread::yield();
}

std::thread startBlocked(std::function<void()> wait)
{
    std::atomic<pid_t> task = 0;
    std::thread thread([&task, wait = std::move(wait)] {
        task = gettid();
        wait();
    });
    while (task == 0)
        std::this_thread::yield();
    awaitSleepOf(task);
    return thread;
}

}  // namespace support

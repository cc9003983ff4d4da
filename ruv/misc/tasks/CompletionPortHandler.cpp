#include "ruv/misc/tasks/CompletionPortHandler.h"

#include "ruv/misc/tasks/CoProcess.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"
#include "ruv/platform/os/iSystemInfo.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace {

constexpr unsigned kMaxWaiters = 4;
constexpr int kProcessorsInAMask = 32;
constexpr std::size_t kMaxWaiterNameLength = 127;
constexpr unsigned kDefaultStackSize = 0;

}  // namespace

CompletionPortHandler::CompletionPortHandler(char const* name, Handler const& handler, int solePriority,
                                             int firstPriority, int secondPriority, int othersPriority)
    : port_(OS().files().createCompletionPort()), name_(name), handler_(handler)
{
    unsigned const count = std::clamp(OS().systemInfo().processorCount(), 1u, kMaxWaiters);
    std::array<int, kMaxWaiters> const priorities{count == 1 ? solePriority : firstPriority, secondPriority,
                                                  othersPriority, othersPriority};
    try {
        for (unsigned index = 0; index < count; ++index)
            createThread(priorities[index], static_cast<int>(index) + 1);
    } catch (...) {
        stopWaiters();
        throw;
    }
}

CompletionPortHandler::~CompletionPortHandler()
{
    stopWaiters();
}

bool CompletionPortHandler::attach(Qv::Ptr<iFile> file)
{
    return port_ && port_->attach(std::move(file));
}

void CompletionPortHandler::createThread(int priority, int processor)
{
    if (priority == kNoWaiter || !port_)
        return;
    std::array<char, kMaxWaiterNameLength + 1> threadName;
    std::snprintf(threadName.data(), threadName.size(), "$ %s Proc[%d]Pri[%d]", name_.c_str(), processor, priority);
    int const affinity =
        processor >= 1 && processor <= kProcessorsInAMask ? 1 << (processor - 1) : iThread::kNoAffinity;
    waiters_.reserve(waiters_.size() + 1);  // So that a waiter that has started is always recorded.
    CoProcessId const id = co_create(launchThread, threadName.data(), priority, this, affinity, kDefaultStackSize);
    if (auto thread = coThreadGet(id))
        waiters_.push_back(std::move(thread));
}

void CompletionPortHandler::stopWaiters()
{
    // Any waiter may take any stop, so all are posted before the first wait.
    for (std::size_t posted = 0; posted < waiters_.size(); ++posted)
        port_->postStop();
    for (auto const& waiter : waiters_)
        waiter->wait(kWaitForever);
}

iThread::eExecRC CompletionPortHandler::launchThread(void* self)
{
    if (self)
        static_cast<CompletionPortHandler*>(self)->waiterProc();
    return iThread::eExecRC::ok;
}

int CompletionPortHandler::waiterProc()
{
    if (!port_)
        return 0;
    using eStatus = iCompletionPort::eStatus;
    for (auto done = port_->wait(); done.status != eStatus::stopped; done = port_->wait()) {
        bool const succeeded = done.status == eStatus::succeeded;
        if (succeeded || done.status == eStatus::failed) {
            CompletionPortHandlerCallbackContext context(done.context, done.bytesProcessed, succeeded);
            handler_.execute(context);
        }
    }
    return 0;
}

#include "ruv/misc/tasks/SystemWatchdog.h"

#include "ruv/misc/tasks/CoProcess.h"
#include "ruv/misc/tasks/detail/ShutDownAtExit.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"
#include "ruv/platform/os/iUserInterface.h"

#include <atomic>

namespace {

constexpr std::uint32_t kHeartbeatIntervalMs = 500;
constexpr int kTimeCritical = 3;
constexpr unsigned kDefaultStackSize = 0;

class SystemWatchdogInternal {
public:
    SystemWatchdogInternal()
    {
        auto const id =
            coCreateUnlessShutDown(launchThread, "$ Watchdog Life Support", kTimeCritical, this, kDefaultStackSize);
        if (!id)
            return;
        thread_ = coThreadGet(*id);
        Shutdown::addCallback(shutdownCallback_, SystemWatchdog::kShutdownOrder);
    }

    void openBracket()
    {
        if (brackets_++ == 0)
            wake_->set();
    }

    void closeBracket() { --brackets_; }

    void shutdown(Shutdown::eExitType)
    {
        if (!alive_.exchange(false))
            return;
        Shutdown::removeCallback(shutdownCallback_);
        wake_->set();
        if (thread_)
            thread_->wait(kWaitForever);
    }

private:
    static iThread::eExecRC launchThread(void* watchdog)
    {
        static_cast<SystemWatchdogInternal*>(watchdog)->supportLife();
        return iThread::eExecRC::ok;
    }

    void supportLife()
    {
        for (wake_->wait(kWaitForever); alive_;) {
            bool const needed = brackets_ > 0;
            if (needed)
                SystemWatchdog::heartbeat();
            wake_->wait(needed ? kHeartbeatIntervalMs : kWaitForever);
        }
    }

    Qv::Ptr<iThreadEvent> const wake_ =
        OS().threads().createEvent(iThreadEvent::eReset::automatic, iThreadEvent::eState::clear);
    Qv::Ptr<iThread> thread_;
    std::atomic<std::int32_t> brackets_ = 0;
    std::atomic<bool> alive_ = true;
    Qv::Ptr<Shutdown::iCallback> const shutdownCallback_ =
        Qv::makePtr<Shutdown::MethodCallback<SystemWatchdogInternal>>(this, &SystemWatchdogInternal::shutdown);
};

SystemWatchdogInternal& watchdog()
{
    static NoDestructor<SystemWatchdogInternal> instance;
    static ShutDownAtExit const atExit(*instance);
    return *instance;
}

}  // namespace

void SystemWatchdog::init()
{
    watchdog();
}

void SystemWatchdog::heartbeat()
{
    static NoDestructor<Qv::Ptr<iThreadEvent>> const event(
        OS().threads().createEvent(iThreadEvent::eReset::manual, iThreadEvent::eState::set, kHeartbeatEventName));
    if (*event)
        (*event)->set();
    OS().ui().heartbeat();
}

void SystemWatchdog::beginLifeSupport()
{
    watchdog().openBracket();
}

void SystemWatchdog::endLifeSupport()
{
    watchdog().closeBracket();
}

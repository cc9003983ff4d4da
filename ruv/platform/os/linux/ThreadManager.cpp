/*
 * Offers the native threads, locks and events through one interface, mostly by forwarding to the
 * functions that implement them. Its own decisions are which kind of event to create and how to
 * tell the time. Its only state is a pair of clock readings taken when the single instance is
 * built.
 */
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"
#include "ruv/platform/os/linux/LocalEvent.h"
#include "ruv/platform/os/linux/Locks.h"
#include "ruv/platform/os/linux/NamedEvent.h"
#include "ruv/platform/os/linux/Thread.h"

#include <chrono>
#include <thread>

namespace Qv::Platform {
namespace {

class ThreadManager final : public iThreadManager {
public:
    Ptr<iCriticalSection> createCriticalSection() override { return makeCriticalSection(); }
    Ptr<iMutex> createMutex() override { return makeMutex(); }

    Ptr<iSemaphore> createSemaphore(std::uint32_t initialCount, std::uint32_t maximum) override
    {
        return makeSemaphore(initialCount, maximum);
    }

    Ptr<iThreadEvent> createEvent(iThreadEvent::eReset reset, iThreadEvent::eState initial,
                                  std::string_view name) override
    {
        // The name decides the kind: without one, the event is a LocalEvent object; any other name
        // goes to openNamedEvent.
        if (name.empty())
            return makePtr<LocalEvent>(reset, initial);
        return openNamedEvent(name, reset, initial);
    }

    WaitOutcome waitForAny(std::span<Ptr<iThreadEvent> const> events, std::uint32_t timeoutMs) override
    {
        return WaitableEvent::waitForAny(events, timeoutMs);
    }

    Ptr<iThread> createThread(iThread::Request const& request) override { return startThread(request); }

    void protectedExecute(iThread::Function function, void* argument, iThread::ExceptionHandler handler) override
    {
        runProtected(function, argument, handler);
    }

    ThreadId currentThreadId() override { return Qv::currentThreadId(); }
    // Does not return. The stack is unwound first, and then the destructors of the pthread keys
    // run.
    void endCurrentThread() override { pthread_exit(nullptr); }

    Ptr<iObject> threadObject(std::string_view name) override { return findThreadObject(name); }

    void setThreadObject(std::string_view name, Ptr<iObject> object) override
    {
        storeThreadObject(name, std::move(object));
    }

    void sleep(std::uint32_t milliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

    double msecsNow() override
    {
        using namespace std::chrono;
        // Milliseconds since the system clock's epoch, with fractions. The steady clock supplies
        // the progress, so setting the system clock later causes no jump: built at 1000000 ms, it
        // reads 1000250.5 after 250.5 ms.
        return duration<double, std::milli>(wallStart_.time_since_epoch() + (steady_clock::now() - monotonicStart_))
            .count();
    }

private:
    // Read together with the steady clock below; msecsNow needs both to stand for the same moment.
    std::chrono::system_clock::time_point const wallStart_ = std::chrono::system_clock::now();
    std::chrono::steady_clock::time_point const monotonicStart_ = std::chrono::steady_clock::now();
};

}  // namespace

iThreadManager& nativeThreadManager()
{
    static NoDestructor<ThreadManager> manager;
    return *manager;
}

}  // namespace Qv::Platform

/*
 * Runs functions on detached pthreads whose end can be waited for. A new thread puts its
 * ThreadLocals under a pthread key before it runs the request; the key's destructor later drops
 * the named objects and marks the thread ended, which wakes the waiters. Threads started elsewhere
 * get such a record when they first use a named object. With a handler, an exception that escapes
 * the function is passed to it together with a call stack.
 */
#include "ruv/platform/os/linux/Thread.h"

#include "ruv/misc/core/Exception.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/ThreadEnding.h"
#include "ruv/platform/os/iDebugServices.h"
#include "ruv/platform/os/linux/Monitor.h"

#include <algorithm>
#include <atomic>
#include <bitset>
#include <climits>
#include <map>
#include <memory>
#include <string>

#include <sched.h>
#include <unistd.h>

namespace Qv::Platform {
namespace {

// Linux allows 16 bytes with the terminator. pthread_setname_np refuses a longer name instead of
// cutting it.
constexpr std::size_t kMaxKernelNameLength = 15;

cpu_set_t processorsIn(int mask)
{
    cpu_set_t processors;
    CPU_ZERO(&processors);
    // getpid() names the main thread, so "no affinity" means the processors which that thread may
    // use at the moment.
    if (mask == iThread::kNoAffinity) {
        sched_getaffinity(getpid(), sizeof processors, &processors);
        return processors;
    }
    // Bit i stands for processor i: a mask of 5 selects processors 0 and 2. Processors beyond the
    // bits of an int cannot be chosen.
    std::bitset<sizeof mask * CHAR_BIT> const bits(static_cast<unsigned>(mask));
    for (std::size_t i = 0; i < bits.size(); ++i) {
        if (bits[i])
            CPU_SET(i, &processors);
    }
    return processors;
}

/// A detached pthread, which announces its own end: unlike a join, that can be timed and repeated.
class Thread final : public iThread {
public:
    explicit Thread(Request request) : request_(std::move(request)) {}

    bool start();
    void markEnded();

    ThreadId id() const override { return id_; }
    bool setPriority(ePriority priority) override;
    ePriority priority() const override { return priority_; }
    bool setAffinity(int processorMask) override;
    eWaitResult wait(std::uint32_t timeoutMs) override;

private:
    static void* entryPoint(void* locals);
    void run();

    Request const request_;
    // Drawn when the object is built, so the creator can read it before the new thread has run.
    ThreadId const id_ = detail::newThreadId();
    std::atomic<ePriority> priority_ = ePriority::normal;
    Monitor monitor_;
    pthread_t handle_{};  // Valid until the thread has ended.
    // Guarded by monitor_, and never reset.
    bool ended_ = false;
};

/// What a thread holds until its very end. It is kept under a pthread key, whose destructor runs after those of all
/// `thread_local` variables, and never on the thread that calls `exit`.
struct ThreadLocals {
    Ptr<Thread> thread;  // Null on a thread that somebody else started.
    std::map<std::string, Ptr<iObject>, std::less<>> objects;
};

void destroyLocals(void* pointer)
{
    std::unique_ptr<ThreadLocals> const locals(static_cast<ThreadLocals*>(pointer));
    // The objects go before the end is announced, so whoever sees the thread ended also finds
    // these references released.
    locals->objects.clear();
    if (locals->thread)
        locals->thread->markEnded();
}

pthread_key_t localsKey()
{
    // Made at the first call. If that throws, the static stays uninitialised and the next call
    // tries again.
    static pthread_key_t const key = [] {
        pthread_key_t made{};
        if (pthread_key_create(&made, destroyLocals) != 0)
            Exception::throwBadAlloc();
        return made;
    }();
    return key;
}

ThreadLocals& adoptLocals(std::unique_ptr<ThreadLocals> locals)
{
    if (pthread_setspecific(localsKey(), locals.get()) != 0)
        Exception::throwBadAlloc();
    // Ownership passes to the key only after it has accepted the pointer; on the throw above, the
    // unique_ptr still frees the record.
    return *locals.release();
}

ThreadLocals& thisThreadsLocals()
{
    auto* const locals = static_cast<ThreadLocals*>(pthread_getspecific(localsKey()));
    return locals ? *locals : adoptLocals(std::make_unique<ThreadLocals>());
}

bool Thread::start()
{
    auto locals = std::make_unique<ThreadLocals>();
    locals->thread = this;

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    // A stack size below the minimum would be refused and the default used, so small requests are
    // raised. Zero keeps the default.
    if (request_.stackSize != 0)
        pthread_attr_setstacksize(&attributes, std::max<std::size_t>(request_.stackSize, PTHREAD_STACK_MIN));
    bool const started = pthread_create(&handle_, &attributes, entryPoint, locals.get()) == 0;
    pthread_attr_destroy(&attributes);

    if (started)
        static_cast<void>(locals.release());  // The new thread has adopted them.
    return started;
}

void* Thread::entryPoint(void* locals)
{
    // Adopted before the function runs, so that the key's destructor announces the end whether the
    // function returns or calls pthread_exit.
    adoptLocals(std::unique_ptr<ThreadLocals>(static_cast<ThreadLocals*>(locals))).thread->run();
    return nullptr;
}

void Thread::run()
{
    detail::thisThreadId = id_;
    if (!request_.name.empty())
        pthread_setname_np(pthread_self(), std::string(request_.name.view().substr(0, kMaxKernelNameLength)).c_str());
    runProtected(request_.function, request_.argument, request_.exceptionHandler);
}

void Thread::markEnded()
{
    // Needs the same lock as setAffinity, so the thread cannot finish while another is using its
    // handle.
    ScopedLock const held(monitor_);
    ended_ = true;
    monitor_.notifyAll();
}

bool Thread::setPriority(ePriority priority)
{
    // Relies on the enumerators being in ascending order. An accepted value is recorded for
    // priority() to return.
    if (priority < ePriority::lowest || priority > ePriority::timeCritical)
        return false;
    priority_ = priority;
    return true;
}

bool Thread::setAffinity(int processorMask)
{
    cpu_set_t const processors = processorsIn(processorMask);
    ScopedLock const held(monitor_);
    return !ended_ && pthread_setaffinity_np(handle_, sizeof processors, &processors) == 0;
}

eWaitResult Thread::wait(std::uint32_t timeoutMs)
{
    // A thread cannot see its own end, so waiting for itself gets a zero timeout instead of a
    // sleep in vain.
    Deadline const deadline(id_ == currentThreadId() ? 0 : timeoutMs);
    ScopedLock const held(monitor_);
    return monitor_.waitUntil(deadline, [this] { return ended_; });
}

/// An exception that escaped, with the best call stack to be had for it.
struct Escaped {
    StdVector<WispenString<char>> callStack;
    std::exception_ptr thrown;
};

/// Nothing when no exception escapes the function.
std::optional<Escaped> runAndCatch(iThread::Function function, void* argument)
{
    std::exception_ptr thrown;
    try {
        function(argument);
        return std::nullopt;
    } catch (Exception::Base const& exception) {
        // A stack that the exception brought along is preferred, as the one taken below shows
        // where it was caught, not where it was thrown.
        if (!exception.callStack().empty())
            return Escaped{exception.callStack(), std::current_exception()};
        thrown = std::current_exception();
    } catch (...) {
        // With glibc, pthread_exit unwinds through catch (...) as well, and the process is aborted
        // if that unwinding is swallowed.
        rethrowIfThreadIsEnding();
        thrown = std::current_exception();
    }
    return Escaped{OS().debug().callStack(), std::move(thrown)};
}

}  // namespace

Ptr<iThread> startThread(iThread::Request const& request)
{
    if (!request.function)
        return nullptr;
    auto const thread = makePtr<Thread>(request);
    return thread->start() ? thread : nullptr;
}

void runProtected(iThread::Function function, void* argument, iThread::ExceptionHandler handler)
{
    // Without a handler, exceptions pass to the caller. On a thread started here nothing above
    // catches them, so the process terminates.
    if (!handler)
        function(argument);
    else if (auto escaped = runAndCatch(function, argument))
        handler({function, argument, std::move(escaped->callStack), iThread::Exception::eAction::shutDownAndExit,
                 std::move(escaped->thrown)});
}

Ptr<iObject> findThreadObject(std::string_view name)
{
    auto const& objects = thisThreadsLocals().objects;
    auto const found = objects.find(name);
    return found == objects.end() ? nullptr : found->second;
}

void storeThreadObject(std::string_view name, Ptr<iObject> object)
{
    // A second object under the same name replaces the first. A stored null reads back just like a
    // name that was never stored.
    thisThreadsLocals().objects[std::string(name)] = std::move(object);
}

}  // namespace Qv::Platform

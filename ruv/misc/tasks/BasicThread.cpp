/*
 * Runs a subclass's `threadFn` through a static entry point, and ends it by clearing a flag,
 * setting the wake event and waiting for the thread.
 */
#include "ruv/misc/tasks/BasicThread.h"

#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"

BasicThread::BasicThread()
    : wakeEvent_(OS().threads().createEvent(iThreadEvent::eReset::manual, iThreadEvent::eState::clear))
{
}

BasicThread::~BasicThread() = default;

void BasicThread::beginThread(char const* name, iThread::ePriority priority)
{
    ScopedLock const held(lock_);
    running_ = true;
    // The event is still set after an earlier `endThread`, and a new body's first wait would
    // return at once.
    wakeEvent_->reset();
    thread_ = OS().threads().createThread({.function = threadFnS, .argument = this, .name = name});
    if (thread_)
        thread_->setPriority(priority);
}

void BasicThread::endThread()
{
    Qv::Ptr<iThread> ending;
    {
        ScopedLock const held(lock_);
        running_ = false;
        wakeEvent_->set();
        ending = thread_;
    }
    if (!ending)
        return;

    // A thread that ends itself stays in `thread_`, so that the owner can still wait for its stack to unwind.
    if (ending->id() == OS().threads().currentThreadId())
        OS().threads().endCurrentThread();
    // Waits without the lock, since the body may need it to call `thread()` before it returns.
    ending->wait(kWaitForever);

    ScopedLock const held(lock_);
    // A `beginThread` during the wait may have stored a newer thread, which has to stay.
    if (thread_ == ending)
        thread_ = nullptr;
}

iThread::eExecRC BasicThread::threadFnS(void* wrapper)
{
    static_cast<BasicThread*>(wrapper)->threadFn();
    return iThread::eExecRC::ok;
}

Qv::Ptr<iThread> BasicThread::thread() const
{
    ScopedLock const held(lock_);
    return thread_;
}

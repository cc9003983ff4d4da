/*
 * Keeps the co-processes in a vector whose index is the id. Once init has entered the root,
 * entries are added and changed but not removed, so an id stays good and isn't given out twice.
 * The phase moves from uninitialised to open to shut down, and never back. A kill takes two calls,
 * beginKill and then finishKill, so that any waiting can be done between them without the lock.
 * Some methods call others with the lock held, so it must be one that its holder can take again.
 */
#include "ruv/misc/tasks/detail/ProcessTable.h"

#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/tasks/ThreadExceptions.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"

namespace {

using eState = CoProcessDesc::eState;

void* argumentFromId(CoProcessId id)
{
    return reinterpret_cast<void*>(std::uintptr_t{id});
}

// A thread started by this table has threadLaunch as its function, so only the id in the argument
// tells it from the others: argument 3 belongs to entry 3. Any other function must match the
// entry's own, together with its argument.
bool threw(CoProcessDesc const& entry, CoProcessId id, iThread::Exception const& exception)
{
    if (exception.function == threadLaunch)
        return exception.argument == argumentFromId(id);
    return entry.function && exception.function == entry.function && exception.argument == entry.argument;
}

}  // namespace

ProcessTable& ProcessTable::instance()
{
    static NoDestructor<ProcessTable> table;
    return *table;
}

bool ProcessTable::init()
{
    ScopedLock const held(lock_);
    if (phase_ == ePhase::uninitialised) {
        // Assigning the whole vector gives the root id 0. It has no thread object, only the id of
        // the calling thread.
        entries_ = {{.name = "$ root", .state = eState::running, .threadId = OS().threads().currentThreadId()}};
        Shutdown::addCallback(co_shutdown, kCoProcessShutdownOrder);
        phase_ = ePhase::open;
    }
    return phase_ == ePhase::open;
}

bool ProcessTable::isInitialised() const
{
    ScopedLock const held(lock_);
    return phase_ != ePhase::uninitialised;
}

CoProcessId ProcessTable::add(WispenString<char> name)
{
    ScopedLock const held(lock_);
    // The id is the size before the push: with three entries, 0 to 2, the new one gets 3.
    auto const id = static_cast<CoProcessId>(entries_.size());
    if (id != kNoCoProcess)
        entries_.push_back({.name = std::move(name)});
    return id;
}

std::optional<CoProcessId> ProcessTable::start(CoProcessDesc const& entry, unsigned stackSize)
{
    ScopedLock const held(lock_);
    if (!init())
        return std::nullopt;
    CoProcessId const id = add(entry.name);
    if (id == kNoCoProcess)
        return kNoCoProcess;

    // The reference stays good because nobody else can grow the vector while the lock is held.
    CoProcessDesc& added = entries_[id];
    added = entry;
    // The new thread may run at once, but its calls to the table wait for the lock, and so find
    // the state and thread id filled in.
    added.thread = OS().threads().createThread({.function = threadLaunch,
                                                .argument = argumentFromId(id),
                                                .stackSize = stackSize,
                                                .name = entry.name,
                                                .exceptionHandler = threadExceptionHandler});
    // The entry stays in the table, so a failed start still uses up an id.
    if (!added.thread)
        return kNoCoProcess;
    added.state = eState::running;
    added.threadId = added.thread->id();
    if (!added.thread->setPriority(entry.priority))
        Log("Failed to set thread priority (%s, %d)\n", entry.name.c_str(), static_cast<int>(entry.priority));
    return id;
}

std::optional<CoProcessDesc> ProcessTable::beginKill(CoProcessId id)
{
    ScopedLock const held(lock_);
    if (phase_ != ePhase::open || id >= entries_.size() || entries_[id].state != eState::running)
        return std::nullopt;
    // Leaving the running state makes a second call for the same id give nothing, so one kill
    // isn't begun twice.
    entries_[id].state = eState::beingKilled;
    entries_[id].killRequested = true;
    return entries_[id];
}

// The id isn't checked here: it must be one for which beginKill gave an entry.
void ProcessTable::finishKill(CoProcessId id)
{
    ScopedLock const held(lock_);
    entries_[id].thread = nullptr;
    entries_[id].state = eState::stopped;
}

std::optional<CoProcessDesc> ProcessTable::findOrShutDown(CoProcessId id, CoProcessId caller)
{
    ScopedLock const held(lock_);
    if (phase_ != ePhase::open)
        return std::nullopt;
    if (id < entries_.size())
        return entries_[id];
    // Reached when the id is past the end, such as 3 in a table of three. The caller's own id must
    // exist, as it is used unchecked.
    entries_[caller].state = eState::stopped;
    phase_ = ePhase::shutDown;
    return std::nullopt;
}

std::optional<WispenString<char>> ProcessTable::stopThrower(iThread::Exception const& exception)
{
    ScopedLock const held(lock_);
    for (CoProcessId id = 0; id < entries_.size(); ++id) {
        if (threw(entries_[id], id, exception)) {
            entries_[id].state = eState::stopped;
            return entries_[id].name;
        }
    }
    return std::nullopt;
}

std::optional<CoProcessDesc> ProcessTable::find(CoProcessId id) const
{
    ScopedLock const held(lock_);
    if (id >= entries_.size())
        return std::nullopt;
    return entries_[id];
}

bool ProcessTable::isKillRequested(CoProcessId id) const
{
    ScopedLock const held(lock_);
    // Stays true after the co-process has stopped, since finishKill leaves the flag set.
    return id < entries_.size() && entries_[id].killRequested;
}

std::vector<CoProcessDesc> ProcessTable::entries() const
{
    ScopedLock const held(lock_);
    return entries_;
}

CoProcessId ProcessTable::idFromArgument(void* argument) noexcept
{
    return static_cast<CoProcessId>(reinterpret_cast<std::uintptr_t>(argument));
}

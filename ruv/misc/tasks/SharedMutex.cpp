#include "ruv/misc/tasks/SharedMutex.h"

#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"

#include <algorithm>

namespace {
constexpr std::size_t kUsualReads = 16;
}

SharedMutex::SharedMutex()
    : noReaders_(OS().threads().createEvent(iThreadEvent::eReset::manual, iThreadEvent::eState::set))
{
    readers_.reserve(kUsualReads);
}

SharedMutex::~SharedMutex()
{
    noReaders_->wait(kWaitForever);
    ScopedLock const lastReaderHasGone(listLock_);
}

void SharedMutex::enterAsReader()
{
    Qv::ThreadId const self = Qv::currentThreadId();
    if (readAgain(self))
        return;
    ScopedLock const noWriter(writerLock_);
    addReads(self, 1);
}

bool SharedMutex::leaveAsReader()
{
    ScopedLock const held(listLock_);
    auto const read = std::ranges::find(readers_, Qv::currentThreadId());
    if (read == readers_.end())
        return false;
    readers_.erase(read);
    if (readers_.empty())
        noReaders_->set();
    return true;
}

void SharedMutex::enterAsWriter()
{
    std::size_t const ownReads = removeReads(Qv::currentThreadId());
    noReaders_->wait(kWaitForever);

    ScopedLock const held(writerLock_);
    noReaders_->wait(kWaitForever);  // For those who slipped in before the lock was taken.
    setAside_.push_back(ownReads);
    writerLock_.enter();  // Kept until `leaveAsWriter`, now that nothing can throw.
}

void SharedMutex::leaveAsWriter()
{
    Qv::ThreadId const self = Qv::currentThreadId();
    if (writerLock_.owner() != self)
        return;
    addReads(self, setAside_.back());
    setAside_.pop_back();
    writerLock_.leave();
}

bool SharedMutex::isReader(Qv::ThreadId thread) const
{
    ScopedLock const held(listLock_);
    return holdsRead(thread);
}

bool SharedMutex::holdsRead(Qv::ThreadId thread) const
{
    return std::ranges::find(readers_, thread) != readers_.end();
}

std::uint16_t SharedMutex::removeReaders(Qv::ThreadId thread)
{
    return static_cast<std::uint16_t>(removeReads(thread));
}

bool SharedMutex::readAgain(Qv::ThreadId thread)
{
    ScopedLock const held(listLock_);
    if (!holdsRead(thread))
        return false;
    readers_.push_back(thread);
    return true;
}

void SharedMutex::addReads(Qv::ThreadId thread, std::size_t count)
{
    if (count == 0)
        return;
    ScopedLock const held(listLock_);
    readers_.insert(readers_.end(), count, thread);
    if (readers_.size() == count)
        noReaders_->reset();
}

std::size_t SharedMutex::removeReads(Qv::ThreadId thread)
{
    ScopedLock const held(listLock_);
    std::size_t const removed = std::erase(readers_, thread);
    if (removed != 0 && readers_.empty())
        noReaders_->set();
    return removed;
}

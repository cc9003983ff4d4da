/*
 * Maps addresses to numbers under one lock; removal leaves the last number alone, so an address
 * that is registered again gets a new one.
 */
#include "ruv/misc/diagnostics/DebugInstanceCounter.h"

void DebugInstanceCounter::addInstance(void* object)
{
    ScopedLock const held(lock_);
    if (numbers_.try_emplace(object, lastNumber_ + 1).second)
        ++lastNumber_;
}

void DebugInstanceCounter::removeInstance(void* object)
{
    ScopedLock const held(lock_);
    numbers_.erase(object);
}

unsigned DebugInstanceCounter::instanceNumber(void* object) const
{
    ScopedLock const held(lock_);
    auto const entry = numbers_.find(object);
    return entry != numbers_.end() ? entry->second : kNotRegistered;
}

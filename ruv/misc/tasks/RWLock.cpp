#include "ruv/misc/tasks/RWLock.h"

#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"

namespace {
constexpr std::uint32_t kLastLeaverWaitMs = 250;
}

RWLock::Side::Side(unsigned limit, bool precedence)
    : slots(OS().threads().createSemaphore(limit, limit)), hasPrecedence(precedence)
{
}

RWLock::RWLock(ePrioritisation prioritisation, unsigned maxReaders, unsigned maxWriters)
    : readers_(maxReaders, prioritisation == ePrioritisation::readers),
      writers_(maxWriters, prioritisation == ePrioritisation::writers)
{
}

RWLock::~RWLock()
{
    guard_.tryEnter(kLastLeaverWaitMs);
}

bool RWLock::enter(Side& own, Side& other, bool tryOnly)
{
    if (own.slots->wait(tryOnly ? 0 : kWaitForever) != eWaitResult::signalled)
        return false;

    guard_.enter();
    bool const mustWait = other.keepsOthersOut();
    if (mustWait && tryOnly) {
        own.slots->release();
        guard_.leave();
        return false;
    }
    ++(mustWait ? own.waiting : own.active);
    other.gate.tryEnter();
    guard_.leave();

    if (mustWait)
        waitAtGate(own);
    return true;
}

void RWLock::waitAtGate(Side& own)
{
    own.gate.enter();  // The guard comes with it.
    ++own.active;
    if (--own.waiting > 0)
        own.gate.leave();
    else
        guard_.leave();
}

void RWLock::leave(Side& own, Side& other)
{
    guard_.enter();
    own.slots->release();
    bool const wasLast = --own.active == 0;
    bool const passesGuardOn = wasLast && other.waiting > 0;
    if (wasLast)
        other.gate.leave();
    if (!passesGuardOn)
        guard_.leave();
}

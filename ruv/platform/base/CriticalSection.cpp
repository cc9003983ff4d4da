#include "ruv/platform/base/CriticalSection.h"

CriticalSection::~CriticalSection()
{
    pthread_mutex_destroy(&mutex_);
}

void CriticalSection::enter() noexcept
{
    pthread_mutex_lock(&mutex_);
    if (depth_++ == 0)
        owner_.store(Qv::currentThreadId(), std::memory_order_relaxed);
}

void CriticalSection::leave() noexcept
{
    if (--depth_ == 0)
        owner_.store(kNoOwner, std::memory_order_relaxed);
    pthread_mutex_unlock(&mutex_);
}

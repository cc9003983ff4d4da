#pragma once

#include "ruv/platform/base/ThreadAnnotations.h"

/// Holds an `RWLock` or a `SharedMutex` for reading until the end of the scope.
template <class Lock>
class [[nodiscard]] RUV_SCOPED_CAPABILITY ScopedReader {
public:
    explicit ScopedReader(Lock& lock) RUV_ACQUIRE_SHARED(lock) : lock_(lock) { lock_.enterAsReader(); }
    ~ScopedReader() RUV_RELEASE() { lock_.leaveAsReader(); }

    ScopedReader(ScopedReader const&) = delete;
    ScopedReader& operator=(ScopedReader const&) = delete;

private:
    Lock& lock_;
};

/// The same for writing.
template <class Lock>
class [[nodiscard]] RUV_SCOPED_CAPABILITY ScopedWriter {
public:
    explicit ScopedWriter(Lock& lock) RUV_ACQUIRE(lock) : lock_(lock) { lock_.enterAsWriter(); }
    ~ScopedWriter() RUV_RELEASE() { lock_.leaveAsWriter(); }

    ScopedWriter(ScopedWriter const&) = delete;
    ScopedWriter& operator=(ScopedWriter const&) = delete;

private:
    Lock& lock_;
};

#pragma once

/// Holds an `RWLock` or a `SharedMutex` for reading until the end of the scope.
template <class Lock>
class [[nodiscard]] ScopedReader {
public:
    explicit ScopedReader(Lock& lock) : lock_(lock) { lock_.enterAsReader(); }
    ~ScopedReader() { lock_.leaveAsReader(); }

    ScopedReader(ScopedReader const&) = delete;
    ScopedReader& operator=(ScopedReader const&) = delete;

private:
    Lock& lock_;
};

/// The same for writing.
template <class Lock>
class [[nodiscard]] ScopedWriter {
public:
    explicit ScopedWriter(Lock& lock) : lock_(lock) { lock_.enterAsWriter(); }
    ~ScopedWriter() { lock_.leaveAsWriter(); }

    ScopedWriter(ScopedWriter const&) = delete;
    ScopedWriter& operator=(ScopedWriter const&) = delete;

private:
    Lock& lock_;
};

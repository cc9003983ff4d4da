#pragma once

/// Names the lock that guards each piece of data, and what each function expects of it, so that clang's
/// -Wthread-safety checks every use at compile time. Other compilers see nothing.
///
///     class Table {
///         void add(int key) RUV_EXCLUDES(lock_);
///         void addLocked(int key) RUV_REQUIRES(lock_);
///
///         CriticalSection lock_;
///         std::vector<int> keys_ RUV_GUARDED_BY(lock_);
///     };
///
/// The analysis follows one function at a time: a lambda, or a callback that runs under a lock that its caller holds,
/// is checked as if no lock were held.

#if defined(__clang__)
#define RUV_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define RUV_THREAD_ANNOTATION(x)
#endif

/// A type whose objects are locks.
#define RUV_CAPABILITY(name) RUV_THREAD_ANNOTATION(capability(name))

/// A type that holds a lock from its construction to its destruction.
#define RUV_SCOPED_CAPABILITY RUV_THREAD_ANNOTATION(scoped_lockable)

/// Data that may be read or written only with the lock held.
#define RUV_GUARDED_BY(lock) RUV_THREAD_ANNOTATION(guarded_by(lock))

/// A pointer whose target may be used only with the lock held.
#define RUV_PT_GUARDED_BY(lock) RUV_THREAD_ANNOTATION(pt_guarded_by(lock))

/// The function takes the lock, or with no argument the object that it is called on, and leaves it held.
#define RUV_ACQUIRE(...) RUV_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define RUV_ACQUIRE_SHARED(...) RUV_THREAD_ANNOTATION(acquire_shared_capability(__VA_ARGS__))

/// The function takes the lock only when it returns the value given first.
#define RUV_TRY_ACQUIRE(...) RUV_THREAD_ANNOTATION(try_acquire_capability(__VA_ARGS__))
#define RUV_TRY_ACQUIRE_SHARED(...) RUV_THREAD_ANNOTATION(try_acquire_shared_capability(__VA_ARGS__))

/// The function leaves a lock that its caller holds.
#define RUV_RELEASE(...) RUV_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define RUV_RELEASE_SHARED(...) RUV_THREAD_ANNOTATION(release_shared_capability(__VA_ARGS__))

/// The caller must hold the lock.
#define RUV_REQUIRES(...) RUV_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define RUV_REQUIRES_SHARED(...) RUV_THREAD_ANNOTATION(requires_shared_capability(__VA_ARGS__))

/// The caller must not hold the lock, since the function takes it. Needed only where the lock isn't recursive.
#define RUV_EXCLUDES(...) RUV_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))

/// The function gives the lock that the attributes of its callers may name.
#define RUV_RETURN_CAPABILITY(lock) RUV_THREAD_ANNOTATION(lock_returned(lock))

/// Checks at run time that the lock is held, and lets the analysis assume so from there on.
#define RUV_ASSERT_CAPABILITY(lock) RUV_THREAD_ANNOTATION(assert_capability(lock))

/// Turns the analysis off for one function. Only for a pattern beyond it, with a line that says why.
#define RUV_NO_THREAD_SAFETY_ANALYSIS RUV_THREAD_ANNOTATION(no_thread_safety_analysis)

#pragma once

#include <cstddef>
#include <new>
#include <utility>

/// Holds an object that is never destroyed, so that late threads and static destructors can still use it.
///
///     Registry& registry()
///     {
///         static NoDestructor<Registry> instance;
///         return *instance;
///     }
///
/// A class with a private constructor makes `NoDestructor<itself>` a friend.
template <class T>
class NoDestructor {
public:
    template <class... Args>
    explicit NoDestructor(Args&&... args)
    {
        ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
    }

    NoDestructor(NoDestructor const&) = delete;
    NoDestructor& operator=(NoDestructor const&) = delete;

    T* get() { return std::launder(reinterpret_cast<T*>(storage_)); }
    T const* get() const { return std::launder(reinterpret_cast<T const*>(storage_)); }
    T& operator*() { return *get(); }
    T const& operator*() const { return *get(); }
    T* operator->() { return get(); }
    T const* operator->() const { return get(); }

private:
    alignas(T) std::byte storage_[sizeof(T)];
};

#pragma once

#include "ruv/platform/base/Export.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace Qv {

using RefCount = std::atomic<std::uint32_t>;

/// The count lies in the object (see `iObject`), so a raw pointer can become a `Ptr` again at any time.
struct RUV_EXPORT InternalRefCountTraits {
    static constexpr bool kCountIsInObject = true;

    template <class T>
    static RefCount* countFor(T* object) noexcept
    {
        return &object->holderCount_;
    }
    static void releaseCount(RefCount*) noexcept {}
};

/// The count is allocated beside a plain object. Hand the object to one `Ptr`, and share it by copying that.
struct RUV_EXPORT ExternalRefCountTraits {
    static constexpr bool kCountIsInObject = false;

    static RefCount* countFor(void const*) { return new RefCount(0); }
    static void releaseCount(RefCount* count) noexcept { delete count; }
};

/// The object ends by `delete`.
struct RUV_EXPORT DtorTraits {
    template <class T>
    static void destroy(T* object) noexcept
    {
        static_assert(sizeof(T) > 0, "An object can't be destroyed where its class is only declared");
        delete object;
    }
};

/// A counted pointer: the last one to let go of an object destroys it.
///
/// Counts change atomically, so any threads may hold and release copies. One `Ptr` variable is no more thread-safe than
/// a raw pointer: don't assign it while another thread reads it.
template <class T, class Dtor = DtorTraits, class Counting = InternalRefCountTraits>
class Ptr {
public:
    constexpr Ptr() noexcept = default;
    constexpr Ptr(std::nullptr_t) noexcept {}

    /// `object` is null, or on the heap with no other kind of owner. When an external count can't be allocated, this
    /// throws and the object is still the caller's.
    explicit(!Counting::kCountIsInObject) Ptr(T* object)
        : count_(object ? Counting::countFor(object) : nullptr), object_(object)
    {
        incRef();
    }

    /// Takes over an object whose count already counts this holder, without an atomic operation: for a new object,
    /// which no other thread can see yet.
    [[nodiscard]] static Ptr adopt(T* object) noexcept requires Counting::kCountIsInObject
    {
        Ptr adopted;
        adopted.count_ = Counting::countFor(object);
        adopted.object_ = object;
        return adopted;
    }

    /// Gives up the object without changing its count, whose hold passes to the caller: the reverse of `adopt`.
    [[nodiscard]] T* release() noexcept requires Counting::kCountIsInObject
    {
        count_ = nullptr;
        return std::exchange(object_, nullptr);
    }

    Ptr(Ptr const& other) noexcept : count_(other.count_), object_(other.object_) { incRef(); }

    Ptr(Ptr&& other) noexcept
        : count_(std::exchange(other.count_, nullptr)), object_(std::exchange(other.object_, nullptr))
    {
    }

    template <class Derived, class = std::enable_if_t<std::is_convertible_v<Derived*, T*>>>
    Ptr(Ptr<Derived, Dtor, Counting> other) noexcept
        : count_(std::exchange(other.count_, nullptr)), object_(std::exchange(other.object_, nullptr))
    {
    }

    ~Ptr()
    {
        if (object_ && count_->fetch_sub(1) == 1)
            destroy(count_, object_);
    }

    /// Takes the new object before it lets go of the old, so `p = p->next` is safe.
    Ptr& operator=(Ptr other) noexcept
    {
        swap(other);
        return *this;
    }

    /// Lets go of the object. The pointer is null before the object's destructor runs.
    void decRef() noexcept { Ptr().swap(*this); }

    void swap(Ptr& other) noexcept
    {
        std::swap(count_, other.count_);
        std::swap(object_, other.object_);
    }

    T* get() const noexcept { return object_; }
    T* operator->() const noexcept { return object_; }
    T& operator*() const noexcept { return *object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }

    /// The number of holders, 0 for null. After reading 1, all that the former holders did is visible.
    std::uint32_t useCount() const noexcept { return object_ ? count_->load(std::memory_order_acquire) : 0; }

    template <class U>
    bool operator==(Ptr<U, Dtor, Counting> const& other) const noexcept
    {
        return object_ == other.get();
    }
    bool operator==(T const* object) const noexcept { return object_ == object; }

private:
    template <class, class, class>
    friend class Ptr;

    void incRef() const noexcept
    {
        if (object_)
            count_->fetch_add(1);
    }

    [[gnu::noinline]] static void destroy(RefCount* count, T* object) noexcept
    {
        Counting::releaseCount(count);
        Dtor::destroy(object);
    }

    RefCount* count_ = nullptr;
    T* object_ = nullptr;
};

/// Shares an object that has no count of its own.
template <class T>
using ExternalPtr = Ptr<T, DtorTraits, ExternalRefCountTraits>;

template <class T, class... Args>
[[nodiscard]] Ptr<T> makePtr(Args&&... args)
{
    return Ptr<T>(new T(std::forward<Args>(args)...));
}

template <class T, class... Args>
[[nodiscard]] ExternalPtr<T> makeExternalPtr(Args&&... args)
{
    T* const object = new T(std::forward<Args>(args)...);
    try {
        return ExternalPtr<T>(object);
    } catch (...) {
        delete object;
        throw;
    }
}

/// Another holder of the same object, or null when that isn't a `T`.
template <class T, class U>
[[nodiscard]] Ptr<T> dynamicCast(Ptr<U> const& pointer)
{
    return dynamic_cast<T*>(pointer.get());
}

}  // namespace Qv

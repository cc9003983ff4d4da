#pragma once

#include <concepts>
#include <memory>
#include <utility>

/// The counted pointer of the older containers. Its count isn't atomic, so a pointer and all its copies belong to one
/// thread at a time. New code uses `Qv::Ptr`.
template <class T>
class SmartPtr {
public:
    SmartPtr() = default;

    /// Takes over `object`, which is null or on the heap, even when this throws.
    explicit SmartPtr(T* object)
    {
        if (std::unique_ptr<T> owned{object})
            holder_ = new Holder{std::move(owned)};
    }

    SmartPtr(SmartPtr const& other) noexcept : holder_(other.holder_)
    {
        if (holder_)
            ++holder_->count;
    }

    SmartPtr(SmartPtr&& other) noexcept : holder_(std::exchange(other.holder_, nullptr)) {}

    ~SmartPtr() { purge(); }

    SmartPtr& operator=(SmartPtr other) noexcept
    {
        std::swap(holder_, other.holder_);
        return *this;
    }

    /// Lets go of the object and becomes null.
    [[gnu::noinline]] void purge() noexcept
    {
        Holder* const holder = std::exchange(holder_, nullptr);
        if (holder && --holder->count == 0)
            delete holder;
    }

    T* get() const noexcept { return holder_ ? holder_->object.get() : nullptr; }
    T* operator->() const noexcept { return get(); }
    T& operator*() const noexcept { return *get(); }
    explicit operator bool() const noexcept { return holder_ != nullptr; }

    /// Equal when both are null, or hold the same object, or hold objects that `T` calls equal.
    bool operator==(SmartPtr const& other) const
    {
        if constexpr (std::equality_comparable<T>) {
            if (holder_ && other.holder_ && **this == *other)
                return true;
        }
        return holder_ == other.holder_;
    }

private:
    struct Holder {
        std::unique_ptr<T> object;
        unsigned count = 1;
    };

    Holder* holder_ = nullptr;
};

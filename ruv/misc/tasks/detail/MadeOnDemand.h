#pragma once

#include <atomic>
#include <memory>

namespace Qv::detail {

/// Owns an object that costs nothing until some thread asks for it. Takes no lock: threads that ask first at the same
/// moment each make one, and all but one are destroyed unused.
template <class T>
class MadeOnDemand {
public:
    MadeOnDemand() = default;
    ~MadeOnDemand() { delete object_.load(); }

    MadeOnDemand(MadeOnDemand const&) = delete;
    MadeOnDemand& operator=(MadeOnDemand const&) = delete;

    /// The arguments are for the constructor.
    template <class... Args>
    T& get(Args&&... args) const
    {
        T* existing = object_;
        if (existing)
            return *existing;
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        return object_.compare_exchange_strong(existing, made.get()) ? *made.release() : *existing;
    }

    T* ifMade() const noexcept { return object_; }

private:
    mutable std::atomic<T*> object_ = nullptr;
};

}  // namespace Qv::detail

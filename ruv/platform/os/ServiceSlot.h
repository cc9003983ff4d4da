#pragma once

#include <atomic>
#include <type_traits>

/// The place of one service in `OS()`: the native one, unless the host has put its own there. Thread-safe.
template <class Service, Service& (*native)()>
class ServiceSlot {
public:
    constexpr ServiceSlot() = default;

    Service& operator()()
    {
        Service* const service = current_.load(std::memory_order_acquire);
        return service ? *service : installNative();
    }

    /// Sends all later calls to `service`, or for null to the native one, and returns what to pass to undo that.
    /// The caller keeps owning the service, which must outlive every call made through it.
    Service* replace(Service* service) noexcept { return current_.exchange(service, std::memory_order_acq_rel); }

private:
    [[gnu::noinline]] Service& installNative()
    {
        Service& service = native();
        Service* present = nullptr;
        return current_.compare_exchange_strong(present, &service, std::memory_order_acq_rel) ? service : *present;
    }

    std::atomic<Service*> current_ = nullptr;
};

/// Replaces a service for as long as it lives.
///
///     ScopedService const replaced(OS().files, failingFiles);
template <class Service, Service& (*native)()>
class [[nodiscard]] ScopedService {
public:
    ScopedService(ServiceSlot<Service, native>& slot, std::type_identity_t<Service>& service)
        : slot_(slot), previous_(slot.replace(&service))
    {
    }
    ~ScopedService() { slot_.replace(previous_); }

    ScopedService(ScopedService const&) = delete;
    ScopedService& operator=(ScopedService const&) = delete;

private:
    ServiceSlot<Service, native>& slot_;
    Service* previous_;
};

#pragma once

#include "ruv/misc/notify/Callback.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>
#include <functional>

/// The work to be done, in order, before the process ends. Thread-safe, and usable from static constructors and
/// destructors.
///
///     Shutdown::addCallback([](Shutdown::eExitType) { flushIndex(); }, kIndexShutdownOrder);
///
/// Nothing runs by itself: the application calls `executeCallbacks` before it exits.
namespace Shutdown {

enum class eExitType : std::int32_t {
    normal = 0,
    abnormal = 1,  ///< After an exception that nobody handled.
};

using iCallback = iCallbackBase<void, eExitType>;

/// Calls a member function. It doesn't keep the object alive: remove the callback before the object dies.
template <class T>
class MethodCallback : public iCallback {
public:
    using Method = void (T::*)(eExitType);

    MethodCallback(T* object, Method method) : object_(object), method_(method) {}

    void execute(eExitType const& type) override { (object_->*method_)(type); }

private:
    T* object_;
    Method method_;
};

/// Lower orders run first, and equal ones as they were added. A null callback is ignored.
RUV_EXPORT void addCallback(Qv::Ptr<iCallback> const& callback, int order);

/// Returns what `removeCallback` takes; null for an empty function, which is ignored.
RUV_EXPORT Qv::Ptr<iCallback> addCallback(std::function<void(eExitType)> function, int order);

/// Does nothing for a callback that isn't waiting for its turn. Doesn't wait for one that is running.
RUV_EXPORT void removeCallback(Qv::Ptr<iCallback> const& callback);

/// Runs each callback once, on the calling thread and with no lock held, until none is left.
///
/// A callback may add and remove callbacks, itself included, and may destroy its owner. When it throws, the exception
/// passes to the caller, and the next call goes on with the callbacks after it.
RUV_EXPORT void executeCallbacks(eExitType type);

}  // namespace Shutdown

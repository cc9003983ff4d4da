#pragma once

#include "ruv/platform/os/iThread.h"

#include <string_view>

/// The native threads. `iThreadManager` states what each of these promises.
namespace Qv::Platform {

[[nodiscard]] Ptr<iThread> startThread(iThread::Request const& request);

void runProtected(iThread::Function function, void* argument, iThread::ExceptionHandler handler);

[[nodiscard]] Ptr<iObject> findThreadObject(std::string_view name);
void storeThreadObject(std::string_view name, Ptr<iObject> object);

}  // namespace Qv::Platform

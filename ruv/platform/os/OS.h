#pragma once

#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/ServiceSlot.h"

// Each interface has a header of its name beside this one. Include those that you call.
class iAllocator;
class iCryptography;
class iDebugServices;
class iFileManager;
class iFontManager;
class iMemoryReclaimer;
class iShell;
class iSystemInfo;
class iThreadManager;
class iUserInterface;

/// The services that the library brings along. Each is made on first use and never destroyed.
namespace Qv::Platform {
RUV_EXPORT iAllocator& nativeAllocator();
RUV_EXPORT iCryptography& nativeCryptography();
RUV_EXPORT iDebugServices& nativeDebugServices();
RUV_EXPORT iFileManager& nativeFileManager();
RUV_EXPORT iFontManager& nativeFontManager();
RUV_EXPORT iMemoryReclaimer& nativeMemoryReclaimer();
RUV_EXPORT iShell& nativeShell();
RUV_EXPORT iSystemInfo& nativeSystemInfo();
RUV_EXPORT iThreadManager& nativeThreadManager();
RUV_EXPORT iUserInterface& nativeUserInterface();
}  // namespace Qv::Platform

/// Everything that the library asks of the operating system.
///
///     void* block = OS().allocator().allocate(64);    // Use a service.
///     OS().ui.replace(&myUserInterface);              // Put the host's own in its place.
///
/// Usable on any thread, before every static constructor and after every static destructor.
struct RUV_EXPORT SystemServices {
    ServiceSlot<iAllocator, Qv::Platform::nativeAllocator> allocator;
    ServiceSlot<iMemoryReclaimer, Qv::Platform::nativeMemoryReclaimer> reclaimer;
    ServiceSlot<iDebugServices, Qv::Platform::nativeDebugServices> debug;
    ServiceSlot<iFileManager, Qv::Platform::nativeFileManager> files;
    ServiceSlot<iThreadManager, Qv::Platform::nativeThreadManager> threads;
    ServiceSlot<iUserInterface, Qv::Platform::nativeUserInterface> ui;
    ServiceSlot<iSystemInfo, Qv::Platform::nativeSystemInfo> systemInfo;
    ServiceSlot<iFontManager, Qv::Platform::nativeFontManager> fonts;
    ServiceSlot<iShell, Qv::Platform::nativeShell> shell;
    ServiceSlot<iCryptography, Qv::Platform::nativeCryptography> crypto;
};

namespace Qv::Platform::detail {
RUV_EXPORT extern constinit SystemServices services;
}

inline SystemServices& OS() noexcept
{
    return Qv::Platform::detail::services;
}

#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>
#include <string_view>
#include <vector>

/// Describes the machine: `OS().systemInfo()`. Thread-safe. What isn't known is 0 or empty.
///
/// The native service has no desktop to ask: it knows no monitors, adaptors, video memory or OpenGL version.
class RUV_EXPORT iSystemInfo : public iVirtual {
public:
    /// In bytes.
    struct MemoryInfo {
        std::uint64_t availableMemory = 0;  ///< What could be allocated without swapping.
        std::uint64_t totalMemory = 0;
        std::uint64_t availableSwap = 0;
        std::uint64_t totalSwap = 0;
        std::uint64_t availableAddressRange = 0;
        std::uint64_t virtualAddressRange = 0;  ///< The size of this process's address space.
        std::uint64_t processResident = 0;
        std::uint64_t processVirtual = 0;
        std::uint64_t totalVideoMemory = 0;
        std::uint64_t availableVideoMemory = 0;
    };

    struct MonitorInfo {
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
        bool primary = false;
        WispenString<wchar_t> name = {};
        double scale = 1.0;
    };

    struct VideoAdaptor {
        WispenString<wchar_t> name = {};
        WispenString<wchar_t> description = {};
        unsigned maxImageWidth = 0;
        unsigned maxImageHeight = 0;
        unsigned connectedMonitors = 0;
    };

    /// The processors that this process may run on; at least 1.
    [[nodiscard]] virtual unsigned processorCount() = 0;

    [[nodiscard]] virtual MemoryInfo memoryInfo() = 0;
    [[nodiscard]] virtual std::vector<MonitorInfo> monitors() = 0;
    [[nodiscard]] virtual std::vector<VideoAdaptor> videoAdaptors() = 0;
    [[nodiscard]] virtual WispenString<wchar_t> osVersion() = 0;
    [[nodiscard]] virtual WispenString<wchar_t> openGLVersion() = 0;

    /// The language that the user's environment asks for, such as "en_GB".
    [[nodiscard]] virtual WispenString<wchar_t> uiLanguage() = 0;

    /// A value of the system registry; empty when there is none. Linux has no registry, so a host must supply one.
    [[nodiscard]] virtual WispenString<char> readRegistry(std::string_view keyPath, std::string_view valueName,
                                                          std::string_view view) = 0;
};

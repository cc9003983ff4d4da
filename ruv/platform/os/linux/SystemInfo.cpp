/*
 * Answers questions about the machine and the process from kernel calls, /proc, /etc/os-release
 * and the environment. Each query reads its source afresh and the object keeps no state, so two
 * answers may differ. One line finder serves the text files, and the helpers for sizes and names
 * build on it. Queries that have no answer here return empty results.
 */
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iSystemInfo.h"
#include "ruv/platform/os/linux/FileDescriptor.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

constexpr std::uint64_t kBytesPerKiB = 1024;
constexpr std::uint64_t kUserAddressSpace = std::uint64_t{1} << 47;

/// Larger than any of the system files read here.
constexpr std::size_t kMaxSystemFileSize = 16 * 1024;

/// What follows `prefix` on the first line of a system file that begins with it; empty when none does.
std::string lineAfter(char const* path, std::string_view prefix)
{
    // Allocated at full size for the read, then cut to the bytes that arrived. A file that does
    // not open leaves the text empty, so the loop is skipped and the result is empty.
    std::string text(kMaxSystemFileSize, '\0');
    Qv::Platform::FileDescriptor const file(path, O_RDONLY);
    text.resize(file ? file.read(text.data(), text.size()).count : 0);
    for (std::string_view rest = text; !rest.empty();) {
        std::string_view const line = rest.substr(0, rest.find('\n'));
        if (line.starts_with(prefix))
            return std::string(line.substr(prefix.size()));
        // The extra 1 steps over the newline. A last line without one has nothing after it, and
        // min keeps remove_prefix from going past the end, which would be undefined.
        rest.remove_prefix(std::min(rest.size(), line.size() + 1));
    }
    return {};
}

/// In bytes, from a line such as "VmRSS:   2048 kB".
std::uint64_t sizeAfter(char const* path, std::string_view prefix)
{
    // strtoull skips the blanks and stops at " kB", so the line above gives 2048 * 1024 = 2097152.
    // A missing line gives 0.
    return std::strtoull(lineAfter(path, prefix).c_str(), nullptr, 10) * kBytesPerKiB;
}

std::uint64_t addressSpaceLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0)
        return kUserAddressSpace;
    // RLIM_INFINITY is the largest value of its type, so an unlimited process gets the whole user
    // address space here.
    return std::min<std::uint64_t>(limit.rlim_cur, kUserAddressSpace);
}

std::string distributionName()
{
    std::string name = lineAfter("/etc/os-release", "PRETTY_NAME=");
    std::erase(name, '"');
    return name;
}

std::string kernelName()
{
    utsname kernel{};
    uname(&kernel);
    return std::string(kernel.sysname) + ' ' + kernel.release;
}

class SystemInfo final : public iSystemInfo {
public:
    unsigned processorCount() override
    {
        // Counts the processors that the process may use, not those in the machine: 2 when it is
        // confined to 2 of 8. The call fails if the kernel's mask is larger than cpu_set_t.
        cpu_set_t processors;
        if (sched_getaffinity(getpid(), sizeof processors, &processors) == 0)
            return static_cast<unsigned>(CPU_COUNT(&processors));
        // hardware_concurrency may return 0 for "unknown"; callers get at least 1.
        return std::max(std::thread::hardware_concurrency(), 1u);
    }

    MemoryInfo memoryInfo() override
    {
        struct sysinfo machine {};
        sysinfo(&machine);

        MemoryInfo memory;
        memory.totalMemory = machine.totalram * machine.mem_unit;
        memory.availableMemory = sizeAfter("/proc/meminfo", "MemAvailable:");
        memory.totalSwap = machine.totalswap * machine.mem_unit;
        memory.availableSwap = machine.freeswap * machine.mem_unit;
        memory.processResident = sizeAfter("/proc/self/status", "VmRSS:");
        memory.processVirtual = sizeAfter("/proc/self/status", "VmSize:");
        memory.virtualAddressRange = addressSpaceLimit();
        // Taking the larger value first keeps the unsigned difference from wrapping: a limit of 4
        // GiB with 5 GiB mapped gives 0.
        memory.availableAddressRange =
            std::max(memory.virtualAddressRange, memory.processVirtual) - memory.processVirtual;
        return memory;
    }

    WispenString<wchar_t> osVersion() override
    {
        std::string const distribution = distributionName();
        std::string const version = distribution.empty() ? kernelName() : distribution + " (" + kernelName() + ')';
        return fromUTF8(std::string_view(version));
    }

    WispenString<wchar_t> uiLanguage() override
    {
        // In the order of precedence that POSIX gives these variables. One that is set but empty
        // counts as unset.
        for (char const* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            char const* const value = std::getenv(variable);
            if (value && *value) {
                std::string_view const locale = value;  // language_TERRITORY.encoding@modifier
                // "de_DE.UTF-8" gives "de_DE". Without a '.' or '@' the search returns npos and
                // the whole value is kept.
                return fromUTF8(locale.substr(0, locale.find_first_of(".@")));
            }
        }
        return {};
    }

    std::vector<MonitorInfo> monitors() override { return {}; }
    std::vector<VideoAdaptor> videoAdaptors() override { return {}; }
    WispenString<wchar_t> openGLVersion() override { return {}; }
    WispenString<char> readRegistry(std::string_view, std::string_view, std::string_view) override { return {}; }
};

}  // namespace

iSystemInfo& Qv::Platform::nativeSystemInfo()
{
    static NoDestructor<SystemInfo> systemInfo;
    return *systemInfo;
}

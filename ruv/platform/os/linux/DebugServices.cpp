/*
 * Describes the calling thread's stack, writes log text to stdout and console text to stderr, and
 * words the last system error. For a stack, `backtrace` takes the addresses, `frameNames` looks
 * them all up in one call, and `describeFrame` makes a line of each, turning to the dynamic
 * linker's symbols where no function name was found.
 */
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/base/PrivateLocale.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iDebugServices.h"
#include "ruv/platform/os/linux/FrameNames.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

namespace {

constexpr int kMaxFrames = 128;

WispenString<char> demangled(char const* symbol)
{
    // __cxa_demangle allocates its result with malloc, hence the deleter. It gives null for a name
    // that isn't mangled, such as a C function's, which is then used as it stands.
    std::unique_ptr<char, decltype(&std::free)> const name(abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : symbol;
}

WispenString<char> offsetText(void const* address, void const* base)
{
    // The longest text needs 20 characters: "+0x", 16 hexadecimal digits and the final null. An
    // address of 0x401234 over a base of 0x400000 gives "+0x1234".
    std::array<char, 24> text;
    std::snprintf(text.data(), text.size(), "+0x%tx",
                  static_cast<char const*>(address) - static_cast<char const*>(base));
    return text.data();
}

/// "module+offset: function (file:line)", whose first part addr2line takes; the function and the place where known.
WispenString<char> describeFrame(void const* address, Qv::Platform::FrameName const& name)
{
    // An address outside every loaded module, as in generated code, still gets a line, so the
    // frames keep their count and order.
    Dl_info place{};
    if (!dladdr(address, &place) || !place.dli_fname)
        return "?";
    WispenString<char> line = place.dli_fname + offsetText(address, place.dli_fbase);
    if (!name.function.empty())
        line += ": " + name.function;
    else if (place.dli_sname)
        line += ": " + demangled(place.dli_sname);
    if (!name.place.empty())
        line += " (" + name.place + ")";
    return line;
}

class DebugServices final : public iDebugServices {
public:
    StdVector<WispenString<char>> callStack() override
    {
        std::array<void*, kMaxFrames> frames;
        // A deeper stack loses its outermost frames, since backtrace starts with the innermost.
        int const count = backtrace(frames.data(), kMaxFrames);

        auto const taken = std::span(frames).first(std::max(count, 0));
        StdVector<Qv::Platform::FrameName> const names = Qv::Platform::frameNames(taken);
        StdVector<WispenString<char>> lines;
        // `names` may be shorter than `taken`; the frames beyond its end are described without a
        // name.
        for (std::size_t i = 0; i < taken.size(); ++i)
            lines.push_back(describeFrame(taken[i], i < names.size() ? names[i] : Qv::Platform::FrameName{}));
        return lines;
    }

    void writeToLog(std::string_view text) override { write(text, stdout); }
    void writeToConsole(std::string_view text) override { write(text, stderr); }

    WispenString<char> lastErrorText() override
    {
        // Read before anything else, since the calls that follow may change errno.
        int const error = errno;
        return strerror_l(error, Qv::privateLocale());
    }

private:
    static void write(std::string_view text, std::FILE* stream)
    {
        if (!text.empty())
            std::fwrite(text.data(), 1, text.size(), stream);
    }
};

}  // namespace

iDebugServices& Qv::Platform::nativeDebugServices()
{
    static NoDestructor<DebugServices> services;
    return *services;
}

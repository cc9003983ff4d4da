#include "ruv/platform/os/linux/FrameNames.h"

#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/NoDestructor.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include <pthread.h>

#include <cxxabi.h>
#include <elfutils/libdw.h>
#include <elfutils/libdwfl.h>
#include <unistd.h>

namespace {

WispenString<char> demangled(char const* symbol)
{
    std::unique_ptr<char, decltype(&std::free)> const name(abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : symbol;
}

WispenString<char> lineText(int line)
{
    std::array<char, 16> text{};
    std::to_chars(text.data(), text.data() + text.size() - 1, line);
    return text.data();
}

char* defaultDebugFolders = nullptr;  // Beside the file, its ".debug" folder and /usr/lib/debug: all on this machine.

// The standard callbacks but for debug files: these look only on this machine, where the standard ones may ask
// a debug-information server.
constexpr Dwfl_Callbacks kCallbacks = {
    .find_elf = dwfl_linux_proc_find_elf,
    .find_debuginfo = dwfl_build_id_find_debuginfo,
    .section_address = nullptr,
    .debuginfo_path = &defaultDebugFolders,
};

/// "file:line" from the unit whose code holds the address. A file without an index of its units' addresses, as clang
/// writes them, is searched unit by unit.
WispenString<char> placeOf(Dwfl_Module* module, Dwarf_Addr address)
{
    int line = 0;
    char const* file = nullptr;
    if (Dwfl_Line* entry = dwfl_module_getsrc(module, address)) {
        file = dwfl_lineinfo(entry, nullptr, &line, nullptr, nullptr, nullptr);
    } else {
        Dwarf_Addr bias = 0;
        for (Dwarf_Die* unit = dwfl_module_nextcu(module, nullptr, &bias); unit && !file;
             unit = dwfl_module_nextcu(module, unit, &bias)) {
            Dwarf_Line* entry =
                dwarf_haspc(unit, address - bias) == 1 ? dwarf_getsrc_die(unit, address - bias) : nullptr;
            file = entry ? dwarf_linesrc(entry, nullptr, nullptr) : nullptr;
            if (file && dwarf_lineno(entry, &line) != 0)
                file = nullptr;
        }
    }
    return file && line > 0 ? WispenString<char>(file) + ":" + lineText(line) : WispenString<char>();
}

class Session {
public:
    Qv::Platform::FrameName name(Dwarf_Addr address)
    {
        ScopedLock const held(lock_);
        Dwfl_Module* module = moduleOf(address);
        if (!module)
            return {};
        char const* function = dwfl_module_addrname(module, address);
        Qv::Platform::FrameName name{.function = function ? demangled(function) : WispenString<char>(), .place = {}};
        name.place = placeOf(module, address);
        return name;
    }

private:
    /// Reads the maps again when the address lies in no file known yet: a library may have been loaded since.
    Dwfl_Module* moduleOf(Dwarf_Addr address)
    {
        if (Dwfl_Module* known = session_ ? dwfl_addrmodule(session_.get(), address) : nullptr)
            return known;
        session_.reset(dwfl_begin(&kCallbacks));
        if (!session_)
            return nullptr;
        dwfl_report_begin(session_.get());
        bool const reported = dwfl_linux_proc_report(session_.get(), getpid()) == 0;
        if (dwfl_report_end(session_.get(), nullptr, nullptr) != 0 || !reported) {
            session_.reset();
            return nullptr;
        }
        return dwfl_addrmodule(session_.get(), address);
    }

    CriticalSection lock_;
    std::unique_ptr<Dwfl, decltype(&dwfl_end)> session_{nullptr, &dwfl_end};
};

/// The lookups run on a thread of their own: reading line tables takes more stack than a worker thread may have.
class Lookup {
public:
    explicit Lookup(std::span<void* const> returnAddresses) : addresses_(returnAddresses) {}

    StdVector<Qv::Platform::FrameName> run()
    {
        pthread_attr_t attributes;
        if (pthread_attr_init(&attributes) != 0)
            return {};
        pthread_t thread;
        bool const started = pthread_attr_setstacksize(&attributes, kStackSize) == 0 &&
                             pthread_create(&thread, &attributes, &Lookup::entry, this) == 0;
        pthread_attr_destroy(&attributes);
        if (started)
            pthread_join(thread, nullptr);
        return std::move(names_);
    }

private:
    static constexpr std::size_t kStackSize = std::size_t{8} << 20;

    static void* entry(void* lookup)
    {
        static_cast<Lookup*>(lookup)->lookUp();
        return nullptr;
    }

    void lookUp()
    {
        static NoDestructor<Session> session;
        for (void* returnAddress : addresses_) {
            // The call lies before the address that it returns to, which may already be the next function's start.
            auto const address = reinterpret_cast<std::uintptr_t>(returnAddress);
            names_.push_back(session->name(address == 0 ? 0 : address - 1));
        }
    }

    std::span<void* const> addresses_;
    StdVector<Qv::Platform::FrameName> names_;
};

}  // namespace

StdVector<Qv::Platform::FrameName> Qv::Platform::frameNames(std::span<void* const> returnAddresses)
{
    return Lookup(returnAddresses).run();
}

#include "ruv/platform/os/linux/SharedLibrary.h"

#include <memory>

#include <dlfcn.h>

namespace Qv::Platform {
namespace {

struct LibraryCloser {
    void operator()(void* handle) const { ::dlclose(handle); }
};
using LibraryHandle = std::unique_ptr<void, LibraryCloser>;

class SharedLibrary final : public iLibrary {
public:
    explicit SharedLibrary(LibraryHandle handle) : handle_(std::move(handle)) {}

    bool isLoaded() const override { return true; }
    void* getFunction(WispenString<char> const& name) const override { return ::dlsym(handle_.get(), name.c_str()); }
    bool containsResource(WispenString<wchar_t> const&, WispenString<wchar_t> const&) const override { return false; }
    Ptr<iMemHolder> getResource(WispenString<wchar_t> const&, WispenString<wchar_t> const&) const override
    {
        return nullptr;
    }

private:
    LibraryHandle const handle_;
};

}  // namespace

Ptr<iLibrary> loadSharedLibrary(std::string const& path)
{
    // To dlopen, the empty path means the running program.
    if (path.empty())
        return nullptr;
    LibraryHandle handle(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!handle)
        return nullptr;
    return makePtr<SharedLibrary>(std::move(handle));
}

}  // namespace Qv::Platform

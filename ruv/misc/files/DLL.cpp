#include "ruv/misc/files/DLL.h"

#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"

void DLL::setFile(WispenString<wchar_t> const& path)
{
    if (path == path_)
        return;
    free();
    path_ = path;
}

bool DLL::load() const
{
    if (!library_)
        library_ = OS().files().loadLibrary(path_);
    return valid();
}

void DLL::free()
{
    library_ = nullptr;
}

bool DLL::valid() const
{
    return library_ && library_->isLoaded();
}

void* DLL::getFunction(WispenString<char> const& name) const
{
    return loadOnDemand() ? library_->getFunction(name) : nullptr;
}

bool DLL::containsFunction(WispenString<char> const& name) const
{
    return getFunction(name) != nullptr;
}

Qv::Ptr<iMemHolder> DLL::getResource(WispenString<char> const& name, WispenString<char> const& kind) const
{
    return loadOnDemand() ? library_->getResource(Qv::WStringFromAscii(name), Qv::WStringFromAscii(kind)) : nullptr;
}

bool DLL::containsResource(WispenString<char> const& name, WispenString<char> const& kind) const
{
    return loadOnDemand() && library_->containsResource(Qv::WStringFromAscii(kind), Qv::WStringFromAscii(name));
}

bool DLL::loadOnDemand() const
{
    load();
    return valid();
}

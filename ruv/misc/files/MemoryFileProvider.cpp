#include "ruv/misc/files/MemoryFileProvider.h"

#include "ruv/misc/files/MemoryFile.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/os/OS.h"

namespace {

Qv::Ptr<MemoryFileProvider> makeRegisteredProvider()
{
    auto provider = Qv::makePtr<MemoryFileProvider>();
    OS().files().registerFileProvider(provider);
    return provider;
}

}  // namespace

MemoryFileProvider& MemoryFileProvider::instance()
{
    static NoDestructor<Qv::Ptr<MemoryFileProvider>> const provider(makeRegisteredProvider());
    return **provider;
}

Qv::Ptr<iFile> MemoryFileProvider::openFile(Name const&, unsigned, iFile::eOpenBehaviour, iFile::eShareMode,
                                            unsigned) const
{
    return Qv::makePtr<MemoryFile>();
}

#pragma once

#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iFileProvider.h"

/// Lets the file service open memory files. Every name exists, and EVERY OPEN gives a new, empty `MemoryFile`: what was
/// written is reached only through the file that the opener holds.
class RUV_EXPORT MemoryFileProvider : public iFileProvider {
public:
    using Name = WispenString<wchar_t>;

    /// The first call registers the provider with the file service. Never destroyed.
    static MemoryFileProvider& instance();

    Qv::Ptr<iFile> openFile(Name const&, unsigned, iFile::eOpenBehaviour, iFile::eShareMode, unsigned) const override;
    bool fileExists(Name const&) const override { return true; }

    /// Copies nothing, and gives true.
    bool copyFile(Name const&, Name const&, bool, iFileManager::ProgressCallback) const override { return true; }

    Name getID() const override { return L"MemoryFile"; }
    Name getRealFilename(Name const& name) const override { return name; }
    bool isStreamingFile(Name const&) const override { return false; }
    Name getMountedFilename(Name const& name) const override { return name; }
    Name getDisplayFilename(Name const& name) const override { return name; }
};

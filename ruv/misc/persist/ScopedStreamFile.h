#pragma once

#include "ruv/misc/persist/StreamFile.h"
#include "ruv/platform/base/Export.h"

/// A stream to write and read back in memory. Its temporary file only anchors it, and is deleted with the object: don't
/// flush or close it.
class RUV_EXPORT ScopedStreamFile : public StreamFile {
public:
    ScopedStreamFile();
    ~ScopedStreamFile() override;

    /// Whether the temporary file could be opened.
    bool valid() const override { return opened_; }

    /// Says where `eof()` turns true. It makes no bytes readable that were never written.
    void setSize(unsigned size) noexcept { setDataSize(size); }
    unsigned getSize() const noexcept { return dataSize(); }

private:
    bool opened_;
};

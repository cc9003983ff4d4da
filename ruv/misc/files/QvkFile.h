#pragma once

#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/os/iFile.h"

#include <cstdint>
#include <memory>
#include <vector>

class FileReplacement;
class GrowString;

/// A file with 32-bit positions that, when opened for writing alone, replaces its target in one step.
///
///     QvkFile file(path, iFile::writeAccess, iFile::eOpenBehaviour::createEmpty, iFile::eShareMode::none);
///     bool const saved = file.write(bytes, count) && file.close();
///
/// With `iFile::writeAccess` the contents collect in memory, up to 2 GiB, and the file that is opened is the target's
/// name with ".TMP". With any other access, each operation goes straight to the target.
///
/// Reading, writing, positioning, `reset` and `close` exclude each other. The other operations take no lock.
class QvkFile {
public:
    QvkFile();

    /// Calls `create`; ask `valid()`.
    QvkFile(WispenString<wchar_t> const& name, unsigned access, iFile::eOpenBehaviour behaviour,
            iFile::eShareMode share);

    /// Calls `close`, and so replaces the target too.
    virtual ~QvkFile();

    QvkFile(QvkFile const&) = delete;
    QvkFile& operator=(QvkFile const&) = delete;

    /// Starts afresh: a file that is still open is dropped, and replaces nothing. When writing alone, `behaviour`
    /// applies to the ".TMP" file, not to the target.
    bool create(WispenString<wchar_t> const& name, unsigned access, iFile::eOpenBehaviour behaviour,
                iFile::eShareMode share);

    /// True when the target was replaced, and so FALSE for any access but writing alone. After a failure the target is
    /// as it was, and the ".TMP" file stays only if it is complete.
    bool close();

    [[nodiscard]] bool valid() const { return file_ && file_->isOpen(); }

    /// The target's name.
    [[nodiscard]] WispenString<wchar_t> const& getFilename() const { return name_; }

    // These three give 0 without an open file.

    [[nodiscard]] std::uint64_t size() const;
    [[nodiscard]] std::uint64_t getPosition() const;
    [[nodiscard]] std::uint64_t getFileTime(iFile::eTimeType type) const;

    /// Copies what there is. From the collected contents that is true when all `count` bytes came; from a file on
    /// disk, when any did. Both forms move the position.
    bool read(unsigned char* buffer, unsigned count) { return internalRead(0, false, buffer, count); }
    bool readAt(unsigned position, unsigned char* buffer, unsigned count)
    {
        return internalRead(position, true, buffer, count);
    }

    /// The text gets the length `count`, however little is read.
    bool read(GrowString& text, unsigned count);
    bool readAt(unsigned position, GrowString& text, unsigned count);

    bool write(unsigned char const* bytes, unsigned count) { return internalWrite(0, false, bytes, count); }

    /// Moves the position only when writing alone.
    bool writeAt(unsigned position, unsigned char const* bytes, unsigned count)
    {
        return internalWrite(position, true, bytes, count);
    }

    /// When writing alone, a position beyond the end extends the contents with zeros.
    bool positionAt(unsigned position);

    /// Empties the file.
    bool reset();

    /// Forgets the collected contents, but keeps their storage.
    void init();

    /// Extends the collected contents with zeros to at least `length` bytes. False, with nothing changed, when there
    /// is no room.
    bool resizeWriteCacheFor(unsigned length);

    /// `position` counts only when `positioned`.
    bool internalRead(unsigned position, bool positioned, unsigned char* buffer, unsigned count);
    bool internalWrite(unsigned position, bool positioned, unsigned char const* bytes, unsigned count);

private:
    bool hasCache() const { return cache_.capacity() > 0; }
    bool readFromCache(unsigned char* buffer, unsigned count);
    bool writeToCache(unsigned position, unsigned char const* bytes, unsigned count);
    bool replaceTarget();

    Qv::Ptr<iFile> file_;
    std::unique_ptr<FileReplacement> replacement_;  // When writing alone.
    WispenString<wchar_t> name_;
    CriticalSection lock_{"QvkFile"};
    std::vector<unsigned char> cache_;  // Until it has storage, the open file answers for size, position and reads.
    unsigned position_ = 0;
    bool writeCached_ = false;
};

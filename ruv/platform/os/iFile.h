#pragma once

#include "ruv/misc/core/Ptr.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iObject.h"

#include <cstdint>

/// The caller's label on an asynchronous file operation.
class iAsyncContext : public virtual iObject {
public:
    /// What the completion port reports as the finished operation's context.
    [[nodiscard]] virtual std::uint64_t getValue() const = 0;
};

/// An open file, on disk or elsewhere. Releasing the last reference closes it, but
/// only close() tells whether all that was written has arrived.
///
/// The operations that take an offset leave the position alone, and several threads may use them
/// at once on a disk file. Those that use the position are for one thread at a time.
///
/// An asynchronous operation gives true when it was accepted; its outcome then arrives at the
/// iCompletionPort to which the file is attached, and its buffer must live until then. A file that
/// is attached to no port accepts none.
class iFile : public virtual iObject {
public:
    /// Bits of the access mask with which a file is opened.
    enum eAccess : unsigned int { readAccess = 1, writeAccess = 2, readWriteAccess = 3 };

    /// No opening flags are defined.
    static constexpr unsigned int kNoFlags = 0;

    enum class eOpenBehaviour : int {
        openExisting = 0,
        createNew = 1,  ///< Fails when the file exists.
        openOrCreate = 2,
        createEmpty = 3,  ///< Empties a file that exists.
    };

    /// What others may do with the file meanwhile. Accepted, but not enforced, on Linux.
    enum class eShareMode : int { none = 0, read = 1, write = 2, readWrite = 3, deletion = 4 };

    enum class eTimeType : int { modified = 0, created = 1, accessed = 2 };

    /// File times count units of 100 ns from 1970-01-01 00:00 UTC.
    static constexpr std::uint64_t kTimeUnitsPerSecond = 10'000'000;

    /// Bits of getCaps().
    enum eCaps : unsigned int { noCaps = 0, asyncCap = 1 };

    /// The name under which the file was opened.
    [[nodiscard]] virtual WispenString<wchar_t> getFileName() const = 0;

    /// Gives the number of bytes read, and moves the position by it. Fewer than `count` means the
    /// end of the file, or an error.
    [[nodiscard]] virtual unsigned int read(void* buffer, unsigned int count) = 0;
    [[nodiscard]] virtual unsigned int readAt(std::uint64_t offset, void* buffer, unsigned int count) = 0;
    [[nodiscard]] virtual bool readAsync(void* buffer, unsigned int count, Qv::Ptr<iAsyncContext> context) = 0;
    [[nodiscard]] virtual bool readAtAsync(std::uint64_t offset, void* buffer, unsigned int count,
                                           Qv::Ptr<iAsyncContext> context) = 0;

    /// True when every byte was written, so also for a count of 0. Moves the position.
    [[nodiscard]] virtual bool write(void const* bytes, unsigned int count) = 0;
    [[nodiscard]] virtual bool writeAsync(void const* bytes, unsigned int count, Qv::Ptr<iAsyncContext> context) = 0;
    [[nodiscard]] virtual bool writeAt(std::uint64_t offset, void const* bytes, unsigned int count) = 0;
    [[nodiscard]] virtual bool writeAtAsync(std::uint64_t offset, void const* bytes, unsigned int count,
                                            Qv::Ptr<iAsyncContext> context) = 0;

    /// The offset may lie beyond the end; the file grows only when it is written there.
    [[nodiscard]] virtual bool positionAt(std::uint64_t offset) = 0;
    [[nodiscard]] virtual std::uint64_t getPosition() const = 0;

    /// 0 when the time is unknown or before 1970. Where a volume keeps no creation time, the
    /// modification time stands in for it.
    [[nodiscard]] virtual std::uint64_t getTime(eTimeType type) const = 0;

    /// Needs no write access. The creation time of a disk file cannot be set.
    [[nodiscard]] virtual bool setTime(eTimeType type, std::uint64_t const& time) = 0;

    /// For a disk file, the size at this moment, whoever wrote to it.
    [[nodiscard]] virtual std::uint64_t getSize() const = 0;

    /// Asks a file that remembers its size to measure it again.
    virtual void recalculateSize() {}

    /// Cuts the file, or extends it with zeros. The position stays.
    [[nodiscard]] virtual bool truncate(std::uint64_t size) = 0;

    [[nodiscard]] virtual bool isOpen() const = 0;

    /// A mask of eCaps.
    [[nodiscard]] virtual unsigned int getCaps() const { return noCaps; }

    /// False when bytes written earlier turn out to be lost, which a network volume may only report
    /// now. It closes the file for all its holders, and no other thread may be using it. A closed
    /// disk file reads and writes nothing, and fails to close again. By default there is nothing to close.
    [[nodiscard]] virtual bool close() { return true; }
};

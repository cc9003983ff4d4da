/*
 * Implements a file on top of one descriptor, which `open` obtains and checks before the object is
 * made. Calls without an offset work at the descriptor's current position, which `positionAt`
 * moves. The asynchronous calls do their work on the calling thread before they return, then post
 * the outcome to the port given to `reportTo`. Without a port they transfer nothing and return
 * false.
 */
#include "ruv/platform/os/linux/DiskFile.h"

#include "ruv/platform/os/NativePath.h"
#include "ruv/platform/os/linux/FileStatus.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace Qv::Platform {
namespace {

// Only the three exact values are known; another combination of bits gives nothing, and `open`
// then fails.
std::optional<int> flagsForAccess(unsigned int access)
{
    switch (access) {
    case iFile::readAccess:
        return O_RDONLY;
    case iFile::writeAccess:
        return O_WRONLY;
    case iFile::readWriteAccess:
        return O_RDWR;
    }
    return std::nullopt;
}

std::optional<int> flagsForBehaviour(iFile::eOpenBehaviour behaviour)
{
    switch (behaviour) {
    case iFile::eOpenBehaviour::openExisting:
        return 0;
    case iFile::eOpenBehaviour::createNew:
        // With O_EXCL the kernel tests and creates in one step, so of several callers that race
        // for a name, one succeeds.
        return O_CREAT | O_EXCL;
    case iFile::eOpenBehaviour::openOrCreate:
        return O_CREAT;
    case iFile::eOpenBehaviour::createEmpty:
        // An existing file is kept but loses its contents.
        return O_CREAT | O_TRUNC;
    }
    return std::nullopt;
}

}  // namespace

Ptr<iFile> DiskFile::open(WispenString<wchar_t> const& path, unsigned int access, eOpenBehaviour behaviour)
{
    auto const accessFlags = flagsForAccess(access);
    auto const behaviourFlags = flagsForBehaviour(behaviour);
    // Checked before the descriptor is opened, since opening may already create or empty a file.
    if (!accessFlags || !behaviourFlags)
        return nullptr;

    FileDescriptor descriptor(toNativePath(path), *accessFlags | *behaviourFlags);
    if (!descriptor)
        return nullptr;
    // Opening a folder for reading succeeds on Linux, so folders must be turned away here. Asking
    // the descriptor rather than the path makes sure that the file checked is the one that was
    // opened.
    auto const status = FileStatus::ofDescriptor(descriptor.get());
    if (!status || status->isFolder())
        return nullptr;
    return makePtr<DiskFile>(path, std::move(descriptor));
}

DiskFile::DiskFile(WispenString<wchar_t> name, FileDescriptor descriptor)
    : name_(std::move(name)), descriptor_(std::move(descriptor))
{
}

bool DiskFile::reportTo(Ptr<CompletionPort> port)
{
    // The first port stays for the life of the file. Test and assignment share one lock, so two
    // threads that attach at once can't both succeed.
    ScopedLock const held(portLock_);
    if (port_)
        return false;
    port_ = std::move(port);
    return true;
}

Ptr<CompletionPort> DiskFile::port()
{
    // Hands out its own pointer, so the transfer and the post run without the lock.
    ScopedLock const held(portLock_);
    return port_;
}

// The result says whether a completion was posted, not whether the transfer worked: a failed read
// still returns true and reports `failed` through the port. Since the post comes before the
// return, another thread may receive the completion before the caller has its answer.
template <class Operation>
bool DiskFile::runAndReport(Ptr<iAsyncContext> const& context, Operation operation)
{
    auto const destination = port();
    if (!destination)
        return false;
    auto const [count, succeeded] = operation();
    // A missing context is reported as 0. The byte count is passed on after a failure too.
    destination->post({.status = succeeded ? iCompletionPort::eStatus::succeeded : iCompletionPort::eStatus::failed,
                       .bytesProcessed = static_cast<std::uint32_t>(count),
                       .context = context ? context->getValue() : 0});
    return true;
}

unsigned int DiskFile::read(void* buffer, unsigned int count)
{
    // Only the count comes back, so a short one may mean the end of the file or a failure.
    return static_cast<unsigned int>(descriptor_.read(buffer, count).count);
}

unsigned int DiskFile::readAt(std::uint64_t offset, void* buffer, unsigned int count)
{
    return static_cast<unsigned int>(descriptor_.read(buffer, count, offset).count);
}

bool DiskFile::readAsync(void* buffer, unsigned int count, Ptr<iAsyncContext> context)
{
    // The lambda may capture the parameters by reference because it runs before this call returns.
    return runAndReport(context, [&] { return descriptor_.read(buffer, count); });
}

bool DiskFile::readAtAsync(std::uint64_t offset, void* buffer, unsigned int count, Ptr<iAsyncContext> context)
{
    return runAndReport(context, [&] { return descriptor_.read(buffer, count, offset); });
}

bool DiskFile::write(void const* bytes, unsigned int count)
{
    return descriptor_.write(bytes, count).succeeded;
}

bool DiskFile::writeAsync(void const* bytes, unsigned int count, Ptr<iAsyncContext> context)
{
    return runAndReport(context, [&] { return descriptor_.write(bytes, count); });
}

bool DiskFile::writeAt(std::uint64_t offset, void const* bytes, unsigned int count)
{
    return descriptor_.write(bytes, count, offset).succeeded;
}

bool DiskFile::writeAtAsync(std::uint64_t offset, void const* bytes, unsigned int count, Ptr<iAsyncContext> context)
{
    return runAndReport(context, [&] { return descriptor_.write(bytes, count, offset); });
}

bool DiskFile::positionAt(std::uint64_t offset)
{
    // A position past the end is allowed and leaves the size alone until something is written
    // there. An offset too large for off_t turns negative, which lseek refuses.
    return ::lseek(descriptor_.get(), static_cast<off_t>(offset), SEEK_SET) >= 0;
}

std::uint64_t DiskFile::getPosition() const
{
    // Moving by 0 from the current position reports it without changing it. A descriptor that
    // can't seek, such as a pipe, gives 0.
    off_t const position = ::lseek(descriptor_.get(), 0, SEEK_CUR);
    return position < 0 ? 0 : static_cast<std::uint64_t>(position);
}

std::uint64_t DiskFile::getTime(eTimeType type) const
{
    auto const status = FileStatus::ofDescriptor(descriptor_.get());
    return status ? status->time(type) : 0;
}

bool DiskFile::setTime(eTimeType type, std::uint64_t const& time)
{
    return setTimeOfDescriptor(descriptor_.get(), type, time);
}

std::uint64_t DiskFile::getSize() const
{
    auto const status = FileStatus::ofDescriptor(descriptor_.get());
    return status ? status->size() : 0;
}

bool DiskFile::truncate(std::uint64_t size)
{
    // Can also lengthen the file, in which case the new part reads as zeros. The position stays
    // where it was, even if that is now past the end. Only an interruption by a signal is retried.
    while (::ftruncate(descriptor_.get(), static_cast<off_t>(size)) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

}  // namespace Qv::Platform

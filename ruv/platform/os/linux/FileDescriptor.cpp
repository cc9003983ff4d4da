#include "ruv/platform/os/linux/FileDescriptor.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Qv::Platform {
namespace {

/// Repeats `step`, which is told how much is done, until all is done, it moves nothing, or it fails.
template <class Step>
FileDescriptor::Transfer transfer(std::size_t count, Step step)
{
    std::size_t done = 0;
    while (done < count) {
        ssize_t const moved = step(done);
        if (moved > 0)
            done += static_cast<std::size_t>(moved);
        else if (moved == 0 || errno != EINTR)
            return {done, moved == 0};
    }
    return {done, true};
}

}  // namespace

FileDescriptor::FileDescriptor(std::string const& path, int flags)
{
    do
        descriptor_ = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, DEFFILEMODE);
    while (descriptor_ < 0 && errno == EINTR);
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

FileDescriptor::~FileDescriptor()
{
    if (*this)
        ::close(descriptor_);
}

FileDescriptor::Transfer FileDescriptor::read(void* buffer, std::size_t count, Offset offset) const
{
    return transfer(count, [&](std::size_t done) {
        char* const rest = static_cast<char*>(buffer) + done;
        return offset ? ::pread(descriptor_, rest, count - done, static_cast<off_t>(*offset + done))
                      : ::read(descriptor_, rest, count - done);
    });
}

FileDescriptor::Transfer FileDescriptor::write(void const* bytes, std::size_t count, Offset offset) const
{
    Transfer const written = transfer(count, [&](std::size_t done) {
        char const* const rest = static_cast<char const*>(bytes) + done;
        return offset ? ::pwrite(descriptor_, rest, count - done, static_cast<off_t>(*offset + done))
                      : ::write(descriptor_, rest, count - done);
    });
    return {written.count, written.count == count};
}

bool FileDescriptor::close() noexcept
{
    // Linux releases the descriptor even when the call is interrupted.
    return ::close(std::exchange(descriptor_, -1)) == 0 || errno == EINTR;
}

}  // namespace Qv::Platform

#include "ruv/misc/diagnostics/detail/StandardStreams.h"

#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/os/NativePath.h"
#include "ruv/platform/os/linux/FileDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

namespace Qv::detail {
namespace {

using Platform::FileDescriptor;

/// A process may have been started with a standard descriptor closed. The copy never takes that one's number.
FileDescriptor privateCopyOf(int descriptor)
{
    return FileDescriptor(fcntl(descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
}

void pointAt(std::FILE* stream, FileDescriptor const& destination)
{
    std::fflush(stream);
    if (destination && dup2(destination.get(), fileno(stream)) >= 0)
        std::clearerr(stream);
}

std::optional<FileDescriptor>& console()
{
    static NoDestructor<std::optional<FileDescriptor>> remembered;
    return *remembered;
}

}  // namespace

void redirectStream(std::FILE* stream, WispenString<wchar_t> const& path, bool append)
{
    int const flags = O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC);
    FileDescriptor const file = privateCopyOf(FileDescriptor(toNativePath(path), flags).get());
    pointAt(stream, file);
}

void rememberConsole()
{
    if (!console())
        console().emplace(privateCopyOf(STDOUT_FILENO));
}

void returnToConsole()
{
    auto const& remembered = console();
    if (!remembered)
        return;
    if (*remembered)
        pointAt(stdout, *remembered);
    else
        redirectStream(stdout, L"/dev/null", true);
}

}  // namespace Qv::detail

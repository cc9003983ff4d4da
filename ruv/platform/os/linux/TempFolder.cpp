/*
 * Picks a per-user folder under the shared temporary folder, first by a fixed name and then, if
 * that one fails its check, by a unique name from mkdtemp.
 */
#include "ruv/platform/os/linux/TempFolder.h"

#include "ruv/platform/os/linux/FileStatus.h"

#include <cstdlib>

#include <unistd.h>

namespace Qv::Platform {
namespace {

std::string sharedTempFolder()
{
    char const* const chosen = std::getenv("TMPDIR");
    std::string const folder = realPathOf(chosen ? chosen : "");
    return folder.empty() ? "/tmp" : folder;
}

bool makePrivateFolder(std::string const& path)
{
    ::mkdir(path.c_str(), S_IRWXU);
    // The result of mkdir is ignored because the folder may exist already. This check decides: a
    // folder with mode 0755 is refused.
    auto const status = FileStatus::ofEntry(path);
    return status && status->isFolder() && status->owner() == ::geteuid() &&
           (status->permissions() & ACCESSPERMS) == S_IRWXU;
}

}  // namespace

std::string privateTempFolder()
{
    std::string folder = sharedTempFolder() + "/ruv-" + std::to_string(::geteuid());
    if (makePrivateFolder(folder))
        return folder + '/';

    // Someone else got to the usual name first.
    folder += "-XXXXXX";
    return ::mkdtemp(folder.data()) ? folder + '/' : "";
}

}  // namespace Qv::Platform

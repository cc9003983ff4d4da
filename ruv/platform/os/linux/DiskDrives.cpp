/*
 * Finds mounted volumes from the process's mount table, which is read afresh for each request.
 * `mountedDrives` sorts each mount by file system name, source and the kernel's removable flag,
 * and keeps those of the wanted type. `driveHolding` resolves a path as far as it exists and picks
 * the longest mount point above it. The drives they return hold just the mount point and ask the
 * system again at each question.
 */
#include "ruv/platform/os/linux/DiskDrives.h"

#include "ruv/platform/os/NativePath.h"
#include "ruv/platform/os/linux/FileDescriptor.h"
#include "ruv/platform/os/linux/FileStatus.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string_view>

#include <mntent.h>
#include <sys/statvfs.h>

namespace Qv::Platform {
namespace {

using eType = iDiskDrive::eType;

constexpr std::string_view kNetworkFileSystems[] = {"nfs", "nfs4", "cifs",   "smb3",           "9p",
                                                    "afs", "ceph", "lustre", "fuse.glusterfs", "fuse.sshfs"};
constexpr std::string_view kOpticalFileSystems[] = {"iso9660", "udf"};

std::string withSeparator(std::string folder)
{
    return folder.ends_with('/') ? folder : folder + '/';
}

class DiskDrive final : public iDiskDrive {
public:
    explicit DiskDrive(std::string root) : root_(std::move(root)) {}

    std::int64_t getFreeSpace() const override
    {
        struct statvfs volume;
        // f_bavail leaves out the blocks reserved for root, and counts in units of f_frsize: 1000
        // blocks of 4096 bytes are 4096000 bytes free. A volume that can't be asked reports 0,
        // like a full one.
        return ::statvfs(root_.c_str(), &volume) == 0 ? static_cast<std::int64_t>(volume.f_bavail * volume.f_frsize)
                                                      : 0;
    }

    bool isMediaPresent() const override
    {
        struct statvfs volume;
        return ::statvfs(root_.c_str(), &volume) == 0;
    }

    WispenString<wchar_t> getRootName() const override { return fromNativePath(withSeparator(root_)); }

    WispenString<char> getID() const override
    {
        // Falls back on the mount point when the volume's status can't be had.
        auto const status = FileStatus::ofPath(root_);
        return WispenString<char>(status ? status->device() : root_);
    }

private:
    std::string const root_;
};

struct Mount {
    std::string source;
    std::string point;
    std::string fileSystem;
};

struct MountTableCloser {
    void operator()(FILE* table) const { ::endmntent(table); }
};

/// Leaves out a mount that a later one on the same point hides.
std::vector<Mount> readMountTable()
{
    std::vector<Mount> mounts;
    // The "e" closes the table on exec, so child processes don't inherit it. If it can't be
    // opened, the loop below doesn't run and the list stays empty.
    std::unique_ptr<FILE, MountTableCloser> const table(::setmntent("/proc/self/mounts", "re"));
    mntent entry;
    char line[4 * PATH_MAX];
    // The strings of `entry` point into `line`, which the next read overwrites, so `Mount` must
    // hold copies.
    while (table && ::getmntent_r(table.get(), &entry, line, sizeof line)) {
        std::erase_if(mounts, [&](Mount const& earlier) { return earlier.point == entry.mnt_dir; });
        mounts.push_back({entry.mnt_fsname, entry.mnt_dir, entry.mnt_type});
    }
    return mounts;
}

bool isFlagSet(std::string const& path)
{
    // A flag file that is missing or can't be read counts as not set.
    char flag = 0;
    FileDescriptor const file(path, O_RDONLY);
    return file && file.read(&flag, 1).succeeded && flag == '1';
}

/// A partition has no flag of its own: its disk, one folder up, has.
bool isRemovable(FileStatus const& root)
{
    // The entry in /sys/dev/block is a link to the device's real folder, and the kernel follows it
    // before it applies "..". From a partition this leads to the folder of its disk.
    std::string const device = "/sys/dev/block/" + root.device();
    return isFlagSet(device + "/removable") || isFlagSet(device + "/../removable");
}

/// Network volumes are told by name alone: asking one whose server is gone can block for minutes.
std::optional<eType> typeOf(Mount const& mount)
{
    if (std::ranges::count(kNetworkFileSystems, mount.fileSystem) != 0)
        return eType::network;
    if (std::ranges::count(kOpticalFileSystems, mount.fileSystem) != 0)
        return eType::optical;
    // Drops mounts without a device behind them, such as tmpfs. ZFS names a pool as its source
    // rather than a device, and the root counts whatever it lies on, for instance an overlay.
    if (!mount.source.starts_with("/dev/") && mount.fileSystem != "zfs" && mount.point != "/")
        return std::nullopt;

    auto const root = FileStatus::ofPath(mount.point);
    if (!root || !root->isFolder())
        return std::nullopt;
    return isRemovable(*root) ? eType::removable : eType::fixed;
}

/// The real path of the longest leading part of `path` that exists.
std::string existingPartOf(std::string path)
{
    // With only /a in existence, "/a/b/c" is tried as "/a/b/c", "/a/b" and "/a". A relative path
    // that runs out of separators ends at the current folder, an absolute one at "/".
    for (;;) {
        if (std::string real = realPathOf(path); !real.empty())
            return real;
        auto const separator = path.rfind('/');
        if (separator == std::string::npos)
            return realPathOf(".");
        if (separator == 0)
            return "/";
        path.resize(separator);
    }
}

}  // namespace

std::vector<Ptr<iDiskDrive>> mountedDrives(eType type)
{
    std::vector<Ptr<iDiskDrive>> drives;
    for (Mount const& mount : readMountTable()) {
        // A mount without a type compares unequal to every `eType`, so it is left out here.
        if (typeOf(mount) == type)
            drives.push_back(makePtr<DiskDrive>(mount.point));
    }
    return drives;
}

Ptr<iDiskDrive> driveHolding(std::string const& path)
{
    if (path.empty())
        return nullptr;

    std::string const place = withSeparator(existingPartOf(path));
    std::string root = "/";
    for (Mount const& mount : readMountTable()) {
        // Both sides end in a separator, so that /srv/data doesn't claim /srv/data2, while a path
        // that is itself a mount point still matches. With mounts on /srv and /srv/data,
        // "/srv/data/x/" gets /srv/data, because a longer match replaces a shorter one. Without a
        // match, the root remains.
        if (mount.point.size() > root.size() && place.starts_with(withSeparator(mount.point)))
            root = mount.point;
    }
    return makePtr<DiskDrive>(root);
}

}  // namespace Qv::Platform

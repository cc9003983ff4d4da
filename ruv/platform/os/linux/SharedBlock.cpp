#include "ruv/platform/os/linux/SharedBlock.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Qv::Platform {
namespace {

/// An attempt is lost when the last holder removes the block at that very moment.
constexpr int kMaxAttempts = 100;

std::string pathFor(std::string_view name)
{
    std::string path = "/ruv-" + std::to_string(geteuid()) + '-';
    for (char const character : name) {
        switch (character) {
        case '\0':
            path += "%00";
            break;
        case '%':
            path += "%25";
            break;
        case '/':
            path += "%2F";
            break;
        default:
            path += character;
        }
    }
    return path;
}

}  // namespace

std::unique_ptr<SharedBlock> SharedBlock::open(std::string_view name, std::size_t size, Initialiser const& initialise)
{
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        std::unique_ptr<SharedBlock> block(new SharedBlock(pathFor(name), size));
        if (!block->isPrivate())
            break;
        if (block->attach(initialise))
            return block;
    }
    return nullptr;
}

SharedBlock::SharedBlock(std::string path, std::size_t size)
    : path_(std::move(path)), size_(size), file_(shm_open(path_.c_str(), O_RDWR | O_CREAT, S_IRUSR | S_IWUSR))
{
}

SharedBlock::~SharedBlock()
{
    if (memory_) {
        munmap(memory_, size_);
        bool const isLastHolder = lock(F_OFD_SETLK, F_WRLCK);
        if (isLastHolder)
            shm_unlink(path_.c_str());
    }
}

bool SharedBlock::isPrivate() const
{
    struct stat status {};
    return fstat(file_.get(), &status) == 0 && status.st_uid == geteuid() && !(status.st_mode & (S_IRWXG | S_IRWXO));
}

bool SharedBlock::attach(Initialiser const& initialise)
{
    bool const isFirstHolder = lock(F_OFD_SETLK, F_WRLCK);
    if (!isFirstHolder && !lock(F_OFD_SETLKW, F_RDLCK))
        return false;
    if (isFirstHolder && posix_fallocate(file_.get(), 0, static_cast<off_t>(size_)) != 0)
        return false;

    struct stat status {};
    if (fstat(file_.get(), &status) != 0 || status.st_nlink == 0 || status.st_size < static_cast<off_t>(size_))
        return false;

    void* const memory = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, file_.get(), 0);
    if (memory == MAP_FAILED)
        return false;
    memory_ = memory;
    if (isFirstHolder)
        initialise(memory_);
    return lock(F_OFD_SETLK, F_RDLCK);
}

bool SharedBlock::lock(int command, short type) const
{
    struct flock wholeFile {};
    wholeFile.l_type = type;
    return TEMP_FAILURE_RETRY(fcntl(file_.get(), command, &wholeFile)) == 0;
}

}  // namespace Qv::Platform

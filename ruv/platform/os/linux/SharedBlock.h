#pragma once

#include "ruv/platform/os/linux/FileDescriptor.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Qv::Platform {

/// Named memory that the processes of one user share. Its contents last as long as anybody has it open: each holder has
/// a read lock on it, which the kernel drops however the holder ends. Nothing guards the memory itself: its users bring
/// their own locks, which must work across processes.
class SharedBlock {
public:
    using Initialiser = std::function<void(void* memory)>;

    /// When nobody else holds the block, `initialise` fills it before anybody else can. Null when the name is too long,
    /// when the block could be reached by another user, or when the system refuses.
    [[nodiscard]] static std::unique_ptr<SharedBlock> open(std::string_view name, std::size_t size,
                                                           Initialiser const& initialise);

    ~SharedBlock();

    SharedBlock(SharedBlock const&) = delete;
    SharedBlock& operator=(SharedBlock const&) = delete;

    void* data() const { return memory_; }

private:
    SharedBlock(std::string path, std::size_t size);

    bool isPrivate() const;
    bool attach(Initialiser const& initialise);
    bool lock(int command, short type) const;

    std::string path_;
    std::size_t size_;
    FileDescriptor file_;
    void* memory_ = nullptr;
};

}  // namespace Qv::Platform

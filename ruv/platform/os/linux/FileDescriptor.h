#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Qv::Platform {

/// Owns an open file descriptor, and hides short counts and interruptions from its users. Transfers at an offset may
/// overlap on any threads; the descriptor is closed only by its owner, when nobody else uses it.
class FileDescriptor {
public:
    /// Where a transfer begins. Without a value it begins at the descriptor's position, and moves that.
    using Offset = std::optional<std::uint64_t>;

    struct Transfer {
        std::size_t count = 0;  ///< The bytes moved, also before a failure.
        bool succeeded = true;
    };

    /// Takes over `descriptor`; a negative one stands for none.
    explicit FileDescriptor(int descriptor) noexcept : descriptor_(descriptor) {}

    /// `flags` are those of open(2). Programs that the process starts don't inherit the descriptor.
    FileDescriptor(std::string const& path, int flags);

    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    ~FileDescriptor();

    explicit operator bool() const noexcept { return descriptor_ >= 0; }
    int get() const noexcept { return descriptor_; }

    /// Succeeds with fewer bytes only at the end of the file.
    [[nodiscard]] Transfer read(void* buffer, std::size_t count, Offset offset = {}) const;
    [[nodiscard]] Transfer write(void const* bytes, std::size_t count, Offset offset = {}) const;

    /// False when data written earlier turns out to be lost, which a network volume may only report now.
    [[nodiscard]] bool close() noexcept;

private:
    int descriptor_;
};

}  // namespace Qv::Platform

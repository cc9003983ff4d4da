#pragma once

#include <atomic>
#include <cstddef>

namespace JSON::detail {

/// The memory of one parsed document's elements, taken in large chunks and given back all at once, when the last of
/// its elements is destroyed. So a child that a caller holds keeps its whole document's memory.
///
/// One thread allocates, while the document is parsed; its elements may then be released on any threads.
class DocumentArena {
public:
    /// The parser's hold comes with it.
    DocumentArena() = default;
    DocumentArena(DocumentArena const&) = delete;
    DocumentArena& operator=(DocumentArena const&) = delete;

    /// A block of `size` bytes, aligned as `new` aligns, that holds the arena until it is given back through `release`.
    /// Throws `Qv::Exception::BadAlloc`.
    [[nodiscard]] void* allocate(std::size_t size);

    /// Gives back one hold: a block's or the parser's. The last frees all the memory, and the arena itself.
    void release() noexcept;

    /// Made on the heap, since it outlives the parser.
    [[nodiscard]] static DocumentArena* create();

private:
    struct Chunk;

    ~DocumentArena();

    Chunk* chunks_ = nullptr;  // The newest first.
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    std::atomic<std::size_t> holds_ = 1;
};

}  // namespace JSON::detail

#pragma once

#include "ruv/platform/base/Export.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Qv::LockFree {

namespace Private {

struct RUV_EXPORT Link {
    std::atomic<Link*> next = nullptr;
};

/// What every `Stack` does, whatever its blocks hold.
class RUV_EXPORT LinkStack {
public:
    void push(Link* link) noexcept;
    [[nodiscard]] Link* pop() noexcept;
    [[nodiscard]] std::uint32_t count() const noexcept;

private:
    /// Swapped as a whole. `changes` fails the swap of a pop whose top has left and come back since it looked.
    struct alignas(16) Head {
        Link* top;
        std::uint32_t count;
        std::uint32_t changes;
    };

    std::atomic<Head> head_ = Head{nullptr, 0, 0};
};

}  // namespace Private

/// The link of a block for a `T`.
template <class T>
struct SLNode : Private::Link {
};

/// A last-in, first-out list of blocks that any number of threads may use at once, without a lock.
///
/// A pop may read the link of a block that another thread has just taken. So a node that has once been pushed is never
/// freed, and its link is never used for anything else.
///
/// Stacks are found by their type's name, which local classes of two source files can share. The size and the alignment
/// are part of that name so that such classes never get each other's blocks unless they fit.
template <class T, std::size_t kSize = sizeof(T), std::size_t kAlignment = alignof(T)>
class Stack {
public:
    void push(SLNode<T>* node) noexcept { links_.push(node); }

    /// Null when the stack is empty.
    [[nodiscard]] SLNode<T>* pop() noexcept { return static_cast<SLNode<T>*>(links_.pop()); }

    [[nodiscard]] std::uint32_t count() const noexcept { return links_.count(); }

private:
    Private::LinkStack links_;
};

}  // namespace Qv::LockFree

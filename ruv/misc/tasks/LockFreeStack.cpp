#include "ruv/misc/tasks/LockFreeStack.h"

namespace Qv::LockFree::Private {

void LinkStack::push(Link* link) noexcept
{
    Head seen = head_.load(std::memory_order_relaxed);
    do {
        link->next.store(seen.top, std::memory_order_relaxed);
    } while (!head_.compare_exchange_weak(seen, {link, seen.count + 1, seen.changes + 1}));
}

Link* LinkStack::pop() noexcept
{
    Head seen = head_.load();
    while (seen.top) {
        Link* const next = seen.top->next.load(std::memory_order_relaxed);
        if (head_.compare_exchange_weak(seen, {next, seen.count - 1, seen.changes + 1}))
            break;
    }
    return seen.top;
}

std::uint32_t LinkStack::count() const noexcept
{
    return head_.load(std::memory_order_relaxed).count;
}

}  // namespace Qv::LockFree::Private

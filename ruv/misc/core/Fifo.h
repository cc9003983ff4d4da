#pragma once

#include "ruv/misc/core/DLList.h"
#include "ruv/platform/base/Export.h"

/// The base of whatever is queued in a `Fifo`.
class RUV_EXPORT FifoElement : public DLListRec {};

/// An intrusive first-in, first-out queue. One thread at a time.
class RUV_EXPORT Fifo {
public:
    Fifo() = default;
    virtual ~Fifo();

    Fifo(Fifo const&) = delete;
    Fifo& operator=(Fifo const&) = delete;

    /// An owning queue deletes the elements that are still in it when it is destroyed. A new queue doesn't own.
    void ownsElements(bool owns) noexcept { owns_ = owns; }

    void push(FifoElement* element) { elements_.append(element); }

    /// The oldest element, which is now the caller's. Null when there is none.
    FifoElement* pop();

private:
    DLList elements_;
    bool owns_ = false;
};

#pragma once

#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iFile.h"

#include <cstdint>

/// A queue of the finished asynchronous operations of the files attached to it, oldest first.
///
/// Any number of threads may use it at once; each entry goes to exactly one wait.
class RUV_EXPORT iCompletionPort : public virtual iObject {
public:
    enum class eStatus : std::uint32_t { failed = 0, succeeded = 1, stopped = 2 };

    struct Completion {
        eStatus status = eStatus::failed;
        std::uint32_t bytesProcessed = 0;  ///< A read that meets the end succeeds with fewer bytes.
        std::uint64_t context = 0;         ///< The operation's iAsyncContext::getValue(); 0 without one.
    };

    /// Blocks until there is an entry, and takes it.
    [[nodiscard]] virtual Completion wait() = 0;

    /// Makes one wait, present or future, return eStatus::stopped.
    virtual void postStop() = 0;

    /// False for null, for a file that is not on disk, and for one that is attached already.
    /// The file keeps the port alive, not the reverse.
    virtual bool attach(Qv::Ptr<iFile> file) = 0;
};

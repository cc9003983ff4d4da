#pragma once

// The records through which an application hands commands to its field-synchronisation manager. The manager, its
// context and the alignments are the application's, as is the meaning of everything here that is left to the manager.

#include "ruv/misc/tasks/SmplCmd.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iThreadEvent.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>

class FieldSyncManagerContext;

namespace FieldSync {
enum Alignment : std::int32_t;
}

/// One command of either kind. The command of the other kind is the do-nothing command.
struct RUV_EXPORT FieldSyncTask {
    using PlainCommand = QvDC::Cmd<QvDC::NoCtx, QvDC::ThreadSafetyTraits::ThreadSafe>;
    using ContextCommand = QvDC::Cmd<FieldSyncManagerContext, QvDC::ThreadSafetyTraits::ThreadSafe>;

    FieldSyncTask(PlainCommand const& command, unsigned int key, FieldSync::Alignment alignment);
    FieldSyncTask(ContextCommand const& command, unsigned int key, FieldSync::Alignment alignment);

    /// By key alone.
    bool operator<(FieldSyncTask const& other) const noexcept { return key < other.key; }

    std::uint64_t managerValue = 0;
    bool takesContext;
    ContextCommand contextCommand{ContextCommand::doNothingRep()};
    PlainCommand plainCommand{PlainCommand::doNothingRep()};
    unsigned int key;
    FieldSync::Alignment alignment;
};

/// Tasks in the order of adding; sorting them is left to the manager. One thread at a time.
class RUV_EXPORT FieldSyncTaskList {
public:
    /// Kept for the manager. The list never looks at it.
    struct ManagerState {
        Qv::Ptr<iThreadEvent> event;  ///< Clear at first; it stays set once it is set.
        std::array<bool, 3> flags = {};
        std::array<std::uint64_t, 2> values = {};
        std::uint32_t setting = 3;
        bool option = true;
    };

    FieldSyncTaskList();

    /// A `SmplCmd`, like any other handle, makes the task of its context's kind.
    void add(FieldSyncTask::PlainCommand const& command, unsigned int key, FieldSync::Alignment alignment);
    void add(FieldSyncTask::ContextCommand const& command, unsigned int key, FieldSync::Alignment alignment);

    void clear() noexcept;

    [[nodiscard]] std::size_t size() const noexcept { return tasks_.size(); }
    [[nodiscard]] bool empty() const noexcept { return tasks_.empty(); }

    std::list<FieldSyncTask>& tasks() noexcept { return tasks_; }
    std::list<FieldSyncTask> const& tasks() const noexcept { return tasks_; }

    ManagerState& managerState() noexcept { return managerState_; }

private:
    ManagerState managerState_;
    std::list<FieldSyncTask> tasks_;
};

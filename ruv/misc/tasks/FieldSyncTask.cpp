#include "ruv/misc/tasks/FieldSyncTask.h"

#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"

FieldSyncTask::FieldSyncTask(PlainCommand const& command, unsigned int key, FieldSync::Alignment alignment)
    : takesContext(false), plainCommand(command), key(key), alignment(alignment)
{
}

FieldSyncTask::FieldSyncTask(ContextCommand const& command, unsigned int key, FieldSync::Alignment alignment)
    : takesContext(true), contextCommand(command), key(key), alignment(alignment)
{
}

FieldSyncTaskList::FieldSyncTaskList()
    : managerState_{.event = OS().threads().createEvent(iThreadEvent::eReset::manual, iThreadEvent::eState::clear)}
{
}

void FieldSyncTaskList::add(FieldSyncTask::PlainCommand const& command, unsigned int key,
                            FieldSync::Alignment alignment)
{
    tasks_.emplace_back(command, key, alignment);
}

void FieldSyncTaskList::add(FieldSyncTask::ContextCommand const& command, unsigned int key,
                            FieldSync::Alignment alignment)
{
    tasks_.emplace_back(command, key, alignment);
}

void FieldSyncTaskList::clear() noexcept
{
    std::list<FieldSyncTask> released;  // The list is empty before any command's destructor can look at it.
    released.swap(tasks_);
}

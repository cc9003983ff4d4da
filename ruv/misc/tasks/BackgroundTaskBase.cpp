#include "ruv/misc/tasks/BackgroundTaskBase.h"

#include "ruv/misc/config/ResourceStrings.h"
#include "ruv/misc/tasks/BackgroundTaskQueueBase.h"
#include "ruv/misc/tasks/BackgroundTaskQueueManager.h"
#include "ruv/misc/tasks/TaskLog.h"
#include "ruv/platform/base/Clock.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"

#include <array>
#include <cwchar>

namespace {

constexpr ResId kTimeTakenText{11414};
constexpr wchar_t kTimePlaceholder[] = L"$TIME$";

/// To the nearest second, but at least one. The hours go on past 24.
WispenString<wchar_t> durationText(double milliseconds)
{
    int const seconds = std::max(static_cast<int>((milliseconds + 500) / 1000), 1);
    std::array<wchar_t, 32> text;
    std::swprintf(text.data(), text.size(), L"%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text.data();
}

}  // namespace

struct BackgroundTaskBase::Completion {
    Qv::Ptr<iThreadEvent> const event =
        OS().threads().createEvent(iThreadEvent::eReset::manual, iThreadEvent::eState::clear);
};

struct BackgroundTaskBase::WatchedLog {
    using Listener = MethodCallback<BackgroundTaskBase, iTaskLog::Event>;

    explicit WatchedLog(BackgroundTaskBase* task)
        : guard(log->addListener(Qv::makePtr<Listener>(task, &BackgroundTaskBase::handleLogEvents)))
    {
    }

    Qv::Ptr<iTaskLog> const log = Qv::makePtr<TaskLog>();
    Qv::Ptr<Qv::Guard> const guard;
};

BackgroundTaskBase::BackgroundTaskBase() = default;
BackgroundTaskBase::~BackgroundTaskBase() = default;

QvResult BackgroundTaskBase::execute()
{
    double const startMs = msecsNow();
    QvResult const result = run();
    BackgroundTaskBase::setCompletionEvent();

    if (result == QvResult::aborted || getStatus() == eStatus::aborted) {
        getLog()->write(resourceStrW(QvResult::aborted), LoggerBase::eOutputType::warning);
        return QvResult::aborted;
    }
    if (result == QvResult::success && shouldLogDuration())
        logDuration(msecsNow() - startMs);
    setStatus(result == QvResult::success ? eStatus::complete : eStatus::failed);
    return result;
}

void BackgroundTaskBase::abort()
{
    setStatus(eStatus::aborted);
}

void BackgroundTaskBase::waitForCompletion() const
{
    // The event is made before the flag is read, and the setter looks in the other order, so one sees the other. Every
    // way out of a queue marks the task complete, so the event comes for a task that a queue holds.
    auto const& event = completion_.get().event;
    if (!isComplete_ && BackgroundTaskQueueManager::instance().holds(*this))
        event->wait(kWaitForever);
}

void BackgroundTaskBase::setCompletionEvent()
{
    isComplete_ = true;
    if (Completion const* const awaited = completion_.ifMade())
        awaited->event->set();
}

float BackgroundTaskBase::getProgress() const
{
    return static_cast<float>(getLog()->calcAggregateProgress());
}

Qv::Ptr<iTaskLog> BackgroundTaskBase::getLog() const
{
    return log_.get(const_cast<BackgroundTaskBase*>(this)).log;
}

iBackgroundTaskQueue* BackgroundTaskBase::getQueue() const
{
    return queueLink_.queue();
}

void BackgroundTaskBase::setQueue(iBackgroundTaskQueue* queue)
{
    queueLink_.attach(static_cast<BackgroundTaskQueueBase*>(queue));
}

iBackgroundTask::eStatus BackgroundTaskBase::getStatus() const
{
    return queueLink_.statusOf(*this);
}

void BackgroundTaskBase::setStatus(eStatus status)
{
    // The queue may have been the only holder of a waiting task.
    Qv::Ptr<iBackgroundTask> const keptAlive = refCount() != 0 ? this : nullptr;
    queueLink_.setStatusOf(*this, status);
    if (hasListeners())
        informListeners({.type = Event::eType::statusChange});
}

Qv::Ptr<Qv::Guard> BackgroundTaskBase::addListener(Qv::Ptr<iCallbackBase<int, Event>> const& listener)
{
    return notifier_.get().registerNotification(listener, NotifyMsgTypeDictionary::wildcardId);
}

void BackgroundTaskBase::informListeners(Event event)
{
    event.status = getStatus();
    event.id = getID();
    notifier_.get().issueNotification(event, NotifyMsgTypeDictionary::wildcardId);
}

int BackgroundTaskBase::handleLogEvents(iTaskLog::Event const& event)
{
    if (!hasListeners())
        return 0;
    if (event.kind == iTaskLog::Event::eKind::progress)
        informListeners({.type = Event::eType::progress, .snapshot = event.snapshot});
    else if (event.kind == iTaskLog::Event::eKind::item)
        informListeners({.type = Event::eType::logItem, .item = event.item});
    return 0;
}

bool BackgroundTaskBase::hasListeners() const noexcept
{
    auto const* const notifier = notifier_.ifMade();
    return notifier && notifier->hasClients();
}

void BackgroundTaskBase::logDuration(double elapsedMs)
{
    auto const log = getLog();
    log->write({}, LoggerBase::eOutputType::plain);
    log->write(resourceStrW(kTimeTakenText).substitute(kTimePlaceholder, durationText(elapsedMs)),
               LoggerBase::eOutputType::summary);
    log->updateProgress(1.0);
}

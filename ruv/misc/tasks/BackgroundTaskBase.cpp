#include "ruv/misc/tasks/BackgroundTaskBase.h"

#include "ruv/misc/config/ResourceStrings.h"
#include "ruv/misc/tasks/BackgroundTaskQueueBase.h"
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

BackgroundTaskBase::BackgroundTaskBase()
    : completion_(OS().threads().createEvent(iThreadEvent::eReset::manual, iThreadEvent::eState::clear))
{
}

QvResult BackgroundTaskBase::execute()
{
    double const startMs = msecsNow();
    QvResult const result = run();
    completion_->set();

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
    completion_->wait(kWaitForever);
}

void BackgroundTaskBase::setCompletionEvent()
{
    completion_->set();
}

float BackgroundTaskBase::getProgress() const
{
    return static_cast<float>(getLog()->calcAggregateProgress());
}

Qv::Ptr<iTaskLog> BackgroundTaskBase::getLog() const
{
    {
        ScopedLock const held(lock_);
        if (log_)
            return log_;
    }

    // Made outside the task's lock, which the log's listeners take under the log's.
    using Listener = MethodCallback<BackgroundTaskBase, iTaskLog::Event>;
    Qv::Ptr<iTaskLog> const log = Qv::makePtr<TaskLog>();
    auto const guard = log->addListener(
        Qv::makePtr<Listener>(const_cast<BackgroundTaskBase*>(this), &BackgroundTaskBase::handleLogEvents));

    ScopedLock const held(lock_);
    if (!log_) {
        log_ = log;
        logGuard_ = guard;
    }
    return log_;
}

iBackgroundTaskQueue* BackgroundTaskBase::getQueue() const
{
    return queueLink().queue();
}

void BackgroundTaskBase::setQueue(iBackgroundTaskQueue* queue)
{
    using Link = Qv::detail::TaskQueueLink;
    ScopedLock const held(lock_);
    queueLink_ = queue ? Link(static_cast<BackgroundTaskQueueBase&>(*queue)) : Link();
}

iBackgroundTask::eStatus BackgroundTaskBase::getStatus() const
{
    return queueLink().statusOf(*this);
}

void BackgroundTaskBase::setStatus(eStatus status)
{
    // The queue may have been the only holder of a waiting task.
    Qv::Ptr<iBackgroundTask> const keptAlive = refCount() != 0 ? this : nullptr;
    queueLink().setStatusOf(*this, status);
    if (notifier_.hasClients())
        informListeners({.type = Event::eType::statusChange});
}

Qv::Ptr<Qv::Guard> BackgroundTaskBase::addListener(Qv::Ptr<iCallbackBase<int, Event>> const& listener)
{
    return notifier_.registerNotification(listener, NotifyMsgTypeDictionary::wildcardId);
}

void BackgroundTaskBase::informListeners(Event event)
{
    event.status = getStatus();
    event.id = getID();
    notifier_.issueNotification(event, NotifyMsgTypeDictionary::wildcardId);
}

int BackgroundTaskBase::handleLogEvents(iTaskLog::Event const& event)
{
    if (!notifier_.hasClients())
        return 0;
    if (event.kind == iTaskLog::Event::eKind::progress)
        informListeners({.type = Event::eType::progress, .snapshot = event.snapshot});
    else if (event.kind == iTaskLog::Event::eKind::item)
        informListeners({.type = Event::eType::logItem, .item = event.item});
    return 0;
}

void BackgroundTaskBase::logDuration(double elapsedMs)
{
    auto const log = getLog();
    log->write({}, LoggerBase::eOutputType::plain);
    log->write(resourceStrW(kTimeTakenText).substitute(kTimePlaceholder, durationText(elapsedMs)),
               LoggerBase::eOutputType::summary);
    log->updateProgress(1.0);
}

Qv::detail::TaskQueueLink BackgroundTaskBase::queueLink() const
{
    ScopedLock const held(lock_);
    return queueLink_;
}

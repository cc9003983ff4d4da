/*
 * Forwards progress, subtask, thumbnail, indent and line calls to `target_`, and does nothing when
 * that is null. The overrides leave the handle's own inherited state alone, so the subtask levels
 * and the update interval that count are the target's. Code that reports through the handle and
 * code that uses the target directly therefore work on the same levels.
 */
#include "ruv/misc/tasks/LoggerHandle.h"

Qv::Ptr<iImage> LoggerHandle::getThumbnail() const
{
    return target_ ? target_->getThumbnail() : nullptr;
}

void LoggerHandle::updateProgress(double progress, WispenString<wchar_t> const& text)
{
    if (target_)
        target_->updateProgress(progress, text);
}

void LoggerHandle::updateProgress(ProgressSnapshot const& snapshot)
{
    if (target_)
        target_->updateProgress(snapshot);
}

void LoggerHandle::startSubTasks(unsigned long count)
{
    if (target_)
        target_->startSubTasks(count);
}

void LoggerHandle::startSubTasks(std::vector<unsigned long> const& weights)
{
    if (target_)
        target_->startSubTasks(weights);
}

void LoggerHandle::endSubTasks()
{
    if (target_)
        target_->endSubTasks();
}

void LoggerHandle::nextSubTask()
{
    if (target_)
        target_->nextSubTask();
}

void LoggerHandle::reset()
{
    if (target_)
        target_->reset();
}

void LoggerHandle::setThumbnail(Qv::Ptr<iImage> const& image)
{
    if (target_)
        target_->setThumbnail(image);
}

void LoggerHandle::handleProgressUpdate(ProgressSnapshot const& snapshot)
{
    if (target_)
        target_->handleProgressUpdate(snapshot);
}

void LoggerHandle::setMinProgressUpdateInterval(double seconds)
{
    if (target_)
        target_->setMinProgressUpdateInterval(seconds);
}

// The inherited printf-style methods format in the handle and arrive here with finished text, so
// the formatting is done even without a target.
void LoggerHandle::write(WispenString<wchar_t> const& text, eOutputType type)
{
    if (target_)
        target_->write(text, type);
}

// Moves the target's indent only; `getIndentLevel` on the handle doesn't follow it.
void LoggerHandle::decIndent()
{
    if (target_)
        target_->decIndent();
}

void LoggerHandle::incIndent()
{
    if (target_)
        target_->incIndent();
}

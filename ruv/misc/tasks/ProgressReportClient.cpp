/*
 * Keeps a stack of nested subtask levels and turns the progress of the innermost one into a figure
 * for the whole work. `startSubTasks` pushes a level, `nextSubTask` moves on within it, and
 * `endSubTasks` pops it and marks the enclosing part as done. Results go to
 * `handleProgressUpdate`, at most once per minimum interval unless the work is complete. `lock_`
 * guards the levels, the times and the thumbnail, and the methods here release it before they call
 * `handleProgressUpdate`.
 */
#include "ruv/misc/tasks/ProgressReportClient.h"

#include "ruv/platform/base/Clock.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr double kComplete = 1;
constexpr double kMsPerSecond = 1000;

}  // namespace

// `inner` is the aggregate of the levels within the current part. With 4 equal parts, index 2 and
// `inner` 0.5, the result is 0.5 / 4 + 2 / 4 = 0.625. With the fractions 0.25 and 0.75, index 1
// and `inner` 0.5, it is 0.25 + 0.375 = 0.625.
double ProgressReportClient::Level::aggregate(double inner) const
{
    if (fractions.empty()) {
        auto const parts = static_cast<double>(count);
        return inner / parts + static_cast<double>(index) / parts + progress / parts;
    }
    double const share = index < fractions.size() ? fractions[index] : 1;
    // Once the index has passed the last part, `min` keeps the iterator at the end, so all the
    // fractions are summed.
    auto const current = fractions.begin() + static_cast<std::ptrdiff_t>(std::min(index, fractions.size()));
    return std::accumulate(fractions.begin(), current, inner * share) + progress * share;
}

ProgressReportClient::ProgressReportClient() : levels_(1) {}

void ProgressReportClient::updateProgress(double progress, WispenString<wchar_t> const& text)
{
    updateProgress(ProgressSnapshot(static_cast<float>(progress), text));
}

void ProgressReportClient::updateProgress(ProgressSnapshot const& snapshot)
{
    // Completion gets through whatever the interval. A dropped update isn't stored in the level
    // either, so the aggregate stays as it was.
    if (snapshot.progress != kComplete && !isProgressUpdateRequired())
        return;
    ProgressSnapshot report = snapshot;
    report.progress = static_cast<float>(setInnermostProgress(snapshot.progress));
    handleProgressUpdate(report);
}

void ProgressReportClient::startSubTasks(unsigned long count)
{
    ScopedLock const held(lock_);
    levels_.push_back({.count = count});
}

void ProgressReportClient::startSubTasks(std::vector<unsigned long> const& weights)
{
    std::vector<double> fractions(weights.begin(), weights.end());
    // Weights of 1, 1 and 2 become 0.25, 0.25 and 0.5.
    double const total = std::accumulate(fractions.begin(), fractions.end(), 0.0);
    for (double& fraction : fractions)
        fraction /= total;

    ScopedLock const held(lock_);
    levels_.push_back({.count = weights.size(), .fractions = std::move(fractions)});
}

void ProgressReportClient::endSubTasks()
{
    if (finishInnermostLevel())
        reportAggregate();
}

void ProgressReportClient::nextSubTask()
{
    {
        ScopedLock const held(lock_);
        ++levels_.back().index;
        levels_.back().progress = 0;
    }
    reportAggregate();
}

void ProgressReportClient::reset()
{
    // The minimum interval and the thumbnail survive a reset.
    ScopedLock const held(lock_);
    levels_.assign(1, Level());
    lastReportMs_ = 0;
}

Qv::Ptr<iImage> ProgressReportClient::getThumbnail() const
{
    ScopedLock const held(lock_);
    return thumbnail_;
}

void ProgressReportClient::setThumbnail(Qv::Ptr<iImage> const& image)
{
    Qv::Ptr<iImage> replaced;  // Outlives the hold on the lock.
    ScopedLock const held(lock_);
    replaced = std::exchange(thumbnail_, image);
}

double ProgressReportClient::calcAggregateProgress() const
{
    ScopedLock const held(lock_);
    // Folds from the innermost level outwards. An inner level at 0.625, in the second of 2 equal
    // parts, gives 0.625 / 2 + 1 / 2 = 0.8125.
    return std::accumulate(levels_.rbegin(), levels_.rend(), 0.0,
                           [](double inner, Level const& level) { return level.aggregate(inner); });
}

// A true answer uses up the interval, so ask once for each report. At 100 ms, with the last report
// at 1,000, the answer is false at 1,099 and true at 1,100.
bool ProgressReportClient::isProgressUpdateRequired() const
{
    ScopedLock const held(lock_);
    if (minIntervalMs_ == 0)
        return true;
    double const now = msecsNow();
    bool const isDue = now - lastReportMs_ >= minIntervalMs_;
    if (isDue)
        lastReportMs_ = now;
    return isDue;
}

void ProgressReportClient::setMinProgressUpdateInterval(double seconds)
{
    ScopedLock const held(lock_);
    minIntervalMs_ = seconds * kMsPerSecond;
}

/// Gives the new aggregate.
double ProgressReportClient::setInnermostProgress(double progress)
{
    ScopedLock const held(lock_);
    levels_.back().progress = progress;
    // This takes `lock_` a second time, so the lock must let its own thread in again.
    return calcAggregateProgress();
}

/// False when only the outermost level is left.
bool ProgressReportClient::finishInnermostLevel()
{
    ScopedLock const held(lock_);
    if (levels_.size() == 1)
        return false;
    levels_.pop_back();
    // The enclosing part now counts as done: index 1 of 4 gives (1 + 1) / 4, and a following
    // `nextSubTask` keeps that 0.5 as 2 / 4.
    levels_.back().progress = kComplete;
    return true;
}

void ProgressReportClient::reportAggregate()
{
    double const aggregate = calcAggregateProgress();
    if (aggregate == kComplete || isProgressUpdateRequired())
        handleProgressUpdate(ProgressSnapshot(static_cast<float>(aggregate)));
}

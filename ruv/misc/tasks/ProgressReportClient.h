#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/base/iImage.h"

#include <cstdint>
#include <vector>

/// Turns the reports of nested sub-tasks into one throttled progress for the whole work.
///
///     reporter.startSubTasks({1, 3});  // The second step takes three times as long as the first.
///     scan(reporter);                  // Each reports from 0 to 1, and may start sub-tasks of its own.
///     reporter.nextSubTask();
///     copy(reporter);
///     reporter.endSubTasks();
///
/// One thread at a time drives it, while any others read it. Nothing is clamped: stepping past the last sub-task
/// overshoots, and a level with no sub-tasks, or whose weights sum to 0, makes the aggregate not a number.
class RUV_EXPORT ProgressReportClient {
public:
    /// One report.
    struct ProgressSnapshot : iObject {
        static constexpr float kNoAuxiliaryValue = -1;

        ProgressSnapshot() = default;
        explicit ProgressSnapshot(float fraction, WispenString<wchar_t> const& message = {},
                                  Qv::Ptr<iImage> const& image = {}, float auxiliary = kNoAuxiliaryValue)
            : progress(fraction), text(message), thumbnail(image), auxiliaryValue(auxiliary)
        {
        }

        float progress = 0;
        WispenString<wchar_t> text;
        Qv::Ptr<iImage> thumbnail;
        float auxiliaryValue = kNoAuxiliaryValue;  ///< The reporter's own, carried through unchanged.
    };

    ProgressReportClient();
    virtual ~ProgressReportClient() = default;

    /// Reports the progress of the innermost sub-task. A report of exactly 1 always passes the throttle; one that
    /// doesn't pass changes nothing and allocates nothing.
    virtual void updateProgress(double progress, WispenString<wchar_t> const& text = {});
    virtual void updateProgress(ProgressSnapshot const& snapshot);

    /// Divides the current sub-task, equally or by weight, until the matching `endSubTasks`. Reports nothing.
    virtual void startSubTasks(unsigned long count);
    virtual void startSubTasks(std::vector<unsigned long> const& weights);

    /// Counts the divided sub-task as done, and reports. Does nothing without a matching `startSubTasks`.
    virtual void endSubTasks();

    /// Moves to the start of the next sub-task, and reports.
    virtual void nextSubTask();

    /// Starts over, silently. The interval and the thumbnail stay.
    virtual void reset();

    virtual Qv::Ptr<iImage> getThumbnail() const;
    virtual void setThumbnail(Qv::Ptr<iImage> const& image);

    /// Gets each report that passes, with the aggregate as its progress, on the reporting thread and with no lock held.
    virtual void handleProgressUpdate(ProgressSnapshot const& snapshot) = 0;

    double calcAggregateProgress() const;

    /// The throttle. An answer of true starts the next interval.
    bool isProgressUpdateRequired() const;

    /// At 0, as at first, every report passes.
    virtual void setMinProgressUpdateInterval(double seconds);

private:
    struct Level {
        /// This level's progress, when the levels inside it have reached `inner`.
        double aggregate(double inner) const;

        std::uint64_t count = 1;
        double progress = 0;  // Within the current sub-task.
        std::uint64_t index = 0;
        std::vector<double> fractions = {};  // Empty when the sub-tasks weigh the same.
    };

    double setInnermostProgress(double progress);
    bool finishInnermostLevel();
    void reportAggregate();

    mutable CriticalSection lock_{"progress"};  // Guards all the fields.
    Qv::Ptr<iImage> thumbnail_;
    std::vector<Level> levels_;  // The outermost first. Never empty.
    double minIntervalMs_ = 0;
    mutable double lastReportMs_ = 0;
};

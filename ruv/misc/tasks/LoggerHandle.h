#pragma once

#include "ruv/misc/tasks/LoggerBase.h"
#include "ruv/platform/base/Export.h"

/// Passes everything on to another logger, or swallows it when there is none. So work can report without asking whether
/// anybody wants to know.
///
/// `setIndentLevel` and the file names aren't passed on. The target isn't owned, and must outlive the handle's use.
class RUV_EXPORT LoggerHandle : public LoggerBase {
public:
    explicit LoggerHandle(LoggerBase* target = nullptr) : target_(target) {}

    Qv::Ptr<iImage> getThumbnail() const override;
    void updateProgress(double progress, WispenString<wchar_t> const& text = {}) override;
    void updateProgress(ProgressSnapshot const& snapshot) override;
    void startSubTasks(unsigned long count) override;
    void startSubTasks(std::vector<unsigned long> const& weights) override;
    void endSubTasks() override;
    void nextSubTask() override;
    void reset() override;
    void setThumbnail(Qv::Ptr<iImage> const& image) override;
    void handleProgressUpdate(ProgressSnapshot const& snapshot) override;
    void setMinProgressUpdateInterval(double seconds) override;
    void write(WispenString<wchar_t> const& text, eOutputType type) override;
    void decIndent() override;
    void incIndent() override;

private:
    LoggerBase* const target_;
};

#pragma once

#include "ruv/misc/notify/GenericNotifier.h"
#include "ruv/misc/tasks/iTaskLog.h"
#include "ruv/platform/base/Export.h"

/// Keeps every line in memory. Listeners are called with none of the log's locks held but the notifier's.
class RUV_EXPORT TaskLog : public iTaskLog {
public:
    unsigned getSupportedContent() const override { return supportedContent_; }
    void setSupportedContent(unsigned content) override { supportedContent_ = content; }
    std::vector<Item> getContents() const override;
    std::vector<Item> getTail(unsigned short count) const override;
    Qv::Ptr<Qv::Guard> addListener(Qv::Ptr<iCallbackBase<int, Event>> const& listener) override;
    Qv::Rational getImageAspectRatio() const override { return imageAspectRatio_; }
    void setImageAspectRatio(Qv::Rational const& ratio) override { imageAspectRatio_ = ratio; }
    void setContentSignificance(eContentSignificance significance) override { significance_ = significance; }
    eContentSignificance getContentSignificance() const override { return significance_; }
    bool hasSignificantContent() const override;
    bool saveAsHTML(WispenString<wchar_t> const& path) const override;

    /// Also tells the listeners, whatever the throttle says.
    void setThumbnail(Qv::Ptr<iImage> const& image) override;

    void write(WispenString<wchar_t> const& text, eOutputType type) override;

    /// A report's thumbnail becomes the log's. A report without one goes out with the log's.
    void handleProgressUpdate(ProgressSnapshot const& snapshot) override;

private:
    std::vector<Item> lines_;
    GenericNotifier<Event> notifier_;
    std::atomic<unsigned> supportedContent_ = kDefaultSupportedContent;
    std::atomic<Qv::Rational> imageAspectRatio_ = kDefaultImageAspectRatio;
    std::atomic<eContentSignificance> significance_ = eContentSignificance::byContent;
    mutable CriticalSection linesLock_{"task log lines"};
};

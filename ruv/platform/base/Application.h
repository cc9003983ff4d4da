#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/Export.h"

#include <atomic>
#include <functional>

namespace Qv {

/// What the library knows of the application that it runs in. Works unconfigured, and on any thread.
///
///     Qv::Application::instance().setProductName(L"Quorivex Pro");
///
/// An application that keeps its files elsewhere derives from this class and calls `replaceInstance`.
class RUV_EXPORT Application {
public:
    /// Never destroyed, unless it is the host's own.
    static Application& instance();

    /// Makes `application`, or for null the library's own, the instance, and returns what to pass to undo that. The
    /// caller keeps owning it.
    static Application* replaceInstance(Application* application) noexcept;

    Application();

    /// `name()` under the user's data folder. Ends in '/', and is made, with its "Preferences", when it is missing.
    virtual WispenString<wchar_t> getUserDataDir() const;

    /// Ends in '/', and is made when it is missing.
    virtual WispenString<wchar_t> getLogsDir() const;

    virtual ~Application() = default;

    /// Names the application's folders, so set it before anything reads a setting or a path. "Quorivex" at first.
    WispenString<wchar_t> name() const;
    void setName(WispenString<wchar_t> name);

    /// What the user sees in titles, banners and texts. `name()` until one is set.
    WispenString<wchar_t> productName() const;
    void setProductName(WispenString<wchar_t> name);

    /// True until the application says otherwise.
    bool previousRunEndedCorrectly() const noexcept { return previousRunEndedCorrectly_; }
    void setPreviousRunEndedCorrectly(bool correctly) noexcept { previousRunEndedCorrectly_ = correctly; }

    /// Has `cleanUp` run once among the `Shutdown` callbacks, at `order`, however the run ends.
    void atShutdown(std::function<void()> cleanUp, int order);

private:
    mutable CriticalSection lock_;
    WispenString<wchar_t> name_ RUV_GUARDED_BY(lock_);
    WispenString<wchar_t> productName_ RUV_GUARDED_BY(lock_);
    std::atomic<bool> previousRunEndedCorrectly_ = true;
};

}  // namespace Qv

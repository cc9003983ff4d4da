#pragma once

#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iStatusWindow.h"

#include <cstdint>

/// The desktop: `OS().ui()`. Thread-safe.
///
/// The native service is headless: its status window only remembers whether it is visible, and no key is ever held.
/// A host with a desktop supplies its own.
class RUV_EXPORT iUserInterface : public iVirtual {
public:
    /// Null when no window can be made.
    [[nodiscard]] virtual Qv::Ptr<iStatusWindow> createStatusWindow(Qv::Ptr<iStatusWindow::iContents> contents,
                                                                    bool onTop, bool visible) = 0;

    /// `keyCode` is the code of a key, or the bit of one modifier.
    [[nodiscard]] virtual bool isKeyDown(std::uint32_t keyCode) = 0;

    /// Tells the desktop that the application is alive, however busy it looks.
    virtual void heartbeat() = 0;
};

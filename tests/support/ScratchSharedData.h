#pragma once

#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iShell.h"
#include "tests/support/Sandbox.h"

namespace support {

/// Moves the installed "share" folder to an empty one in the scratch folder, so that a test may write there. Make it
/// before anything asks `QvPaths`, which keeps what it first finds.
class ScratchSharedData final : public iShell {
public:
    WispenString<wchar_t> getFolderLocation(eFolderLocation location) override
    {
        return location == eFolderLocation::sharedData ? scratchPath(L"share/") : real_.getFolderLocation(location);
    }

    WispenString<wchar_t> getUserName() override { return real_.getUserName(); }
    bool userIsAdministrator() override { return real_.userIsAdministrator(); }
    WispenString<wchar_t> getClipboardText() override { return real_.getClipboardText(); }
    bool setClipboardText(WispenString<wchar_t> const& text) override { return real_.setClipboardText(text); }
    Qv::Ptr<iSettings> getSettings(iSettings::eType scope) override { return real_.getSettings(scope); }

    void messageBox(WispenString<wchar_t> const& title, WispenString<wchar_t> const& text, eButtons buttons,
                    eIcon icon) override
    {
        real_.messageBox(title, text, buttons, icon);
    }

private:
    iShell& real_ = OS().shell();
    ScopedService<iShell, Qv::Platform::nativeShell> const installed_{OS().shell, *this};
};

}  // namespace support

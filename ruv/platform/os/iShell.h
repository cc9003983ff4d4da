#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iSettings.h"

#include <cstdint>

/// The user's surroundings: folders, account, clipboard, message boxes and settings. Any thread may call.
///
/// The native shell has no desktop: its clipboard lives in the process, and its message boxes go to standard error.
class RUV_EXPORT iShell {
public:
    enum class eFolderLocation : std::int32_t {
        desktop = 0,
        userData = 1,  ///< Where applications keep a user's data. Made when it is missing.
        home = 2,
        sharedData = 3,  ///< The read-only "share" folder that is installed with the library.
        localState = 4,  ///< Writable, for what belongs to this computer. Made when it is missing.
        music = 5,
        pictures = 6,
        videos = 7,
        downloads = 8,
    };

    enum class eButtons : std::int32_t { ok = 1 };
    enum class eIcon : std::int32_t { none = 0, error = 5 };

    /// Ends in the separator. Empty for an unknown location.
    virtual WispenString<wchar_t> getFolderLocation(eFolderLocation location) = 0;

    /// The login name of the user that the process runs as.
    virtual WispenString<wchar_t> getUserName() = 0;
    virtual bool userIsAdministrator() = 0;

    /// Empty when the clipboard holds no text.
    virtual WispenString<wchar_t> getClipboardText() = 0;
    virtual bool setClipboardText(WispenString<wchar_t> const& text) = 0;

    /// A host's may wait for the user. The native one never does.
    virtual void messageBox(WispenString<wchar_t> const& title, WispenString<wchar_t> const& text, eButtons buttons,
                            eIcon icon) = 0;

    /// The same store at each call, never null. Nothing is made on disk before its first change.
    virtual Qv::Ptr<iSettings> getSettings(iSettings::eType scope) = 0;

protected:
    ~iShell() = default;
};

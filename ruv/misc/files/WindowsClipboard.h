#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

/// Plain text on the clipboard of `OS().shell()`, on every platform.
class RUV_EXPORT WindowsClipboard {
public:
    /// Empty when the clipboard holds no text.
    [[nodiscard]] static WispenString<wchar_t> getTextW();

    /// In UTF-8.
    [[nodiscard]] static WispenString<char> getText();

    /// Replaces what the clipboard holds.
    static bool addText(WispenString<wchar_t> const& text);

    /// Takes each byte as one character, so only ASCII comes back unchanged from `getText`.
    static bool addText(WispenString<char> const& text);
};

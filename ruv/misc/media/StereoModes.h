#pragma once

#include "ruv/misc/config/UIString.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>

// How stereoscopic pictures are shown, and where. Usable on any thread.
//
// An invalid value has the empty persistable text and the display text `ResId::none`. Texts must match exactly.

namespace eStereoModes {

enum class eStereoMode : std::uint32_t {
    none = 0,
    leftEye = 1,
    rightEye = 2,
    sideBySide = 3,
    splitscreen = 4,
    checkerboard = 5,
    dualStream = 6,
    anaglyph1 = 7,
    anaglyph2 = 8,
    anaglyph3 = 9,
    anaglyph4 = 10,
    bothEyes = 11,  ///< Has no persistable text.
    difference = 12,
};

}  // namespace eStereoModes

namespace eStereoOutputTargets {

enum class eStereoOutputTarget : std::uint32_t {
    none = 0,
    videoExport = 1,
    uiImageLarge = 2,
    uiImageSmall = 3,
    outputMonitor = 4,
};

}  // namespace eStereoOutputTargets

/// `dualStream` for the output monitor, and else `leftEye`.
[[nodiscard]] RUV_EXPORT eStereoModes::eStereoMode
getDefaultStereoMode(eStereoOutputTargets::eStereoOutputTarget target);

[[nodiscard]] RUV_EXPORT WispenString<char> getPersistableString(eStereoModes::eStereoMode mode);
[[nodiscard]] RUV_EXPORT UIString getDisplayString(eStereoModes::eStereoMode mode);

/// `leftEye` for an unknown text.
[[nodiscard]] RUV_EXPORT eStereoModes::eStereoMode getStereoModeFromPersistableString(WispenString<char> const& text);

/// Compares the resolved texts. `none` for an unknown one.
[[nodiscard]] RUV_EXPORT eStereoModes::eStereoMode getStereoModeFromDisplayString(UIString text);

[[nodiscard]] RUV_EXPORT WispenString<char> getPersistableString(eStereoOutputTargets::eStereoOutputTarget target);
[[nodiscard]] RUV_EXPORT UIString getDisplayString(eStereoOutputTargets::eStereoOutputTarget target);

/// `none` for an unknown text.
[[nodiscard]] RUV_EXPORT eStereoOutputTargets::eStereoOutputTarget
getStereoOutputTargetFromPersistableString(WispenString<char> const& text);

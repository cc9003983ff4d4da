#pragma once

#include "ruv/misc/config/UIString.h"

namespace Qv::detail {

/// What the user sees for a value that has no display text.
inline constexpr ResId kUnknownText{10007};

}  // namespace Qv::detail

#pragma once

#include "ruv/misc/core/WispenString.h"

namespace Qv {

/// Names the running build: its four-part version, such as "17.1.0.56344".
[[nodiscard]] WispenString<wchar_t> getVersionLabel();

}  // namespace Qv

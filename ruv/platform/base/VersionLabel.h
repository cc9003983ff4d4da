#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

namespace Qv {

/// Names the running build: its four-part version, such as "17.1.0.56344".
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> getVersionLabel();

}  // namespace Qv

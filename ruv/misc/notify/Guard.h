#pragma once

#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/Export.h"

namespace Qv {

/// Stands for a registration, which ends when the last `Qv::Ptr` to its guard is released, on whichever thread.
class RUV_EXPORT Guard : public iObject {};

}  // namespace Qv

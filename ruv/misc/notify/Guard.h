#pragma once

#include "ruv/misc/core/iObject.h"

namespace Qv {

/// Stands for a registration, which ends when the last `Qv::Ptr` to its guard is released, on whichever thread.
class Guard : public iObject {};

}  // namespace Qv

#pragma once

#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/Export.h"

/// A picture that the application made. The library only holds it and hands it on.
class RUV_EXPORT iImage : public virtual iObject {};

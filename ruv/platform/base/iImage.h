#pragma once

#include "ruv/misc/core/iObject.h"

/// A picture that the application made. The library only holds it and hands it on.
class iImage : public virtual iObject {};

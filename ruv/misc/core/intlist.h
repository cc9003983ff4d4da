#pragma once

#include "ruv/platform/base/Export.h"

#include <algorithm>

/// A run of integers that someone else owns.
struct RUV_EXPORT intlist {
    /// A count of 0 or less is an empty list.
    bool contains(int value) const { return count > 0 && std::find(items, items + count, value) != items + count; }

    int* items = nullptr;
    int count = 0;
};

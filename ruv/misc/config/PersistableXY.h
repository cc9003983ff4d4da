#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/XY.h"
#include "ruv/platform/base/Export.h"

/// A point that is read from the text of a preference, such as "(12,-3)". Exists for `int`.
template <class T>
struct RUV_EXPORT PersistableXY : XY<T> {
    static constexpr T kUnset = -12345;

    /// Both coordinates are `kUnset` unless commas cut the text into two pieces, not counting empty ones, and the first
    /// begins with '('. A piece that is no number gives 0.
    explicit PersistableXY(WispenString<char> text);
};

extern template struct PersistableXY<int>;

#pragma once

// Comparisons under which values that are equal by `TolerantEq` are neither less nor greater than each other.

#include "ruv/platform/base/TolerantEq.h"

template <class T>
bool valEqualsVal(T a, T b)
{
    return TolerantEq(a, b);
}

template <class T>
bool valGreaterThanVal(T a, T b)
{
    return a > b && !TolerantEq(a, b);
}

template <class T>
bool valLessThanVal(T a, T b)
{
    return a < b && !TolerantEq(a, b);
}

template <class T>
bool valGreaterThanOrEqualToVal(T a, T b)
{
    return a > b || TolerantEq(a, b);
}

template <class T>
bool valLessThanOrEqualsToVal(T a, T b)
{
    return a < b || TolerantEq(a, b);
}

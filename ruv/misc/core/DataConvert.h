#pragma once

#include "ruv/misc/core/NormalisedRGB.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

/// The conversions through which parameters show their values as wide text and read them back.
namespace DataConvert {

/// Exists only for the pairs of types below. A text that holds no number reads as 0.
template <class From, class To>
To convert(From const& value) = delete;

/// "true" or "false". Only "true" reads as true, but in any mix of cases.
template <>
RUV_EXPORT WispenString<wchar_t> convert<bool, WispenString<wchar_t>>(bool const& value);
template <>
RUV_EXPORT bool convert<WispenString<wchar_t>, bool>(WispenString<wchar_t> const& text);

template <>
RUV_EXPORT WispenString<wchar_t> convert<int, WispenString<wchar_t>>(int const& value);
template <>
RUV_EXPORT int convert<WispenString<wchar_t>, int>(WispenString<wchar_t> const& text);

/// Goes through the `int` with the same bits, so 4294967295 is written as "-1", and read back from that.
template <>
RUV_EXPORT WispenString<wchar_t> convert<unsigned, WispenString<wchar_t>>(unsigned const& value);
template <>
RUV_EXPORT unsigned convert<WispenString<wchar_t>, unsigned>(WispenString<wchar_t> const& text);

/// Floating-point values are rounded to two decimals when written.
template <>
RUV_EXPORT WispenString<wchar_t> convert<float, WispenString<wchar_t>>(float const& value);
template <>
RUV_EXPORT float convert<WispenString<wchar_t>, float>(WispenString<wchar_t> const& text);

template <>
RUV_EXPORT WispenString<wchar_t> convert<double, WispenString<wchar_t>>(double const& value);
template <>
RUV_EXPORT double convert<WispenString<wchar_t>, double>(WispenString<wchar_t> const& text);

/// The number 0xRRGGBB, in decimal. The alpha isn't written, and reads back as 1.
template <>
RUV_EXPORT WispenString<wchar_t> convert<NormalisedRGB, WispenString<wchar_t>>(NormalisedRGB const& colour);
template <>
RUV_EXPORT NormalisedRGB convert<WispenString<wchar_t>, NormalisedRGB>(WispenString<wchar_t> const& text);

/// Brings `value` within the limits. Equal limits mean that there are none.
template <class T>
void constrain(T& value, T const& min, T const& max)
{
    if (min == max)
        return;
    if (value < min)
        value = min;
    else if (value > max)
        value = max;
}

}  // namespace DataConvert

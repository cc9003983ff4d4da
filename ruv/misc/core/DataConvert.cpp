#include "ruv/misc/core/DataConvert.h"

#include "ruv/misc/core/BoolText.h"
#include "ruv/misc/media/HTMLUtils.h"
#include "ruv/platform/base/NumberText.h"
#include "ruv/platform/base/TextCase.h"

namespace DataConvert {

namespace {

using Text = WispenString<wchar_t>;

constexpr int kDecimals = 2;

}  // namespace

template <>
Text convert<bool, Text>(bool const& value)
{
    return BoolAsWString(value);
}

template <>
bool convert<Text, bool>(Text const& text)
{
    return Qv::equalsIgnoringCase(text.view(), L"true");
}

template <>
Text convert<int, Text>(int const& value)
{
    return Qv::WStringFromInteger(value);
}

template <>
int convert<Text, int>(Text const& text)
{
    return Qv::IntFromWString(text, 0);
}

template <>
Text convert<unsigned, Text>(unsigned const& value)
{
    return convert<int, Text>(static_cast<int>(value));
}

template <>
unsigned convert<Text, unsigned>(Text const& text)
{
    return static_cast<unsigned>(convert<Text, int>(text));
}

template <>
Text convert<double, Text>(double const& value)
{
    return Qv::WStringFromFloat(value, kDecimals, /*dropTrailingZeros=*/true);
}

template <>
double convert<Text, double>(Text const& text)
{
    return Qv::FloatFromWString(text, 0.0);
}

template <>
Text convert<float, Text>(float const& value)
{
    return convert<double, Text>(value);
}

template <>
float convert<Text, float>(Text const& text)
{
    return static_cast<float>(convert<Text, double>(text));
}

template <>
Text convert<NormalisedRGB, Text>(NormalisedRGB const& colour)
{
    return convert<unsigned, Text>(HTMLUtils::toHex(colour));
}

template <>
NormalisedRGB convert<Text, NormalisedRGB>(Text const& text)
{
    return HTMLUtils::fromHex(convert<Text, unsigned>(text));
}

}  // namespace DataConvert

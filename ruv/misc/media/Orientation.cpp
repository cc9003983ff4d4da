/*
 * Turns an orientation into its name and back, with horizontal as the fallback both ways: text
 * that matches neither name gives `horizontal`.
 */
#include "ruv/misc/media/Orientation.h"

namespace {

constexpr char kHorizontal[] = "OrientationHorizontal";
constexpr char kVertical[] = "OrientationVertical";

}  // namespace

WispenString<char> orientationAsString(Orientation value)
{
    return value == Orientation::vertical ? kVertical : kHorizontal;
}

Orientation orientation(WispenString<char> const& text)
{
    return text == kVertical ? Orientation::vertical : Orientation::horizontal;
}

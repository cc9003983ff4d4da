/*
 * Keeps a colour in the space it was given in and converts on demand, with RGB as the hub between
 * the other spaces. Getters and changes get their components through `componentsIn`, whose empty
 * result marks a missing conversion. Offsetting and scaling work in RGB and convert back, while
 * tinting works in the colour's own space. The alpha goes through no conversion; its number and
 * the flag for its presence are separate state.
 */
#include "ruv/misc/core/ColourData.h"

#include "ruv/misc/core/ColourConversion.h"
#include "ruv/misc/core/TolerantCompare.h"
#include "ruv/misc/persist/PStream.h"

#include <algorithm>

namespace {

using Triple = std::array<double, 3>;

// Drops what `convert` returns, so the clamping that `YCrCbToRGB` reports goes unnoticed here: a
// YCrCb colour outside the RGB range comes out as the clamped one.
template <class Conversion>
Triple converted(Triple const& input, Conversion convert)
{
    Triple output{};
    convert(input[0], input[1], input[2], output[0], output[1], output[2]);
    return output;
}

std::optional<Triple> toRGB(Triple const& components, ColourSpace from)
{
    switch (from) {
    case ColourSpace::rgb:
        return components;
    case ColourSpace::hsv:
        return converted(components, HSVToRGB);
    case ColourSpace::yCrCb:
        return converted(components, YCrCbToRGB);
    // Also takes numbers outside the enum, which `unpack` can bring in from a stream.
    default:
        return std::nullopt;
    }
}

std::optional<Triple> fromRGB(Triple const& rgb, ColourSpace to)
{
    switch (to) {
    case ColourSpace::rgb:
        return rgb;
    case ColourSpace::hsv:
        return converted(rgb, RGBToHSV);
    case ColourSpace::yCrCb:
        return converted(rgb, RGBToYCrCb);
    default:
        return std::nullopt;
    }
}

}  // namespace

ColourData::ColourData(double c0, double c1, double c2, ColourSpace space, double alpha)
    : components_{c0, c1, c2}, space_(space)
{
    setAlpha(alpha);
}

ColourData::ColourData(ColourData const& other) : components_(other.components_), space_(other.space_)
{
    // Goes by the number, not the flag: if `setComponent` stored 0.5 in a colour without an alpha,
    // the copy has an alpha although its source reports none.
    setAlpha(other.alpha_);
}

ColourData& ColourData::operator=(ColourData const& other)
{
    components_ = other.components_;
    space_ = other.space_;
    setAlpha(other.alpha_);
    return *this;
}

bool ColourData::operator==(ColourData const& other) const
{
    // Without an alpha the number is left out of the comparison, since `setComponent` may have
    // changed it.
    return space_ == other.space_ && components_ == other.components_ && hasAlpha_ == other.hasAlpha_ &&
           (!hasAlpha_ || alpha_ == other.alpha_);
}

void ColourData::setAlpha(double alpha)
{
    // There is no upper limit. An alpha of -0.3 is stored as -1, while a negative one within the
    // tolerance of 0 is kept as it is.
    hasAlpha_ = valGreaterThanOrEqualToVal(alpha, 0.0);
    alpha_ = hasAlpha_ ? alpha : kNoAlpha;
}

double ColourData::getComponent(ComponentID id) const
{
    if (id == ComponentID::alpha)
        return alpha_;
    // A negative id becomes a huge index, so the one comparison below rejects ids on both sides of
    // the range.
    auto const index = static_cast<std::size_t>(id);
    return index < components_.size() ? components_[index] : 0;
}

void ColourData::setComponent(ComponentID id, double value)
{
    if (id == ComponentID::alpha)
        alpha_ = value;
    else if (auto const index = static_cast<std::size_t>(id); index < components_.size())
        components_[index] = value;
}

bool ColourData::convertTo(ColourSpace space, double& a, double& b, double& c) const
{
    auto const components = componentsIn(space);
    if (!components)
        return false;
    a = (*components)[0];
    b = (*components)[1];
    c = (*components)[2];
    return true;
}

bool ColourData::setColourSpace(ColourSpace space)
{
    auto const components = componentsIn(space);
    if (!components)
        return false;
    components_ = *components;
    space_ = space;
    return true;
}

ColourData& ColourData::tint(ColourData const& other, double amount)
{
    if (auto const target = other.componentsIn(space_)) {
        // The blend is linear in each component, hue included: halfway from hue 350 to hue 10 is
        // 180, not 0. An amount outside 0 to 1 goes beyond the two colours.
        for (std::size_t i = 0; i < components_.size(); ++i)
            components_[i] += ((*target)[i] - components_[i]) * amount;
    }
    return *this;
}

ColourData& ColourData::offset(double dr, double dg, double db)
{
    // Black stands in when there is no way to RGB. It doesn't reach the colour, because the same
    // spaces have no way back either and `setClampedRGB` then keeps the old components.
    auto const [red, green, blue] = componentsIn(ColourSpace::rgb).value_or(Components{});
    setClampedRGB(red + dr, green + dg, blue + db);
    return *this;
}

ColourData& ColourData::scale(double factor)
{
    auto const [red, green, blue] = componentsIn(ColourSpace::rgb).value_or(Components{});
    // Clamping loses information: red 0.6 scaled by 2 becomes 1, and scaling that by 0.5 gives
    // 0.5.
    setClampedRGB(red * factor, green * factor, blue * factor);
    return *this;
}

std::optional<ColourData::Components> ColourData::componentsIn(ColourSpace space) const
{
    // Lets a colour in an unconvertible space still be read in that space, and spares the others
    // the rounding and clamping of a trip through RGB.
    if (space == space_)
        return components_;
    auto const rgb = toRGB(components_, space_);
    return rgb ? fromRGB(*rgb, space) : std::nullopt;
}

double ColourData::componentIn(ColourSpace space, std::size_t index) const
{
    auto const components = componentsIn(space);
    return components ? (*components)[index] : 0;
}

void ColourData::setClampedRGB(double red, double green, double blue)
{
    Components const rgb{std::clamp(red, 0.0, 1.0), std::clamp(green, 0.0, 1.0), std::clamp(blue, 0.0, 1.0)};
    // In HSV a result that is grey or black comes back with hue 0, so scaling to 0 loses the hue
    // for good.
    components_ = fromRGB(rgb, space_).value_or(components_);
}

void ColourData::pack(PStream& stream) const
{
    // `unpack` reads in this same order. Whether there is an alpha isn't written.
    stream << static_cast<std::int32_t>(space_) << components_[0] << components_[1] << components_[2] << alpha_;
}

void ColourData::unpack(PStream& stream, unsigned char revision)
{
    if (revision == kStreamRevision) {
        StreamFile& file = *stream.streamFile;
        // Everything is read into locals first, so that a record that ends early changes no
        // member. The bytes read by then are still used up.
        std::int32_t space = 0;
        Components stored{};
        double alpha = 0;
        if (!(file.get(space) && file.get(stored[0]) && file.get(stored[1]) && file.get(stored[2]) &&
              file.get(alpha))) {
            stream.unexpectEOF();
            return;
        }
        space_ = static_cast<ColourSpace>(space);
        components_ = stored;
        alpha_ = alpha;
    } else {
        stream.errorText << "Unknown revision while unpack ColourData!";
    }
    // The record holds no flag, so it is derived from the number with the test that `setAlpha`
    // uses.
    hasAlpha_ = valGreaterThanOrEqualToVal(alpha_, 0.0);
}

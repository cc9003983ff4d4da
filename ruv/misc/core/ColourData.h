#pragma once

#include "ruv/platform/base/Export.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

class PStream;

/// ColourConversion.h gives the ranges of the components. The numbers are stored in streams.
enum class ColourSpace : std::int32_t {
    rgb = 0,
    /// A colour may be in this space, but nothing converts to it or from it.
    unconvertible = 1,
    hsv = 2,
    yCrCb = 3,
};

/// A colour: three components in a colour space, and perhaps an alpha. The default is RGB black without an alpha.
///
/// Where a conversion is needed that doesn't exist, a getter gives 0 and a change leaves the colour as it was.
class RUV_EXPORT ColourData {
public:
    /// The components are in the order in which the space's name lists them.
    enum class ComponentID : std::int32_t { first = 0, second = 1, third = 2, alpha = 3 };

    /// What the alpha reads as when there is none.
    static constexpr double kNoAlpha = -1;

    ColourData() = default;
    ColourData(double c0, double c1, double c2, ColourSpace space = ColourSpace::rgb, double alpha = kNoAlpha);

    /// A copy decides anew, as `setAlpha` does, whether it has an alpha.
    ColourData(ColourData const& other);
    ColourData& operator=(ColourData const& other);

    virtual ~ColourData() = default;

    /// Exact, and without conversion: the same colour in two spaces is unequal.
    bool operator==(ColourData const& other) const;

    ColourSpace getColourSpace() const { return space_; }
    bool hasAlpha() const { return hasAlpha_; }

    /// A negative value, unless it is 0 by `TolerantEq`, removes the alpha.
    void setAlpha(double alpha);

    /// 0 for an unknown id.
    double getComponent(ComponentID id) const;

    /// Ignores an unknown id. Setting the alpha this way doesn't change `hasAlpha()`.
    void setComponent(ComponentID id, double value);

    /// Gives the components in another space. Returns false, and writes nothing, when there is no such conversion.
    [[nodiscard]] bool convertTo(ColourSpace space, double& a, double& b, double& c) const;

    /// Converts the colour itself. Returns false when there is no such conversion.
    bool setColourSpace(ColourSpace space);

    double getRed() const { return componentIn(ColourSpace::rgb, 0); }
    double getGreen() const { return componentIn(ColourSpace::rgb, 1); }
    double getBlue() const { return componentIn(ColourSpace::rgb, 2); }

    double getHue() const { return componentIn(ColourSpace::hsv, 0); }
    double getSaturation() const { return componentIn(ColourSpace::hsv, 1); }
    double getValue() const { return componentIn(ColourSpace::hsv, 2); }

    double getY() const { return componentIn(ColourSpace::yCrCb, 0); }
    double getCr() const { return componentIn(ColourSpace::yCrCb, 1); }
    double getCb() const { return componentIn(ColourSpace::yCrCb, 2); }

    // These three keep the space and the alpha.

    /// Blends towards `other` in this colour's space: not at all for an `amount` of 0, all the way for 1.
    ColourData& tint(ColourData const& other, double amount);

    /// Adds to red, green and blue, and clamps each to 0 to 1.
    ColourData& offset(double dr, double dg, double db);

    /// Multiplies red, green and blue, and clamps each to 0 to 1.
    ColourData& scale(double factor);

    /// The revision of what `pack` writes. It isn't stored with the colour: that is the caller's affair.
    static constexpr unsigned char kStreamRevision = 1;

    /// 36 bytes: the space, the three components and the alpha.
    void pack(PStream& stream) const;

    /// Another revision, or a record that is cut short, fails the stream and leaves the colour as it was.
    void unpack(PStream& stream, unsigned char revision);

private:
    using Components = std::array<double, 3>;

    std::optional<Components> componentsIn(ColourSpace space) const;
    double componentIn(ColourSpace space, std::size_t index) const;
    void setClampedRGB(double red, double green, double blue);

    Components components_{};
    double alpha_ = kNoAlpha;
    bool hasAlpha_ = false;
    ColourSpace space_ = ColourSpace::rgb;
};

#include "ruv/misc/core/ColourConversion.h"
#include "ruv/misc/core/ColourData.h"
#include "tests/support/Test.h"

#include <array>
#include <cmath>

namespace {

using Triple = std::array<double, 3>;
using enum ColourData::ComponentID;

template <class Conversion>
Triple through(Conversion convert, Triple const& input)
{
    Triple output{-9, -9, -9};
    convert(input[0], input[1], input[2], output[0], output[1], output[2]);
    return output;
}

Triple componentsOf(ColourData const& colour)
{
    return {colour.getComponent(first), colour.getComponent(second), colour.getComponent(third)};
}

testing::AssertionResult near(Triple const& actual, Triple const& expected, double tolerance = 1e-9)
{
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (!(std::abs(actual[i] - expected[i]) <= tolerance))
            return testing::AssertionFailure() << testing::PrintToString(actual);
    }
    return testing::AssertionSuccess();
}

TEST(ColourConversion, GivesKnownColours)
{
    EXPECT_TRUE(near(through(RGBToHSV, {0, 0, 0}), {0, 0, 0}));
    EXPECT_TRUE(near(through(RGBToHSV, {0, 0, 1}), {240, 1, 1}));
    EXPECT_TRUE(near(through(RGBToHSV, {0.8, 0.4, 0.6}), {330, 0.5, 0.8}));
    EXPECT_TRUE(near(through(RGBToHLS, {0.3, 0.3, 0.3}), {0, 0.3, 0}));
    EXPECT_TRUE(near(through(RGBToHLS, {0.1, 0.3, 0.1}), {120, 0.2, 0.5}));
    EXPECT_TRUE(near(through(RGBToHLS, {0.9, 0.7, 0.9}), {300, 0.8, 0.5}));
    EXPECT_TRUE(near(through(RGBToYCrCb, {1, 1, 1}), {235.045, 128, 128}));
    EXPECT_TRUE(near(through(RGBToYCrCb, {1, 0, 0}), {81.535, 239.945, 90.26}));
}

TEST(ColourConversion, ColoursSurviveTheRoundTrip)
{
    constexpr std::array kLevels{0.0, 0.2, 0.7, 1.0};
    for (double const r : kLevels) {
        for (double const g : kLevels) {
            for (double const b : kLevels) {
                EXPECT_TRUE(near(through(HSVToRGB, through(RGBToHSV, {r, g, b})), {r, g, b}));
                EXPECT_TRUE(near(through(YCrCbToRGB, through(RGBToYCrCb, {r, g, b})), {r, g, b}, 0.002));
            }
        }
    }
}

TEST(ColourConversion, EveryHueGivesAColour)
{
    EXPECT_TRUE(near(through(HSVToRGB, {-120, 1, 1}), {0, 0, 1}));
    for (double const red : {360.0, -720.0, -1e-20, std::nan(""), HUGE_VAL})
        EXPECT_TRUE(near(through(HSVToRGB, {red, 1, 1}), {1, 0, 0})) << red;
}

TEST(ColourConversion, ReportsClamping)
{
    Triple rgb{};
    EXPECT_FALSE(YCrCbToRGB(16, 128, 128, rgb[0], rgb[1], rgb[2]));
    EXPECT_TRUE(YCrCbToRGB(16, 128, 127, rgb[0], rgb[1], rgb[2]));
    EXPECT_TRUE(YCrCbToRGB(300, 128, 128, rgb[0], rgb[1], rgb[2]));
    EXPECT_EQ(rgb, (Triple{1, 1, 1}));
}

TEST(ColourData, ANegativeAlphaIsNoAlpha)
{
    ColourData colour(0, 0, 0, ColourSpace::rgb, -0.5);
    EXPECT_EQ(colour.getComponent(alpha), -1);
    EXPECT_TRUE(ColourData(0, 0, 0, ColourSpace::rgb, -1e-13).hasAlpha());

    colour.setComponent(alpha, 0.5);
    EXPECT_EQ(colour, ColourData());
    EXPECT_EQ(ColourData(colour), ColourData(0, 0, 0, ColourSpace::rgb, 0.5));
    EXPECT_NE(ColourData(colour), ColourData(0, 0, 0, ColourSpace::rgb, 0.6));
}

TEST(ColourData, ChangesKeepTheSpaceAndTheAlpha)
{
    ColourData colour(0, 1, 1, ColourSpace::hsv, 0.25);
    EXPECT_EQ(colour.offset(0.5, 1, -1), ColourData(60, 1, 1, ColourSpace::hsv, 0.25));
    EXPECT_EQ(colour.scale(0.5), ColourData(60, 1, 0.5, ColourSpace::hsv, 0.25));
    EXPECT_EQ(colour.tint(ColourData(0, 0, 1), 0.5), ColourData(150, 1, 0.75, ColourSpace::hsv, 0.25));
    EXPECT_TRUE(near({colour.getRed(), colour.getGreen(), colour.getBlue()}, {0, 0.75, 0.375}));

    Triple const video{colour.getY(), colour.getCr(), colour.getCb()};
    ASSERT_TRUE(colour.setColourSpace(ColourSpace::yCrCb));
    EXPECT_EQ(componentsOf(colour), video);
    EXPECT_TRUE(near({colour.getHue(), colour.getSaturation(), colour.getValue()}, {150, 1, 0.75}, 0.1));
}

TEST(ColourData, AMissingConversionChangesNothing)
{
    ColourData const original(0.1, 0.2, 0.3, ColourSpace::unconvertible);
    ColourData colour = original;
    Triple output{7, 7, 7};
    EXPECT_FALSE(colour.convertTo(ColourSpace::rgb, output[0], output[1], output[2]));
    EXPECT_EQ(output, (Triple{7, 7, 7}));
    EXPECT_FALSE(colour.setColourSpace(ColourSpace::hsv));
    EXPECT_EQ(colour.offset(1, 1, 1).scale(2).tint(ColourData(1, 1, 1), 1), original);
    EXPECT_EQ(colour.getGreen(), 0);

    EXPECT_EQ(ColourData(1, 1, 1).tint(original, 1), ColourData(1, 1, 1));
    EXPECT_FALSE(ColourData().setColourSpace(ColourSpace::unconvertible));
    EXPECT_TRUE(colour.setColourSpace(ColourSpace::unconvertible));
}

}  // namespace

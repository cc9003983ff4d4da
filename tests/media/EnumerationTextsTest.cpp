/*
 * Checks how media enumerations turn into stored and displayed texts and back. The loops count a
 * value up beside a list of texts, so the order of each list pins the numeric values of the
 * enumerators. The remaining lines pin what unknown texts and out-of-range values fall back to,
 * which differs from one enumeration to the next.
 */
#include "ruv/misc/media/BitDepth.h"
#include "ruv/misc/media/Orientation.h"
#include "ruv/misc/media/StereoModes.h"
#include "ruv/misc/media/TextAlignment.h"
#include "tests/support/Test.h"

using eStereoModes::eStereoMode;
using eStereoOutputTargets::eStereoOutputTarget;
using Qv::BitDepth;
using TextAlignment::eXAlign;

TEST(EnumerationTexts, AlignmentFallsBackToCentredAndOrientationToHorizontal)
{
    int value = 0;
    for (char const* text : {"textLeft", "textRight", "textCentered"}) {
        EXPECT_EQ(textAlignmentAsString(eXAlign{value}), text);
        // The increment sits in the second check, so both checks of a round see the same value: 0
        // for left, 1 for right, 2 for centred.
        EXPECT_EQ(textAlignment(text), eXAlign{value++});
    }
    EXPECT_EQ(textAlignmentAsString(eXAlign{7}), "textCentered");
    // Matching is case-sensitive, so the capital T makes this an unknown text.
    EXPECT_EQ(textAlignment("TextLeft"), eXAlign::centred);

    EXPECT_EQ(orientationAsString(Orientation::vertical), "OrientationVertical");
    EXPECT_EQ(orientationAsString(Orientation{5}), "OrientationHorizontal");
    EXPECT_EQ(orientation("OrientationVertical"), Orientation::vertical);
    EXPECT_EQ(orientation(""), Orientation::horizontal);
}

TEST(EnumerationTexts, BitDepthsGoToTextAndBack)
{
    // The vector starts with one entry to show that the call appends. It also makes each index
    // equal the enumerator's value: depths[1] is the 8-bit depth.
    std::vector depths{BitDepth::none};
    Qv::getAllBitDepths(depths);
    ASSERT_EQ(depths.size(), 7u);
    unsigned value = 0;
    for (int bits : {8, 10, 12, 16, 24, 32}) {
        BitDepth const depth{++value};
        EXPECT_EQ(depths[value], depth);
        EXPECT_EQ(getPersistableString(depth).view(), std::to_string(bits));
        EXPECT_EQ(getDisplayString(depth).view(), std::to_wstring(bits) + L"-bit");
        EXPECT_EQ(Qv::getBitDepthFromPersistableString(getPersistableString(depth)), depth);
        EXPECT_EQ(Qv::getBitDepthFromDisplayString(getDisplayString(depth)), depth);
    }
    EXPECT_EQ(getPersistableString(BitDepth{7}), "");
    EXPECT_EQ(getDisplayString(BitDepth::none), L"Unknown");
    // The text is compared as a whole and not parsed as a number, or "08" would give 8 bits.
    EXPECT_EQ(Qv::getBitDepthFromPersistableString("08"), BitDepth::none);
    EXPECT_EQ(Qv::getBitDepthFromDisplayString(L"Unknown"), BitDepth::none);
    EXPECT_EQ(Qv::getExportBitDepths(), (std::vector{BitDepth::bits8, BitDepth::bits10}));
}

TEST(EnumerationTexts, StereoModesGoToTextAndBack)
{
    unsigned value = 0;
    // Value 11 has an empty stored text, so it cannot come back from storage and reads as leftEye.
    // Its display text still leads back to it.
    for (char const* text : {"LeftEye", "RightEye", "SideBySide", "Splitscreen", "Checkerboard", "DualStream",
                             "Anaglyph1", "Anaglyph2", "Anaglyph3", "Anaglyph4", "", "Difference"}) {
        eStereoMode const mode{++value};
        SCOPED_TRACE(value);
        EXPECT_EQ(getPersistableString(mode), text);
        EXPECT_EQ(getStereoModeFromPersistableString(text), *text ? mode : eStereoMode::leftEye);
        EXPECT_NE(getDisplayString(mode).resolve(), L"NOT FOUND!");
        EXPECT_EQ(getStereoModeFromDisplayString(getDisplayString(mode)), mode);
    }
    EXPECT_EQ(getStereoModeFromPersistableString("Anaglyph5"), eStereoMode::leftEye);
    EXPECT_EQ(getStereoModeFromDisplayString(L"Difference"), eStereoMode::difference);
    // An unknown display text gives none, whereas an unknown stored text gives leftEye.
    EXPECT_EQ(getStereoModeFromDisplayString(L""), eStereoMode::none);
    EXPECT_EQ(getDisplayString(eStereoMode{13}).id, ResId::none);
}

TEST(EnumerationTexts, StereoTargetsGoToTextAndBack)
{
    unsigned value = 0;
    for (char const* text :
         {"Stereo.VideoExport", "Stereo.UIImageLarge", "Stereo.UIImageSmall", "Stereo.OutputMonitor"}) {
        eStereoOutputTarget const target{++value};
        EXPECT_EQ(getPersistableString(target), text);
        EXPECT_EQ(getStereoOutputTargetFromPersistableString(text), target);
        EXPECT_NE(getDisplayString(target).resolve(), L"NOT FOUND!");
        // Only the fourth target, the output monitor, defaults to dual stream.
        EXPECT_EQ(getDefaultStereoMode(target), value == 4 ? eStereoMode::dualStream : eStereoMode::leftEye);
    }
    EXPECT_EQ(getStereoOutputTargetFromPersistableString(""), eStereoOutputTarget::none);
    EXPECT_EQ(getPersistableString(eStereoOutputTarget::none), "");
}

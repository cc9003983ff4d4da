/*
 * Asks the font manager for a known typeface by a name in lower case and for one that doesn't
 * exist, and expects a usable font file both times.
 */
#include "ruv/platform/os/NativePath.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFontManager.h"
#include "tests/support/Test.h"

#include <filesystem>

namespace {

TEST(FontManager, FindsTheFileOfAnInstalledTypefaceAndStyle)
{
    auto const font = OS().fonts().createFont(L"dejavu sans mono", 24, iFont::bold);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->typeface(), L"DejaVu Sans Mono");
    EXPECT_TRUE(font->path().endsWith(L"/DejaVuSansMono-Bold.ttf"));
    EXPECT_EQ(font->size(), 24);
}

TEST(FontManager, PutsAnInstalledFontInPlaceOfAnUnknownOne)
{
    // Even a negative size and a name with punctuation must give a font whose path is a regular
    // file.
    auto const font = OS().fonts().createFont(L"No-Such:Face", -1, iFont::italic);
    ASSERT_TRUE(font);
    EXPECT_TRUE(std::filesystem::is_regular_file(toNativePath(font->path())));
}

}  // namespace

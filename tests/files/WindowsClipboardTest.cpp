/*
 * Checks that wide text comes back as UTF-8, while each byte of narrow text becomes one wide
 * character.
 */
#include "ruv/misc/files/WindowsClipboard.h"

#include "tests/support/Test.h"

namespace {

TEST(WindowsClipboard, GivesUTF8ButTakesOneCharacterForEachByte)
{
    EXPECT_TRUE(WindowsClipboard::addText(L"café"));
    EXPECT_EQ(WindowsClipboard::getText(), "café");

    EXPECT_TRUE(WindowsClipboard::addText("café"));
    EXPECT_EQ(WindowsClipboard::getTextW(), L"caf\xC3\xA9");
}

}  // namespace

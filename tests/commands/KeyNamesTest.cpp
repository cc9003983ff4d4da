#include "ruv/misc/commands/KeyNames.h"

#include "ruv/misc/config/Localisation.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <set>

using namespace KeyCode;

namespace {

TEST(KeyNames, ReadsOneCharacterAfterItsModifiers)
{
    std::pair<char const*, std::uint32_t> const cases[] = {
        {"ctrl+a", kCtrl | 'A'},
        {"alt+X", kAlt | 'x'},
        {"CTRL+ALT+X", kCtrl | kAlt | 'X'},
        {"shift_a", kShift | 'A'},
        {"CTRL++", kCtrl | '+'},
        {"CTRL-+", kCtrl | '+'},
        {"-", '-'},
        {"+A", '+'},
        {"A-B", 'B'},
        {"\xE9", 0xE9},
        {"CTRL+", 0},
        {"F1", 0},
        {"SHIFT", 0},
        {"", 0},
    };
    for (auto const& [text, code] : cases)
        EXPECT_EQ(stringToKeycode(text), code) << text;
}

TEST(KeyNames, ShowsEachKindOfKey)
{
    std::pair<std::uint32_t, wchar_t const*> const cases[] = {
        {0, L""},
        {'A', L"'A'"},
        {0x04, L"'\x04'"},
        {' ', L"Space"},
        {kShift, L"Shift"},
        {kModifierMask | 'A', L"Shift+Ctrl+Meta+Alt+A"},
        {kNumericKeypad | '1', L"'1' (numpad)"},
        {kNumericKeypad | '\r', L"'\r' (numpad)"},
        {kMarked | 'A', L"*+A"},
        {kMarked | kShift | 'A', L"*Shift+A"},
        {0x0001'0000 | ' ', L"' '"},
        {kExtended, L"Unknown"},
        {kExtended | 0x3B, L"F1"},
        {kExtended | 0x46, L"F12"},
        {kExtended | 0x67 | kCtrl, L"Ctrl+F19"},
        {kExtended | 0x49, L"Page up"},
        {kExtended | 0x4A, L"'J'"},
        {kConsoleButton | 11, L"Console Play"},
        {kConsoleButton | 99, L"Console Unknown"},
        {kConsoleButton | 36, L"Console User 4"},
        {kConsoleButton | 41 | kMarked | kNumericKeypad, L"*+Console User (numpad) 5"},
        {kConsoleButton | 100, L"Button #100"},
    };
    for (auto const& [code, text] : cases)
        EXPECT_EQ(keycodeToString(code, true), text) << std::hex << code;
}

TEST(KeyNames, EveryKeyHasATextOfItsOwn)
{
    std::set<WispenString<wchar_t>> texts;
    for (std::uint32_t number = 1; number < 0x68; ++number) {
        for (std::uint32_t const kind : {0u, kExtended, kConsoleButton}) {
            auto const text = keycodeToString(kind | number, true);
            EXPECT_FALSE(text.contains(L"NOT FOUND!")) << std::hex << (kind | number);
            if (!text.startsWith(L"'") && text != L"Console Unknown") {
                EXPECT_TRUE(texts.insert(text).second) << text.c_str();
            }
        }
    }
}

TEST(KeyNames, JoinsTwoKeysByTheirMode)
{
    EXPECT_EQ(keyToString({0, 'A', 1}, false), L"A");
    EXPECT_EQ(keyToString({'A', 'B', 0}, false), L"Press A then B");
    EXPECT_EQ(keyToString({'A', 'B', -1}, true), L"Press 'A' plus 'B'");
}

TEST(KeyNames, KeysFollowTheLanguageButTheJoiningWordsStay)
{
    EXPECT_EQ(keyToString({' ', 'B', 0}, false), L"Press Space then B");
    auto const french =
        support::writeFile(support::scratchPath(L"French.QvWords"), "IDS_KeySpace=Espace\nIDS_KeysPlus=et");
    Qv::Localisation::useLanguage({L"French", french});
    EXPECT_EQ(keyToString({' ', 'B', 1}, false), L"Press Espace plus B");
}

}  // namespace

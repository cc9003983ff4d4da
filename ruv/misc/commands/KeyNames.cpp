#include "ruv/misc/commands/KeyNames.h"

#include "ruv/misc/config/ResourceStrings.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/base/NumberText.h"
#include "ruv/platform/base/TextCase.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

namespace {

using Text = WispenString<wchar_t>;

constexpr ResId kPressText{10362};
constexpr ResId kPlusText{10363};
constexpr ResId kThenText{10364};
constexpr ResId kAltText{11088};
constexpr ResId kFourthModifierText{11091};
constexpr ResId kConsoleText{11110};
constexpr ResId kUserButtonText{11131};
constexpr ResId kCtrlText{11132};
constexpr ResId kFunctionKeyText{11138};
constexpr ResId kShiftText{11145};
constexpr ResId kUnknownKeyText{11148};
constexpr ResId kNumberedButtonText{12534};

constexpr std::uint32_t kFirstNumberedButton = 100;

struct NamedKey {
    std::uint32_t key;
    ResId text;
};

/// A run of keys that share a text, and are told apart by a number after it.
struct NumberedKeys {
    std::uint32_t firstKey;
    std::uint32_t lastKey;
    std::uint32_t firstNumber;
};

constexpr NamedKey kKeyboardKeys[] = {
    {0x03, ResId{11090}},                       // Break
    {0x08, ResId{11089}},                       // Backspace
    {0x09, ResId{11147}},                       // Tab
    {0x0D, ResId{11136}},                       // Enter
    {0x1B, ResId{11137}},                       // Escape
    {0x20, ResId{11146}},                       // Space
    {KeyCode::kExtended | 0x47, ResId{11139}},  // Home
    {KeyCode::kExtended | 0x48, ResId{11149}},  // Up
    {KeyCode::kExtended | 0x49, ResId{11143}},  // Page up
    {KeyCode::kExtended | 0x4B, ResId{11141}},  // Left
    {KeyCode::kExtended | 0x4D, ResId{11144}},  // Right
    {KeyCode::kExtended | 0x4F, ResId{11135}},  // End
    {KeyCode::kExtended | 0x50, ResId{11134}},  // Down
    {KeyCode::kExtended | 0x51, ResId{11142}},  // Page down
    {KeyCode::kExtended | 0x52, ResId{11140}},  // Insert
    {KeyCode::kExtended | 0x53, ResId{11133}},  // Delete
    {KeyCode::kExtended | 0x54, ResId{10335}},  // Play or pause
    {KeyCode::kExtended | 0x55, ResId{11121}},  // Stop
    {KeyCode::kExtended | 0x56, ResId{12624}},  // Next
    {KeyCode::kExtended | 0x57, ResId{12626}},  // Previous
    {KeyCode::kExtended | 0x58, ResId{12663}},  // Volume up
    {KeyCode::kExtended | 0x59, ResId{12664}},  // Volume down
    {KeyCode::kExtended | 0x5A, ResId{10065}},  // Mute
};

constexpr NumberedKeys kFunctionKeys[] = {
    {KeyCode::kExtended | 0x3B, KeyCode::kExtended | 0x46, 1},
    {KeyCode::kExtended | 0x61, KeyCode::kExtended | 0x67, 13},
};

constexpr NamedKey kConsoleButtons[] = {
    {1, ResId{11094}},   // Delete
    {2, ResId{11097}},   // Insert
    {3, ResId{11102}},   // Mark
    {4, ResId{11106}},   // Remove
    {5, ResId{11093}},   // Cue
    {6, ResId{11112}},   // Replace
    {7, ResId{11114}},   // Jump forward
    {8, ResId{11100}},   // Jump back
    {9, ResId{11122}},   // Swap
    {10, ResId{11130}},  // Unmark
    {11, ResId{11109}},  // Play
    {12, ResId{11121}},  // Stop
    {13, ResId{11113}},  // Play backwards
    {14, ResId{11108}},  // Nudge back
    {15, ResId{11107}},  // Nudge forward
    {16, ResId{11128}},  // Uncue
    {17, ResId{11123}},  // Switch
    {18, ResId{11099}},  // Join
    {20, ResId{11118}},  // Spare
    {21, ResId{11120}},  // Jump to start
    {23, ResId{11092}},  // Backtime
    {24, ResId{11119}},  // Spare
    {25, ResId{11115}},  // Spare
    {26, ResId{11116}},  // Spare
    {27, ResId{11095}},  // Jump to end
    {28, ResId{11098}},  // Spare
    {29, ResId{11101}},  // Mark all
    {30, ResId{11124}},  // Trim in
    {31, ResId{11127}},  // Trim out
    {37, ResId{11129}},  // Undo
    {38, ResId{11117}},  // Spare
    {39, ResId{11125}},  // Trim last out
    {40, ResId{11126}},  // Trim next in
    {45, ResId{11111}},  // Redo
    {46, ResId{11096}},  // Backwards insert
};

constexpr NumberedKeys kUserButtons[] = {{33, 36, 1}, {41, 44, 5}};

/// How a key is shown without its modifiers: by a name and perhaps a number, or as its character.
struct KeyLabel {
    Text name = {};
    Text number = {};
    wchar_t character = 0;
};

std::optional<ResId> findText(std::span<NamedKey const> keys, std::uint32_t key)
{
    for (NamedKey const& named : keys) {
        if (named.key == key)
            return named.text;
    }
    return std::nullopt;
}

std::optional<Text> findNumber(std::span<NumberedKeys const> runs, std::uint32_t key)
{
    for (NumberedKeys const& run : runs) {
        if (key >= run.firstKey && key <= run.lastKey)
            return Qv::WStringFromInteger(key - run.firstKey + run.firstNumber);
    }
    return std::nullopt;
}

KeyLabel consoleLabel(std::uint32_t button)
{
    if (button >= kFirstNumberedButton)
        return {.name = resourceStrW(kNumberedButtonText), .number = Qv::WStringFromInteger(button)};

    Text const console = resourceStrW(kConsoleText) + L' ';
    if (auto const number = findNumber(kUserButtons, button))
        return {.name = console + resourceStrW(kUserButtonText), .number = L" " + *number};
    return {.name = console + resourceStrW(findText(kConsoleButtons, button).value_or(kUnknownKeyText))};
}

/// A key that is marked, or on the numeric keypad, is in no table and so counts as a character.
KeyLabel keyboardLabel(std::uint32_t key)
{
    if (auto const text = findText(kKeyboardKeys, key))
        return {.name = resourceStrW(*text)};
    if (auto const number = findNumber(kFunctionKeys, key))
        return {.name = resourceStrW(kFunctionKeyText), .number = *number};
    if (auto const character = static_cast<wchar_t>(key & KeyCode::kNumberMask))
        return {.character = character};
    return {.name = resourceStrW(kUnknownKeyText)};
}

void appendJoined(Text& text, Text const& word)
{
    if (!text.empty())
        text += L'+';
    text += word;
}

Text markAndModifiers(std::uint32_t code)
{
    Text text = (code & KeyCode::kMarked) ? L"*" : L"";
    if (code & KeyCode::kShift)
        text += resourceStrW(kShiftText);
    if (code & KeyCode::kCtrl)
        appendJoined(text, resourceStrW(kCtrlText));
    if (code & KeyCode::kFourthModifier)
        appendJoined(text, resourceStrW(kFourthModifierText));
    if (code & KeyCode::kAlt)
        appendJoined(text, resourceStrW(kAltText));
    return text;
}

struct JoiningWords {
    Text press = paddedResourceStrW(kPressText, nullptr, L" ");
    Text plus = paddedResourceStrW(kPlusText, L" ", L" ");
    Text then = paddedResourceStrW(kThenText, L" ", L" ");
};

/// Removes a word and the character that follows it. A separator at the front is a word itself.
std::string_view takeWord(std::string_view& text)
{
    auto const word = text.substr(0, std::max<std::size_t>(text.find_first_of("+_-"), 1));
    text.remove_prefix(std::min(word.size() + 1, text.size()));
    return word;
}

std::uint32_t modifierNamed(std::string_view word)
{
    if (word == "CTRL")
        return KeyCode::kCtrl;
    if (word == "ALT")
        return KeyCode::kAlt;
    return word == "SHIFT" ? KeyCode::kShift : 0;
}

}  // namespace

std::uint32_t stringToKeycode(WispenString<char> text)
{
    text = Qv::toUpper(std::move(text));
    std::uint32_t modifiers = 0;
    std::string_view word;
    for (std::string_view rest = text.view(); !rest.empty();) {
        word = takeWord(rest);
        modifiers |= modifierNamed(word);
    }
    if (word.size() != 1)
        return 0;

    char const character = modifiers == KeyCode::kAlt ? Qv::toLower(word.front()) : word.front();
    return modifiers | static_cast<unsigned char>(character);
}

Text keycodeToString(std::uint32_t code, bool quote)
{
    Text text = markAndModifiers(code);
    std::uint32_t const key = code & ~KeyCode::kModifierMask;
    if (key == 0)
        return text;

    KeyLabel const label =
        (key & KeyCode::kConsoleButton) ? consoleLabel(key & KeyCode::kNumberMask) : keyboardLabel(key);
    appendJoined(text, label.name);
    if (label.character != 0) {
        wchar_t const* const apostrophe = quote && text.empty() ? L"'" : L"";
        text.append(apostrophe).append(label.character).append(apostrophe);
    }
    if (key & KeyCode::kNumericKeypad)
        text += L" (numpad)";
    return text + label.number;
}

Text keyToString(ComplexKeyboardEvent const& event, bool quote)
{
    if (event.firstKey == 0)
        return keycodeToString(event.key, quote);

    static NoDestructor<JoiningWords> const words;
    Text const& between = event.mode == ComplexKeyboardEvent::kThen ? words->then : words->plus;
    return words->press + keycodeToString(event.firstKey, quote) + between + keycodeToString(event.key, quote);
}

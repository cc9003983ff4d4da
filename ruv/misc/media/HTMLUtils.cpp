/*
 * Builds small pieces of HTML by joining strings. The functions that take a range cut it out with
 * `selection` first, then `element` puts the tag pair around it and `attribute` writes the quoted
 * values. Overloads that take a `NormalisedRGB` turn it into "#" and hexadecimal digits, then call
 * the overload that takes text. Nothing is kept between calls.
 */
#include "ruv/misc/media/HTMLUtils.h"

#include "ruv/misc/media/ColourUtils.h"
#include "ruv/platform/base/TextEncoding.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

using Text = HTMLUtils::Text;

constexpr unsigned kRedShift = 16;
constexpr unsigned kGreenShift = 8;
constexpr float kByteMax = 255;

// The values are the minimum width given to `snprintf`. A longer number is written in full, not
// cut.
enum class eColourDigits : int { fewest = 1, six = 6 };

Text selection(Text const& text, unsigned start, unsigned length)
{
    return start == HTMLUtils::kWholeText ? text : text.substr(start, length);
}

/// Begins with the blank that parts it from what comes before.
Text attribute(wchar_t const* name, Text const& value)
{
    Text written = L" ";
    written.append(name).append(L"=\"").append(value.substitute(L"\"", L"&quot;")).append(L'"');
    return written;
}

Text element(wchar_t const* tag, Text const& content, Text const& attributes = {})
{
    Text written = L"<";
    // The attributes follow the tag name directly, so they must bring their own leading blank, as
    // `attribute` does.
    written.append(tag).append(attributes).append(L'>').append(content).append(L"</").append(tag).append(L'>');
    return written;
}

Text alignmentAttribute(TextAlignment::eXAlign align)
{
    switch (align) {
    case TextAlignment::eXAlign::right:
        return attribute(L"align", L"right");
    case TextAlignment::eXAlign::centred:
        return attribute(L"align", L"center");
    default:
        return {};
    }
}

Text colourText(NormalisedRGB const& colour, eColourDigits digits)
{
    // Room for "#", eight digits and the final zero. Eight digits are needed because a component
    // out of range can set bits above the lower 24.
    char text[sizeof "#ffffffff"];
    std::snprintf(text, sizeof text, "#%0*x", static_cast<int>(digits), HTMLUtils::toHex(colour));
    return Qv::WStringFromAscii(text);
}

/// Keeps the low 32 bits of a level that is out of range. NaN gives 0.
unsigned levelOf(float component)
{
    constexpr float kInt64Limit = 0x1p63f;
    float const level = component * kByteMax + 0.5f;
    // Adding 0.5 before the cut rounds: 0.5 becomes 127.5, then 128. The step through 64 bits lets
    // a negative level wrap, since converting a negative float straight to `unsigned` is undefined
    // from -1 down. The limit guards the 64-bit conversion in the same way, and NaN fails the
    // comparison.
    return std::abs(level) < kInt64Limit ? static_cast<unsigned>(static_cast<std::int64_t>(level)) : 0;
}

}  // namespace

Text HTMLUtils::incidentalText(Text const& text)
{
    return smallText(text, L"inactive");
}

Text HTMLUtils::smallText(Text const& text, Text const& colour)
{
    return element(L"font", text, attribute(L"size", L"small") + attribute(L"color", colour));
}

Text HTMLUtils::smallText(Text const& text, NormalisedRGB const& colour)
{
    return smallText(text, colourText(colour, eColourDigits::fewest));
}

Text HTMLUtils::addParagraphTags(Text const& text, unsigned start, unsigned length)
{
    return addParagraphTags(text, TextAlignment::eXAlign::left, start, length);
}

Text HTMLUtils::addParagraphTags(Text const& text, TextAlignment::eXAlign align, unsigned start, unsigned length)
{
    return element(L"p", selection(text, start, length), alignmentAttribute(align));
}

Text HTMLUtils::addPreFormattedTags(Text const& text, unsigned start, unsigned length)
{
    return element(L"pre", selection(text, start, length));
}

Text HTMLUtils::makeLink(Text const& text, Text const& url)
{
    return element(L"a", text, attribute(L"href", url.contains(L"://") ? url : L"http://" + url));
}

Text HTMLUtils::addLinkTags(Text const& text, unsigned start, unsigned length)
{
    // Cut once, so that the label and the target are the same part of the text.
    Text const url = selection(text, start, length);
    return makeLink(url, url);
}

Text HTMLUtils::addFontTags(Text const& text, WispenString<char> const& face, Text const& colour, unsigned start,
                            unsigned length)
{
    return element(L"font", selection(text, start, length),
                   attribute(L"face", Qv::WStringFromAscii(face)) + attribute(L"color", colour));
}

Text HTMLUtils::addFontTags(Text const& text, WispenString<char> const& face, NormalisedRGB const& colour,
                            unsigned start, unsigned length)
{
    return addFontTags(text, face, colourText(colour, eColourDigits::fewest), start, length);
}

Text HTMLUtils::addColourTags(Text const& text, Text const& colour, unsigned start, unsigned length)
{
    return element(L"font", selection(text, start, length), attribute(L"color", colour));
}

Text HTMLUtils::addColourTags(Text const& text, NormalisedRGB const& colour, unsigned start, unsigned length)
{
    return addColourTags(text, colourText(colour, eColourDigits::six), start, length);
}

Text HTMLUtils::addStyleTags(Text const& text, unsigned style, unsigned start, unsigned length)
{
    Text styled = selection(text, start, length);
    // Italic goes on first, so bold is the outer element when both are set. Other bits are
    // ignored, and a style of 0 gives the selected text without tags.
    if (style & kItalic)
        styled = element(L"i", styled);
    if (style & kBold)
        styled = element(L"b", styled);
    return styled;
}

unsigned HTMLUtils::toHex(NormalisedRGB const& colour)
{
    // Red 1, green 0.5 and blue 0 give the levels 255, 128 and 0, and so 0xff8000.
    return levelOf(colour.red) << kRedShift | levelOf(colour.green) << kGreenShift | levelOf(colour.blue);
}

NormalisedRGB HTMLUtils::fromHex(unsigned rgb)
{
    NormalisedRGB colour = ColourUtils::fromLong(rgb);
    // Replaces whatever alpha `fromLong` gave, so the top byte of `rgb` has no say in the opacity.
    colour.alpha = 1;
    return colour;
}

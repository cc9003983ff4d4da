/*
 * Keeps a font as a JSON object and orders fonts as map keys. write and read share the member
 * names below. write leaves out a colour that equals its default, and read relies on this by
 * filling a missing colour with the same default.
 */
#include "ruv/misc/media/FontDefinition.h"

#include "ruv/misc/media/detail/Saturate.h"

#include <algorithm>
#include <compare>
#include <limits>

namespace {

constexpr char kTypeface[] = "typeface";
constexpr char kSize[] = "size";
constexpr char kBold[] = "bold";
constexpr char kItalic[] = "italic";
constexpr char kForeground[] = "foreground";
constexpr char kBackground[] = "background";

constexpr double kMissingNumber = -1;

void writeColour(JSON::Builder& builder, char const* name, NormalisedRGB const& colour)
{
    builder.startChild(name);
    builder.add("r", colour.red);
    builder.add("g", colour.green);
    builder.add("b", colour.blue);
    builder.add("a", colour.alpha);
    builder.endChild();
}

float readFloat(JSON::Element const& element, char const* name)
{
    constexpr double kLargest = std::numeric_limits<float>::max();
    // A double beyond the range of float has no defined conversion, so 1e300 is first held to the
    // largest float.
    return static_cast<float>(std::clamp(element.getNum(name, kMissingNumber), -kLargest, kLargest));
}

// A colour that is present is read without help from the fallback: one with only "r": 1 gives 1,
// -1, -1, -1.
NormalisedRGB readColour(JSON::Element const& font, char const* name, NormalisedRGB const& fallback)
{
    auto const colour = font.getChild(name);
    if (!colour)
        return fallback;
    return {readFloat(*colour, "r"), readFloat(*colour, "g"), readFloat(*colour, "b"), readFloat(*colour, "a")};
}

}  // namespace

FontDefinition::FontDefinition(WispenString<wchar_t> const& face, float points, NormalisedRGB const& foregroundColour,
                               NormalisedRGB const& backgroundColour, unsigned char styleBits)
    : typeface(face), size(points), style(styleBits), background(backgroundColour), foreground(foregroundColour)
{
}

void FontDefinition::write(JSON::Builder& builder) const
{
    builder.add(kTypeface, typeface, /*quoted=*/true);
    builder.add(kSize, size);
    if (isBold())
        builder.add(kBold, true);
    if (isItalic())
        builder.add(kItalic, true);
    // Stored fonts depend on the defaults: changing one changes the colour of every font whose
    // colour was left out here.
    if (foreground != kDefaultForeground)
        writeColour(builder, kForeground, foreground);
    if (background != kDefaultBackground)
        writeColour(builder, kBackground, background);
}

bool FontDefinition::read(Qv::Ptr<JSON::Element> const& element)
{
    if (!element)
        return false;
    typeface = element->getWString(kTypeface);
    size = readFloat(*element, kSize);
    if (typeface.empty())
        return false;

    // A missing flag leaves the bit alone, and write stores no false. To get exactly the stored
    // style, read into a font whose style is regular.
    if (element->getBool(kBold, false))
        style |= iFont::bold;
    if (element->getBool(kItalic, false))
        style |= iFont::italic;
    foreground = readColour(*element, kForeground, kDefaultForeground);
    background = readColour(*element, kBackground, kDefaultBackground);
    return true;
}

bool FontDefinition::operator<(FontDefinition const& other) const
{
    // Unlike `<`, this gives NaN a place of its own, so that such a key can't disorder a map.
    if (auto const bySize = std::weak_order(size, other.size); std::is_neq(bySize))
        return std::is_lt(bySize);
    // Fonts that differ in colour alone are equivalent here, so a map holds one entry for them.
    return style != other.style ? style < other.style : typeface < other.typeface;
}

int FontDefinition::wholeSize() const
{
    return Qv::detail::truncateToInt(size);
}

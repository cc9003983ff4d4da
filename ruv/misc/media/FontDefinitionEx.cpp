/*
 * Packs a font into a stream layer and unpacks it again. pack and takeFont must agree on the order
 * and width of the fields, since nothing in the layer names them. unpack builds the new font in a
 * copy and takes it over only if the stream hasn't failed. layerRevision_ carries the revision of
 * the layer into unpack, which sets it back to the current one at once.
 */
#include "ruv/misc/media/FontDefinitionEx.h"

#include "ruv/misc/media/ColourUtils.h"
#include "ruv/platform/base/TextEncoding.h"

#include <cstdint>

namespace {

constexpr std::uint8_t kRevisionWithoutSize = 2;
constexpr std::uint8_t kCurrentRevision = 3;

constexpr NormalisedRGB kOpaqueBlack{0, 0, 0};

unsigned char styleOf(bool bold, bool italic)
{
    return (bold ? iFont::bold : iFont::regular) | (italic ? iFont::italic : iFont::regular);
}

void packColour(PStream& stream, NormalisedRGB const& colour)
{
    for (float const component : {colour.red, colour.green, colour.blue, colour.alpha})
        stream << ColourUtils::asByte(component);
}

template <class T>
T take(PStream& stream)
{
    T value{};
    stream >> value;
    return value;
}

NormalisedRGB takeColour(PStream& stream)
{
    NormalisedRGB colour;
    for (float* const component : {&colour.red, &colour.green, &colour.blue, &colour.alpha})
        *component = ColourUtils::normalise(take<std::uint8_t>(stream));
    return colour;
}

/// `font`, with all that a layer of this revision holds in place of its own.
FontDefinition takeFont(PStream& stream, std::uint8_t revision, FontDefinition font)
{
    font.background = takeColour(stream);
    font.foreground = takeColour(stream);
    if (font.foreground == kOpaqueBlack && font.background == kOpaqueBlack)
        font.foreground = FontDefinition::kDefaultForeground;

    // Two statements, because the order in which one call's arguments are evaluated isn't fixed,
    // and the bytes must be read bold first.
    bool const bold = take<std::uint8_t>(stream) != 0;
    bool const italic = take<std::uint8_t>(stream) != 0;
    // The stream holds only bold and italic, so the other bits keep the font's present values.
    font.style = (font.style & ~(iFont::bold | iFont::italic)) | styleOf(bold, italic);

    font.typeface = fromUTF8(take<WispenString<char>>(stream));
    // Revision 2 has no size, so the font keeps the one it had: an 18 point font that reads such a
    // layer stays at 18.
    if (revision != kRevisionWithoutSize)
        font.size = static_cast<float>(take<std::int32_t>(stream));
    return font;
}

}  // namespace

FontDefinitionEx::FontDefinitionEx()
{
    useCurrentRevision();
}

FontDefinitionEx::FontDefinitionEx(NormalisedRGB const& foregroundColour, NormalisedRGB const& backgroundColour,
                                   int points, bool bold, bool italic, WispenString<wchar_t> const& face)
    : FontDefinition(face, static_cast<float>(points), foregroundColour, backgroundColour, styleOf(bold, italic))
{
    useCurrentRevision();
}

// Delegates so that the Streamable starts afresh; the assignment then brings over just the font.
FontDefinitionEx::FontDefinitionEx(FontDefinitionEx const& other) : FontDefinitionEx()
{
    *this = other;
}

// FontDefinition isn't listed, so the clone's font starts from the defaults.
FontDefinitionEx::FontDefinitionEx(BuilderType type, FontDefinitionEx const& source)
    : Streamable(type, source), layerRevision_(source.layerRevision_)
{
}

FontDefinitionEx& FontDefinitionEx::operator=(FontDefinitionEx const& other)
{
    useCurrentRevision();
    FontDefinition::operator=(other);
    return *this;
}

bool FontDefinitionEx::operator<(FontDefinitionEx const& other) const
{
    if (foreground != other.foreground)
        return ColourUtils::asLong(foreground) < ColourUtils::asLong(other.foreground);
    if (background != other.background)
        return ColourUtils::asLong(background) < ColourUtils::asLong(other.background);
    // Reached only when both colours are equal before packing.
    return FontDefinition::operator<(other);
}

void FontDefinitionEx::pack(PStream& stream) const
{
    setLayerRevision(kCurrentRevision, 0);
    packColour(stream, background);
    packColour(stream, foreground);
    // wholeSize drops the fraction, so 24.5 points come back as 24.
    stream << std::uint8_t{isBold()} << std::uint8_t{isItalic()} << toUTF8(typeface) << std::int32_t{wholeSize()};
}

void FontDefinitionEx::unpack(PStream& stream)
{
    // Taken before the next line overwrites it.
    std::uint8_t const revision = layerRevision().major;
    useCurrentRevision();
    if (revision != kRevisionWithoutSize && revision != kCurrentRevision)
        return;

    FontDefinition const stored = takeFont(stream, revision, *this);
    if (!stream.failed())
        FontDefinition::operator=(stored);
}

void FontDefinitionEx::useCurrentRevision()
{
    layerRevision_.major = kCurrentRevision;
}

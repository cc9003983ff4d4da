#pragma once

#include "ruv/misc/core/NormalisedRGB.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/media/TextAlignment.h"
#include "ruv/platform/base/Export.h"

/// Wraps text in the few HTML tags that the application's rich text knows.
///
/// The wrapped text is not escaped, so that calls can nest: escape outside text first. A double quote in a url, a face
/// or a colour is written as "&quot;", and so can't end its attribute.
///
/// `start` and `length` select a part of the text as `substr` does, and the rest is left out of the result. A `start`
/// of `kWholeText` selects everything, whatever the length.
class RUV_EXPORT HTMLUtils {
public:
    using Text = WispenString<wchar_t>;

    static constexpr unsigned kWholeText = ~0u;

    /// Bits for `addStyleTags`.
    enum eStyle : unsigned { kBold = 1, kItalic = 2 };

    HTMLUtils() = delete;

    /// Small text in the colour named "inactive".
    static Text incidentalText(Text const& text);

    static Text smallText(Text const& text, Text const& colour);

    /// Writes the colour without leading zeros: blue is "#ff".
    static Text smallText(Text const& text, NormalisedRGB const& colour);

    static Text addParagraphTags(Text const& text, unsigned start = kWholeText, unsigned length = kWholeText);
    static Text addParagraphTags(Text const& text, TextAlignment::eXAlign align, unsigned start = kWholeText,
                                 unsigned length = kWholeText);

    static Text addPreFormattedTags(Text const& text, unsigned start = kWholeText, unsigned length = kWholeText);

    /// Puts "http://" before a url that has no "://" in it.
    static Text makeLink(Text const& text, Text const& url);

    /// A link whose label is its url.
    static Text addLinkTags(Text const& text, unsigned start = kWholeText, unsigned length = kWholeText);

    /// `face` is ASCII.
    static Text addFontTags(Text const& text, WispenString<char> const& face, Text const& colour,
                            unsigned start = kWholeText, unsigned length = kWholeText);

    /// Writes the colour without leading zeros: blue is "#ff".
    static Text addFontTags(Text const& text, WispenString<char> const& face, NormalisedRGB const& colour,
                            unsigned start = kWholeText, unsigned length = kWholeText);

    static Text addColourTags(Text const& text, Text const& colour, unsigned start = kWholeText,
                              unsigned length = kWholeText);

    /// Writes the colour with six digits: blue is "#0000ff".
    static Text addColourTags(Text const& text, NormalisedRGB const& colour, unsigned start = kWholeText,
                              unsigned length = kWholeText);

    static Text addStyleTags(Text const& text, unsigned style, unsigned start = kWholeText,
                             unsigned length = kWholeText);

    /// 0xRRGGBB, rounded, without the alpha. A component outside 0 to 1 spills into the bits above its own.
    static unsigned toHex(NormalisedRGB const& colour);

    /// The opaque colour of 0xRRGGBB. The top byte is ignored.
    static NormalisedRGB fromHex(unsigned rgb);
};

#pragma once

#include "ruv/misc/core/NormalisedRGB.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/persist/JSONPersistable.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iFontManager.h"

/// A font for text on the screen, and the colours to draw it in. A plain value, with a JSON form.
class RUV_EXPORT FontDefinition : public JSON::iPersistable {
public:
    static constexpr NormalisedRGB kDefaultForeground{1, 1, 1};
    static constexpr NormalisedRGB kDefaultBackground{0, 0, 0};

    FontDefinition() = default;
    FontDefinition(WispenString<wchar_t> const& face, float points, NormalisedRGB const& foregroundColour,
                   NormalisedRGB const& backgroundColour, unsigned char styleBits);

    /// Leaves out a style that isn't set and a colour that is the default.
    void write(JSON::Builder& builder) const override;

    /// False for null, and for an element without a typeface, whose typeface and size are taken even so. A missing
    /// size or component reads as -1 and a missing colour as the default. Sets style bits, but never clears one.
    bool read(Qv::Ptr<JSON::Element> const& element) override;

    /// By size, then style, then typeface. The colours take no part.
    bool operator<(FontDefinition const& other) const;

    bool isBold() const { return style & iFont::bold; }
    bool isItalic() const { return style & iFont::italic; }

    /// The size without its fraction. Saturates, and is 0 for NaN.
    int wholeSize() const;

    WispenString<wchar_t> typeface = L"Lucida Console";
    float size = 24;                       ///< In points.
    unsigned char style = iFont::regular;  ///< `iFont::eStyle` bits. Others are kept and compared, but never stored.
    NormalisedRGB background = kDefaultBackground;
    NormalisedRGB foreground = kDefaultForeground;
};

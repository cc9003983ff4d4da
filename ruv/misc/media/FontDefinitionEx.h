#pragma once

#include "ruv/misc/media/FontDefinition.h"
#include "ruv/misc/persist/StreamableTraits.h"
#include "ruv/platform/base/Export.h"

/// A font definition that can be stored in an object stream, which keeps 8 bits a channel and whole points.
///
/// The class isn't registered, so `readObject` can't make one: read into an existing object. A layer that is cut short
/// fails the stream and leaves the font as it was. `clone` gives a *default* font, for a reader to fill.
class RUV_EXPORT FontDefinitionEx : public FontDefinition, public Streamable {
    STREAMABLE_LAYER(FontDefinitionEx, Streamable, "FD")

public:
    static constexpr bool kRestoredOnFailure = true;

    FontDefinitionEx();
    FontDefinitionEx(NormalisedRGB const& foregroundColour, NormalisedRGB const& backgroundColour, int points,
                     bool bold, bool italic, WispenString<wchar_t> const& face);

    /// These copy the font, and nothing of the `Streamable`.
    FontDefinitionEx(FontDefinitionEx const& other);
    FontDefinitionEx& operator=(FontDefinitionEx const& other);

    /// By packed foreground, then packed background, then as a `FontDefinition`. Colours that differ but pack alike
    /// end the comparison: neither font is less.
    bool operator<(FontDefinitionEx const& other) const;

    /// Revision 3.0:
    ///
    ///     background: RGBA bytes | foreground: RGBA bytes | bold: u8 | italic: u8 | typeface: UTF-8 | size: i32
    void pack(PStream& stream) const;

    /// Also reads revision 2, which has no size, and ignores any other. Black on black becomes white on black.
    void unpack(PStream& stream);

private:
    FontDefinitionEx(BuilderType type, FontDefinitionEx const& source);

    void useCurrentRevision();
};

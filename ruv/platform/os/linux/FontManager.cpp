/*
 * Finds the installed font nearest to a typeface, size and style by way of fontconfig.
 * `createFont` loads the catalogue when there is none, has `describe` build the request and
 * `nearestIn` pick a match, and copies the result into a `Font`. One lock covers loading, matching
 * and releasing.
 */
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/NativePath.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFontManager.h"

#include <memory>

#include <fontconfig/fontconfig.h>

namespace Qv::Platform {
namespace {

struct Deleter {
    void operator()(FcConfig* config) const noexcept { FcConfigDestroy(config); }
    void operator()(FcPattern* pattern) const noexcept { FcPatternDestroy(pattern); }
};
using Catalogue = std::unique_ptr<FcConfig, Deleter>;
using Pattern = std::unique_ptr<FcPattern, Deleter>;

// The text belongs to the pattern, so it must be copied before the pattern goes. A missing
// property gives an empty text, never null.
char const* textProperty(FcPattern const& pattern, char const* property)
{
    FcChar8* text = nullptr;
    return FcPatternGetString(&pattern, property, 0, &text) == FcResultMatch ? reinterpret_cast<char const*>(text) : "";
}

/// Built property by property: in fontconfig's own notation, a '-' or ':' in the typeface would mean something.
Pattern describe(WispenString<wchar_t> const& typeface, int size, std::uint8_t style)
{
    Pattern wanted(FcPatternCreate());
    // Stops at the first property that can't be added; an incomplete request is dropped rather
    // than matched on what it happens to hold.
    bool const complete =
        wanted &&
        FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<FcChar8 const*>(toUTF8(typeface).c_str())) &&
        FcPatternAddDouble(wanted.get(), FC_SIZE, size) &&
        FcPatternAddInteger(wanted.get(), FC_WEIGHT, style & iFont::bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR) &&
        FcPatternAddInteger(wanted.get(), FC_SLANT, style & iFont::italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    return complete ? std::move(wanted) : nullptr;
}

// Changes `wanted`: fontconfig needs the configuration's substitutions and then the defaults
// filled in before it matches. Null when the catalogue failed to load or `describe` failed.
Pattern nearestIn(Catalogue const& catalogue, Pattern const& wanted)
{
    if (!catalogue || !wanted || !FcConfigSubstitute(catalogue.get(), wanted.get(), FcMatchPattern))
        return nullptr;
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    return Pattern(FcFontMatch(catalogue.get(), wanted.get(), &result));
}

// Holds copies only, so it outlives the match and the catalogue. The typeface is that of the font
// found, which may differ from the one requested; size and style are as requested.
class Font final : public iFont {
public:
    Font(FcPattern const& match, int size, std::uint8_t style)
        : typeface_(fromUTF8(textProperty(match, FC_FAMILY))), path_(fromNativePath(textProperty(match, FC_FILE))),
          size_(size), style_(style)
    {
        // Without an index in the match, the member keeps its initial 0.
        FcPatternGetInteger(&match, FC_INDEX, 0, &faceIndex_);
    }

    WispenString<wchar_t> typeface() const override { return typeface_; }
    int size() const override { return size_; }
    std::uint8_t style() const override { return style_; }
    WispenString<wchar_t> path() const override { return path_; }
    int faceIndex() const override { return faceIndex_; }

private:
    WispenString<wchar_t> typeface_;
    WispenString<wchar_t> path_;
    int size_;
    std::uint8_t style_;
    int faceIndex_ = 0;
};

class FontManager final : public iFontManager {
public:
    Ptr<iFont> createFont(WispenString<wchar_t> const& typeface, int size, std::uint8_t style) override
    {
        ScopedLock const held(lock_);
        // A failed load leaves this null, so the next call tries again.
        if (!catalogue_)
            catalogue_.reset(FcInitLoadConfigAndFonts());
        Pattern const match = nearestIn(catalogue_, describe(typeface, size, style));
        return match ? makePtr<Font>(*match, size, style) : nullptr;
    }

    /// The next `createFont` loads it again.
    void releaseCatalogue()
    {
        // Waits for a `createFont` under way, which still uses the catalogue.
        ScopedLock const held(lock_);
        catalogue_.reset();
    }

private:
    CriticalSection lock_;
    Catalogue catalogue_;  // Our own, so that the host's use of fontconfig and ours don't meet.
};

}  // namespace

iFontManager& nativeFontManager()
{
    static NoDestructor<FontManager> fonts;

    // fontconfig links its blocks by offsets, so a leak checker takes a catalogue that is still held for lost.
    static struct ReleaseAtExit {
        ~ReleaseAtExit() { fonts->releaseCatalogue(); }
    } const release;

    return *fonts;
}

}  // namespace Qv::Platform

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

struct PatternDeleter {
    void operator()(FcPattern* pattern) const noexcept { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

char const* textProperty(FcPattern const& pattern, char const* property)
{
    FcChar8* text = nullptr;
    return FcPatternGetString(&pattern, property, 0, &text) == FcResultMatch ? reinterpret_cast<char const*>(text) : "";
}

/// Built property by property: in fontconfig's own notation, a '-' or ':' in the typeface would mean something.
Pattern describe(WispenString<wchar_t> const& typeface, int size, std::uint8_t style)
{
    Pattern wanted(FcPatternCreate());
    bool const complete =
        wanted &&
        FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<FcChar8 const*>(toUTF8(typeface).c_str())) &&
        FcPatternAddDouble(wanted.get(), FC_SIZE, size) &&
        FcPatternAddInteger(wanted.get(), FC_WEIGHT, style & iFont::bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR) &&
        FcPatternAddInteger(wanted.get(), FC_SLANT, style & iFont::italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    return complete ? std::move(wanted) : nullptr;
}

Pattern nearestInstalled(Pattern const& wanted)
{
    if (!wanted || !FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern))
        return nullptr;
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    return Pattern(FcFontMatch(nullptr, wanted.get(), &result));
}

class Font final : public iFont {
public:
    Font(FcPattern const& match, int size, std::uint8_t style)
        : typeface_(fromUTF8(textProperty(match, FC_FAMILY))), path_(fromNativePath(textProperty(match, FC_FILE))),
          size_(size), style_(style)
    {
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
        Pattern const match = nearestInstalled(describe(typeface, size, style));
        return match ? makePtr<Font>(*match, size, style) : nullptr;
    }

private:
    CriticalSection lock_;  // Or each thread that came before the first had finished would scan the fonts too.
};

}  // namespace

iFontManager& nativeFontManager()
{
    static NoDestructor<FontManager> fonts;
    return *fonts;
}

}  // namespace Qv::Platform

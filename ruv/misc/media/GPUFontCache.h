#pragma once

#include "ruv/misc/media/Cache.h"
#include "ruv/misc/media/FontDefinition.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iFontManager.h"

/// Hands out the fonts for font definitions, and keeps ten of them for reuse. Any threads may share it.
///
///     auto const loan = fonts.getFont(definition);
///     draw(text, loan->value());
class RUV_EXPORT GPUFontCache {
public:
    using FontCache = Cache<FontDefinition, Qv::Ptr<iFont>, SizeLimit<10>>;

    /// Never null, but the font in it is null when the system has none. Definitions that differ only in colour share
    /// a font.
    [[nodiscard]] Qv::Ptr<FontCache::Result> getFont(FontDefinition const& definition) const;

    /// Results that are still held keep their fonts.
    void clear();

private:
    mutable FontCache cache_;
};

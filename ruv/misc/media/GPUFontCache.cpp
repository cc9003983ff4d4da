/*
 * Looks a definition up in the cache and, on a miss, has the system's font manager create the font
 * and stores it.
 */
#include "ruv/misc/media/GPUFontCache.h"

#include "ruv/platform/os/OS.h"

Qv::Ptr<GPUFontCache::FontCache::Result> GPUFontCache::getFont(FontDefinition const& definition) const
{
    if (auto cached = cache_.find(definition))
        return cached;
    // Style bits other than bold and italic don't reach the font manager.
    std::uint8_t const style = definition.style & (iFont::bold | iFont::italic);
    return cache_.insert(definition, OS().fonts().createFont(definition.typeface, definition.wholeSize(), style));
}

void GPUFontCache::clear()
{
    cache_.clear();
}

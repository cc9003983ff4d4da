#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>

/// An installed font, chosen for a size and a style. Never changes, so any threads may share it.
class RUV_EXPORT iFont : public virtual iObject {
public:
    /// Bits of a style.
    enum eStyle : std::uint8_t { regular = 0, bold = 1, italic = 2 };

    /// The family that was found, which needn't be the one that was asked for.
    virtual WispenString<wchar_t> typeface() const = 0;

    /// The size in points and the style, as they were asked for.
    virtual int size() const = 0;
    virtual std::uint8_t style() const = 0;

    /// What a renderer loads: the font's file, and which of the faces in it.
    virtual WispenString<wchar_t> path() const = 0;
    virtual int faceIndex() const = 0;
};

/// Finds fonts. Any thread may call.
class RUV_EXPORT iFontManager {
public:
    /// The installed font that comes nearest. `style` holds `iFont::eStyle` bits. Null when no font is installed.
    virtual Qv::Ptr<iFont> createFont(WispenString<wchar_t> const& typeface, int size, std::uint8_t style) = 0;

protected:
    ~iFontManager() = default;
};

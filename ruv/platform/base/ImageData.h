#pragma once

#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>

namespace Qv::Image {

/// The four-character code of a pixel format, with its first character in the lowest byte. The application has more.
enum class Format : std::uint32_t { bgra = 0x4152'4742 };

/// How the pixels are arranged. The application defines the other values.
enum class eLayout : std::uint32_t { standard = 0 };

namespace Core {

/// Describes a picture. Nothing checks that the properties agree with each other.
class RUV_EXPORT Data : public virtual iVirtual {
public:
    static constexpr std::uint32_t kUnspecifiedHeight = 0xFFFF'FFFF;

    virtual std::uint32_t getWidth() const { return width_; }
    virtual std::uint32_t getHeight() const { return height_; }
    virtual void setWidth(std::uint32_t width) { width_ = width; }
    virtual void setHeight(std::uint32_t height) { height_ = height; }

    virtual Format getDataFormat() const { return dataFormat_; }
    virtual void setDataFormat(Format format) { dataFormat_ = format; }

    virtual std::uint16_t getBitsPerComponent() const { return bitsPerComponent_; }
    virtual void setBitsPerComponent(std::uint16_t bits) { bitsPerComponent_ = bits; }

    virtual std::uint16_t getBitsPerPixel() const { return bitsPerPixel_; }
    virtual void setBitsPerPixel(std::uint16_t bits) { bitsPerPixel_ = bits; }

    virtual eLayout getLayout() const { return layout_; }
    virtual void setLayout(eLayout layout) { layout_ = layout; }

    /// Whether the other properties have been given their values.
    virtual bool getCoreDataSet() const { return coreDataSet_; }
    virtual void setCoreDataSet(bool set) { coreDataSet_ = set; }

private:
    std::uint32_t width_ = 0;
    std::uint32_t height_ = kUnspecifiedHeight;
    Format dataFormat_ = Format::bgra;
    std::uint16_t bitsPerComponent_ = 8;
    std::uint16_t bitsPerPixel_ = 32;
    eLayout layout_ = eLayout::standard;
    bool coreDataSet_ = true;
};

}  // namespace Core
}  // namespace Qv::Image

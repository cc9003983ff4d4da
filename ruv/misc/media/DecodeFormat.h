#pragma once

#include "ruv/platform/base/Export.h"
#include "ruv/platform/base/ImageData.h"

#include <cstdint>

/// Which rendition of a clip to decode. The application defines the other values.
enum class eProxyLevel : std::uint32_t { standard = 1 };

/// Tells a decoder what kind of picture to produce. Unless told otherwise: 8-bit BGRA, of no particular size.
class RUV_EXPORT DecodeFormat : public Qv::Image::Core::Data {
public:
    DecodeFormat() = default;
    explicit DecodeFormat(eProxyLevel level) : proxyLevel_(level) {}
    explicit DecodeFormat(Qv::Image::Core::Data const& description) : Data(description) {}

    /// Leaves `transientValue` 0, which assignment copies.
    DecodeFormat(DecodeFormat const& other);
    DecodeFormat& operator=(DecodeFormat const&) = default;

    /// Takes the description of the picture, and keeps the rest. A derived class's setters are called, but in the end
    /// the stored properties are copied as they stand.
    void setCoreData(Qv::Image::Core::Data const& description);

    eProxyLevel getProxyLevel() const { return proxyLevel_; }
    void setProxyLevel(eProxyLevel level) { proxyLevel_ = level; }

    /// The process's default itself, which is never destroyed. It has no lock: don't change it while another thread
    /// reads it.
    static DecodeFormat& getDefault();
    static void setDefault(DecodeFormat const& format);

    /// The application's to use. The library gives these two no meaning.
    std::uint32_t applicationValue = 0;
    std::uint32_t transientValue = 0;

private:
    eProxyLevel proxyLevel_ = eProxyLevel::standard;
};

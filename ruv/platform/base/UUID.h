#pragma once

#include "ruv/platform/base/Export.h"

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>

namespace Qv {

/// A 128-bit identifier, written as 8-4-4-4-12 hexadecimal digits. UUIDs sort as their texts do.
class RUV_EXPORT UUID {
public:
    /// The bits in the order of the text, the most significant first.
    using Words = std::array<std::uint32_t, 4>;

    /// Without the terminator.
    static constexpr std::size_t kTextLength = 36;

    /// All zero, which isn't valid.
    constexpr UUID() = default;

    constexpr explicit UUID(Words const& words) : words_(words) {}

    /// Takes either letter case. Anything but exactly one UUID's text, null included, gives all zero.
    explicit UUID(char const* text) noexcept;
    explicit UUID(wchar_t const* text) noexcept;

    /// A new random (version 4) UUID. Any thread may call.
    [[nodiscard]] static UUID generate();

    constexpr bool valid() const noexcept { return words_ != Words{}; }
    constexpr Words const& words() const noexcept { return words_; }

    /// Writes `kTextLength` lower-case characters and a terminator.
    void asString(char* buffer) const noexcept;
    void asWString(wchar_t* buffer) const noexcept;

    constexpr auto operator<=>(UUID const&) const = default;

private:
    Words words_{};
};

}  // namespace Qv

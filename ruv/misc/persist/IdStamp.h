#pragma once

#include "ruv/misc/core/WispenString.h"

#include <compare>
#include <cstdint>

class GrowString;
class PStream;

namespace IdStampMagic {

/// A mark of up to six bits on a stamp. The application assigns the other values.
enum MagicType : std::uint32_t { ordinary = 0 };

}  // namespace IdStampMagic

/// Tells objects apart, within a run and across files: the machine's number, a second, and a count within that second.
///
///     IdStamp const fresh;                    // A NEW stamp...
///     IdStamp const none = IdStamp::null();   // ...and this is the null one.
///
/// A plain value. Its text is 8 + 8 + (1 to 8) upper-case hexadecimal digits, one group for each word.
class IdStamp {
public:
    /// The Unix time of 1995-06-21 11:18:24 UTC, from which `timeBits` counts.
    static constexpr std::int64_t kEpoch = 803'733'504;

    // The count and the magic type overlap in bits 26 to 29 of the tick word. Stored stamps rely on it.
    static constexpr std::uint32_t kTickCountMask = 0x3FFF'FFFF;
    static constexpr unsigned kMagicTypeShift = 26;

    /// A stamp that this process has never made before, even if the clock has been set back. Any thread may call.
    ///
    /// The first one in a process looks up the machine number (`Cookie::getLocalMachineNumber`): it loads the global
    /// settings for "machine.num", then asks the registry and the "machine.num" files, and when none holds a number it
    /// makes the application's folder in the local state and writes a random one there. So the first listener
    /// registration does all that, and nothing that the settings or the file service need may make a stamp.
    IdStamp();

    constexpr IdStamp(unsigned machineNum, unsigned timeBits, unsigned tickWord) noexcept
        : machineNum_(machineNum), timeBits_(timeBits), tickWord_(tickWord)
    {
    }

    /// The null stamp for a text that `initFromString` ignores.
    explicit IdStamp(char const* text);
    explicit IdStamp(WispenString<char> const& text);
    explicit IdStamp(GrowString const& text);

    [[nodiscard]] static constexpr IdStamp null() noexcept { return {0, 0, 0}; }

    /// Does nothing for a null or empty text, or a `length` of 16 or less. Each word is read as by `strtol`, so it ends
    /// at the first character that is no digit.
    void initFromString(char const* text, unsigned length);

    constexpr unsigned machineNum() const noexcept { return machineNum_; }
    constexpr unsigned timeBits() const noexcept { return timeBits_; }
    constexpr unsigned tickCount() const noexcept { return tickWord_ & kTickCountMask; }

    constexpr bool valid() const noexcept { return timeBits_ != 0; }
    constexpr void nullify() noexcept { *this = null(); }
    constexpr void invalidate() noexcept { nullify(); }

    /// Adds to the four low bits of an earlier type, which it can't tell from the count.
    constexpr void setMagicType(IdStampMagic::MagicType type) noexcept
    {
        tickWord_ = tickCount() | type << kMagicTypeShift;
    }
    constexpr IdStampMagic::MagicType getMagicType() const noexcept
    {
        return static_cast<IdStampMagic::MagicType>(tickWord_ >> kMagicTypeShift);
    }
    constexpr bool isMagic() const noexcept { return getMagicType() != IdStampMagic::ordinary; }

    /// The difference of the first words that differ, or 0. It wraps, so it is no order: sort with `<`.
    [[nodiscard]] int compare(IdStamp const& other) const noexcept;

    /// Word by word, unsigned.
    constexpr auto operator<=>(IdStamp const&) const = default;

    /// Empty for a stamp that isn't valid.
    [[nodiscard]] WispenString<char> asString() const;
    [[nodiscard]] WispenString<wchar_t> asWString() const;

    /// The text, terminated.
    void pack(PStream& stream) const;

    /// `revision` is that of the stored data. A stream that is cut short fails, and gives the null stamp.
    void unpack(PStream& stream, unsigned char revision);

private:
    std::uint32_t machineNum_ = 0;
    std::uint32_t timeBits_ = 0;
    std::uint32_t tickWord_ = 0;
};

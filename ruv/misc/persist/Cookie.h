#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/UUID.h"

#include <atomic>
#include <compare>
#include <cstdint>

/// The letter that a cookie's text begins with. The application assigns the others: `CookieType{'E'}`.
enum class CookieType : char {
    container = 'G',
    invalid = 'I',
    audio = 'S',
    video = 'V',
};

enum class Wipe_Direction : int { forward = 0, reverse = 1 };

/// The identifier of a media asset, or of a built-in effect. A plain value, in one of two forms:
///
///     VZ0Z0001                                    legacy: type, machine, sub-type, machine, number in base 36
///     V00-0f8fad5b-d9cb-469f-a165-70867728950e    UUID: type, sub-type, UUID
///
/// New ones come from the `CookieJar`. Whatever can't be parsed or validated gives the invalid cookie, "INVALID".
class Cookie {
public:
    /// Any other value counts as `uuid`.
    enum class eVersion : std::uint8_t { legacy = 0, uuid = 1 };

    /// "ZZZZ".
    static constexpr int kMaxNumber = 1'679'615;

    /// Stands for 1 in a legacy audio cookie, and for 0 in any other legacy cookie.
    static constexpr int kDefaultSubType = 255;
    static constexpr int kMaxAudioSubType = 35;

    static constexpr int kMaxMachineNumber = 2703;

    /// The machine number of the built-in effects, which no real machine has.
    static constexpr int kEffectsMachine = 647;

    /// No machine's number. The validating constructor takes it for this machine's.
    static constexpr int kUnknownMachine = 65535;

    /// The invalid cookie.
    constexpr Cookie() = default;

    /// The UUID form. Validates nothing, and keeps the low 8 bits of `subType`.
    Cookie(CookieType type, Qv::UUID const& uuid, int subType);

    /// The legacy form, validated: the type by `typeFromChar`, and the rest by the limits above.
    Cookie(CookieType type, int number, int subType, int machineNumber);

    /// See `initFromString`.
    Cookie(char const* text, bool takeSubType);

    /// The same, but the UUID form keeps as its type any ASCII character other than 'I', and must show a sub-type.
    Cookie(WispenString<wchar_t> const& text, bool takeSubType);

    /// The black of that type.
    [[nodiscard]] static Cookie makeBlack(CookieType type, bool invisible);

    /// Parses either form, in either letter case. Without `takeSubType`, the legacy form gets the default sub-type and
    /// the UUID form 0.
    void initFromString(char const* text, bool takeSubType);

    /// Sets the legacy form without validation. `machineNumber` is at most `kMaxMachineNumber`, or `asString` is fatal.
    constexpr void construct(CookieType type, unsigned number, unsigned short subType, unsigned machineNumber) noexcept
    {
        uuid_ = Qv::UUID({number, machineNumber, 0, 0});
        version_ = eVersion::legacy;
        setType(type, subType);
    }

    /// Changes to the UUID form. Type and sub-type stay.
    void setUUID(Qv::UUID const& uuid) noexcept;

    void invalidate() noexcept { *this = Cookie(); }

    bool valid() const noexcept { return type_ != CookieType::invalid; }
    CookieType type() const noexcept { return type_; }
    unsigned char subType() const noexcept { return subType_; }
    eVersion version() const noexcept { return version_; }
    Qv::UUID const& uuid() const noexcept { return uuid_; }

    // The legacy form keeps these two in the first words of `uuid()`.
    unsigned number() const noexcept { return uuid_.words()[0]; }
    unsigned machineNumber() const noexcept { return uuid_.words()[1]; }

    // Text

    /// Without `showSubType`, the sub-type is written as 0 for all but audio. Only sub-types up to 35 (legacy) and 99
    /// (UUID) have a proper text.
    [[nodiscard]] WispenString<char> asString(bool showSubType) const;

    /// Always shows the sub-type.
    [[nodiscard]] WispenString<wchar_t> asWString() const;

    /// Whether a text looks like a cookie's. It isn't the parser's test: a legacy text must begin with one of
    /// "EFGOPRSV" and have its machine in upper case, while a UUID text may begin with any letter.
    [[nodiscard]] static bool isValid(char const* text);

    // Order

    /// By descending type, then ascending sub-type, then descending `uuid()`. The version takes no part.
    [[nodiscard]] int compare(Cookie const& other) const noexcept;
    bool operator==(Cookie const& other) const noexcept { return compare(other) == 0; }
    std::weak_ordering operator<=>(Cookie const& other) const noexcept { return compare(other) <=> 0; }

    // The built-in effects. None of these looks at the type or the version.

    /// True for a film dissolve too.
    bool isDissolve() const noexcept;
    bool isFilmDissolve() const noexcept;
    bool isWipe() const noexcept;
    bool isInput() const noexcept;
    bool isEffectGraph() const noexcept;

    /// These two go by the number alone. A wipe's type is 1 to 20; any other number gives `reverse` and 0.
    Wipe_Direction wipeDirection() const noexcept;
    int wipeType() const noexcept;

    // The characters of the legacy form

    /// Upper-cases the letter. All but A to I, M, O, P and R to V give `invalid`.
    [[nodiscard]] static CookieType typeFromChar(char letter) noexcept;

    /// Base 36, in either case. What is no digit counts as 0.
    [[nodiscard]] static int charToDigit(char character) noexcept;
    [[nodiscard]] static char digitToChar(int digit) noexcept;

    /// Machine numbers and their codes both run from 0 to `kMaxMachineNumber`. Beyond that, the first gives all bits
    /// set and the second `kUnknownMachine`.
    [[nodiscard]] static unsigned encodeMachineNumber(int machineNumber) noexcept;
    [[nodiscard]] static int decodeMachineNumber(unsigned code) noexcept;

    /// A machine code as two characters, the first in the low byte, and back. Both throw
    /// `Qv::Exception::RuntimeError` for what is no code.
    [[nodiscard]] static std::uint16_t get2DigitBase52Map36Code(unsigned code);
    [[nodiscard]] static unsigned base52Map36ToInt(char first, char second);

    // This machine

    /// Always valid: 1 when the lookup of MachineNumber.h, which runs once, finds none. Any thread may call. That first
    /// lookup loads the global settings and may write a "machine.num" file, as `IdStamp()` says.
    [[nodiscard]] static int getLocalMachineNumber();

    /// The cache of `getLocalMachineNumber`. A valid number stored here beforehand spares the lookup.
    static std::atomic<int> localMachineNumber_;

private:
    friend Cookie convertCookie(Cookie const& source, CookieType type, unsigned char subType);

    constexpr void setType(CookieType type, unsigned short subType) noexcept
    {
        if (subType == kDefaultSubType)
            subType = type == CookieType::audio ? 1 : 0;
        subType_ = static_cast<std::uint8_t>(subType);
        type_ = type;
    }

    Qv::UUID uuid_;
    eVersion version_ = eVersion::legacy;
    std::uint8_t subType_ = 0;
    CookieType type_ = CookieType::invalid;
};

/// The same asset under another type, which isn't validated. `Cookie::kDefaultSubType` works here in both forms.
[[nodiscard]] Cookie convertCookie(Cookie const& source, CookieType type, unsigned char subType);

/// Wipes are numbered 1 to 20, and again 1297 to 1316.
[[nodiscard]] Cookie getWipeCookie(CookieType type, Wipe_Direction direction, int wipeNumber);

// The digits of the legacy form. The third is the first followed by the second.
extern constinit char const* const kBase36Codes;
extern constinit char const* const kBase52Extras;
extern constinit char const* const kBase52Codes;

// Ready before any static constructor runs.
extern constinit Cookie const video_black;
extern constinit Cookie const audio_black;
extern constinit Cookie const kInvisibleVideoBlack;
extern constinit Cookie const kInvisibleAudioBlack;
extern constinit Cookie const video_dissolve;
extern constinit Cookie const film_dissolve;
extern constinit Cookie const audio_dissolve;
extern constinit Cookie const video_mix50;
extern constinit Cookie const audio_mix50;
extern constinit Cookie const invalid_cookie;

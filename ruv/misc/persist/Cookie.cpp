#include "ruv/misc/persist/Cookie.h"

#include "ruv/misc/core/Exception.h"
#include "ruv/misc/core/Splat.h"
#include "ruv/platform/base/TextCase.h"
#include "ruv/platform/base/TextEncoding.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

constexpr char kDigits36[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr char kSigns[] = "()[]{}+-&$@!=;_~";
constexpr char kDigits52[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ()[]{}+-&$@!=;_~";
constexpr unsigned kBase36 = 36;
constexpr unsigned kSignCount = 16;
constexpr unsigned kBase52 = kBase36 + kSignCount;

// Machine codes come in three runs: two digits, then a digit and a sign, then a sign and either.
constexpr unsigned kFirstDigitSignCode = kBase36 * kBase36;
constexpr unsigned kFirstSignCode = kFirstDigitSignCode + kBase36 * kSignCount;
constexpr unsigned kMaxCode = Cookie::kMaxMachineNumber;
constexpr unsigned kNoCode = ~0u;

// The machines of the first run take the odd codes, and from this one on the even codes.
constexpr unsigned kFirstEvenMachine = kFirstDigitSignCode / 2;

// The shapes of the texts, in the letters of `fitsPlace`.
constexpr std::string_view kLegacyShape = "TMnMnnnn";
constexpr std::string_view kUUIDShape = "Ldd-xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";

constexpr std::size_t kTypeAt = 0;
constexpr std::size_t kFirstCodeAt = 1;
constexpr std::size_t kLegacySubTypeAt = 2;
constexpr std::size_t kSecondCodeAt = 3;
constexpr std::size_t kNumberAt = 4;
constexpr std::size_t kDecimalSubTypeAt = 1;
constexpr std::size_t kUUIDAt = 4;

constexpr char kInvalidText[] = "INVALID";

// The numbers of the built-in effects.
constexpr unsigned kBlack = 1;
constexpr unsigned kDissolve = 2;
constexpr unsigned kMix50 = 3;
constexpr unsigned kFilmDissolve = 4;
constexpr unsigned kSecondFamily = 1296;   // "0100": dissolves and wipes occur again this much higher.
constexpr unsigned kForwardWipes = 46656;  // "1000"
constexpr unsigned kReverseWipes = 93312;  // "2000"
constexpr unsigned kWipeTypeCount = 20;
constexpr unsigned kEffectGraph = 46677;  // "100L"
constexpr unsigned kFirstInput = 46678;
constexpr unsigned kLastInput = 46685;

constexpr unsigned short kInvisibleSubType = 1;

bool isOneOf(char character, std::string_view set)
{
    return set.find(character) != std::string_view::npos;
}

bool fitsPlace(char character, char place)
{
    std::string_view const digits = kDigits36;
    switch (place) {
    case 'T':
        return isOneOf(character, "EFGOPRSV");
    case 'M':
        return isOneOf(character, kDigits52);
    case 'L':
        return isOneOf(Qv::toUpper(character), digits.substr(10));
    case 'd':
        return isOneOf(character, digits.substr(0, 10));
    case 'x':
        return isOneOf(Qv::toUpper(character), digits.substr(0, 16));
    case 'n':
        return isOneOf(Qv::toUpper(character), digits);
    default:
        return character == place;
    }
}

std::optional<unsigned> machineCode(char first, char second)
{
    std::string_view const digits = kDigits52;
    std::size_t const high = digits.find(Qv::toUpper(first));
    std::size_t const low = digits.find(Qv::toUpper(second));
    if (high == digits.npos || low == digits.npos)
        return std::nullopt;
    if (high >= kBase36)
        return kFirstSignCode + (high - kBase36) * kBase52 + low;
    if (low >= kBase36)
        return kFirstDigitSignCode + high * kSignCount + (low - kBase36);
    return high * kBase36 + low;
}

std::uint16_t characterPair(unsigned index, char const* firsts, std::string_view seconds)
{
    return static_cast<std::uint16_t>(firsts[index / seconds.size()] | seconds[index % seconds.size()] << 8);
}

Cookie parseLegacyForm(CookieType type, std::string_view text, bool takeSubType)
{
    auto const code = machineCode(text[kFirstCodeAt], text[kSecondCodeAt]);
    if (!code)
        return {};
    int number = 0;
    for (char const digit : text.substr(kNumberAt))
        number = number * kBase36 + Cookie::charToDigit(digit);
    int const subType = takeSubType ? Cookie::charToDigit(text[kLegacySubTypeAt]) : Cookie::kDefaultSubType;
    return {type, number, subType, Cookie::decodeMachineNumber(*code)};
}

Cookie uuidCookieIfValid(CookieType type, Qv::UUID const& uuid, long subType)
{
    return uuid.valid() ? Cookie(type, uuid, static_cast<int>(subType)) : Cookie();
}

Cookie parse(char const* text, bool takeSubType)
{
    CookieType const type = text ? Cookie::typeFromChar(text[kTypeAt]) : CookieType::invalid;
    if (type == CookieType::invalid)
        return {};
    std::size_t const length = std::strlen(text);
    if (length == kLegacyShape.size())
        return parseLegacyForm(type, text, takeSubType);
    if (length != kUUIDShape.size())
        return {};
    long const subType = takeSubType ? std::strtol(text + kDecimalSubTypeAt, nullptr, 10) : 0;
    return uuidCookieIfValid(type, Qv::UUID(text + kUUIDAt), subType);
}

Cookie parseWideUUIDForm(wchar_t const* text, bool takeSubType)
{
    auto const type = static_cast<CookieType>(text[kTypeAt]);
    bool const isAscii = text[kTypeAt] > 0 && text[kTypeAt] <= 0x7F;
    wchar_t* subTypeEnd = nullptr;
    long const subType = std::wcstol(text + kDecimalSubTypeAt, &subTypeEnd, 10);
    if (!isAscii || type == CookieType::invalid || subTypeEnd == text + kDecimalSubTypeAt)
        return {};
    return uuidCookieIfValid(type, Qv::UUID(text + kUUIDAt), takeSubType ? subType : 0);
}

WispenString<char> legacyText(Cookie const& cookie, int subType)
{
    unsigned const code = Cookie::encodeMachineNumber(static_cast<int>(cookie.machineNumber()));
    if (code == kNoCode) {
        ruv_splat("Failed to encode machine number in cookie_string::construct");
        return kInvalidText;
    }
    std::uint16_t const codeCharacters = Cookie::get2DigitBase52Map36Code(code);

    std::array<char, kLegacyShape.size()> text;
    text[kTypeAt] = static_cast<char>(cookie.type());
    text[kFirstCodeAt] = static_cast<char>(codeCharacters);
    text[kLegacySubTypeAt] = Cookie::digitToChar(subType);
    text[kSecondCodeAt] = static_cast<char>(codeCharacters >> 8);
    unsigned number = cookie.number();
    for (std::size_t i = text.size() - 1; i >= kNumberAt; --i, number /= kBase36)
        text[i] = kDigits36[number % kBase36];
    return {text.data(), text.size()};
}

WispenString<char> uuidText(Cookie const& cookie, int subType)
{
    std::array<char, kUUIDShape.size() + 1> text;
    std::snprintf(text.data(), text.size(), "%c%02d-", static_cast<char>(cookie.type()), subType);
    cookie.uuid().asString(&text[kUUIDAt]);
    return {text.data(), kUUIDShape.size()};
}

constexpr Cookie effectCookie(CookieType type, unsigned number, unsigned short subType = 0)
{
    Cookie cookie;
    cookie.construct(type, number, subType, Cookie::kEffectsMachine);
    return cookie;
}

bool isEffect(Cookie const& cookie)
{
    return cookie.machineNumber() == Cookie::kEffectsMachine;
}

bool isInEitherFamily(Cookie const& cookie, unsigned number)
{
    return isEffect(cookie) && (cookie.number() == number || cookie.number() == number + kSecondFamily);
}

/// 0 when `number` is none of the wipes that follow `base`.
int wipeTypeAfter(unsigned base, unsigned number)
{
    for (unsigned const family : {base, base + kSecondFamily}) {
        if (number > family && number <= family + kWipeTypeCount)
            return static_cast<int>(number - family);
    }
    return 0;
}

}  // namespace

constinit char const* const kBase36Codes = kDigits36;
constinit char const* const kBase52Extras = kSigns;
constinit char const* const kBase52Codes = kDigits52;

constinit Cookie const video_black = effectCookie(CookieType::video, kBlack);
constinit Cookie const audio_black = effectCookie(CookieType::audio, kBlack);
constinit Cookie const kInvisibleVideoBlack = effectCookie(CookieType::video, kBlack, kInvisibleSubType);
constinit Cookie const kInvisibleAudioBlack = effectCookie(CookieType::audio, kBlack, kInvisibleSubType);
constinit Cookie const video_dissolve = effectCookie(CookieType::video, kDissolve);
constinit Cookie const film_dissolve = effectCookie(CookieType::video, kFilmDissolve);
constinit Cookie const audio_dissolve = effectCookie(CookieType::audio, kDissolve);
constinit Cookie const video_mix50 = effectCookie(CookieType::video, kMix50);
constinit Cookie const audio_mix50 = effectCookie(CookieType::audio, kMix50);
constinit Cookie const invalid_cookie;

Cookie::Cookie(CookieType type, Qv::UUID const& uuid, int subType)
    : uuid_(uuid), version_(eVersion::uuid), subType_(static_cast<std::uint8_t>(subType)), type_(type)
{
}

Cookie::Cookie(CookieType type, int number, int subType, int machineNumber)
{
    auto const isUpTo = [](int value, int limit) { return value >= 0 && value <= limit; };

    type = typeFromChar(static_cast<char>(type));
    if (type == CookieType::invalid || !isUpTo(number, kMaxNumber))
        return;
    if (type == CookieType::audio && subType != kDefaultSubType && !isUpTo(subType, kMaxAudioSubType))
        return;
    if (machineNumber == kUnknownMachine)
        machineNumber = getLocalMachineNumber();
    if (isUpTo(machineNumber, kMaxMachineNumber))
        construct(type, number, static_cast<unsigned short>(subType), machineNumber);
}

Cookie::Cookie(char const* text, bool takeSubType) : Cookie(parse(text, takeSubType)) {}

Cookie::Cookie(WispenString<wchar_t> const& text, bool takeSubType)
{
    if (text.size() == kLegacyShape.size())
        initFromString(toUTF8(text).c_str(), takeSubType);
    else if (text.size() == kUUIDShape.size())
        *this = parseWideUUIDForm(text.c_str(), takeSubType);
}

Cookie Cookie::makeBlack(CookieType type, bool invisible)
{
    return {type, kBlack, invisible ? kInvisibleSubType : 0, kEffectsMachine};
}

void Cookie::initFromString(char const* text, bool takeSubType)
{
    *this = parse(text, takeSubType);
}

void Cookie::setUUID(Qv::UUID const& uuid) noexcept
{
    uuid_ = uuid;
    version_ = eVersion::uuid;
}

WispenString<char> Cookie::asString(bool showSubType) const
{
    if (!valid())
        return kInvalidText;
    int const shown = showSubType || type_ == CookieType::audio ? subType_ : 0;
    return version_ == eVersion::legacy ? legacyText(*this, shown) : uuidText(*this, shown);
}

WispenString<wchar_t> Cookie::asWString() const
{
    return fromUTF8(asString(/*showSubType=*/true));
}

bool Cookie::isValid(char const* text)
{
    auto const hasShape = [text](std::string_view shape) {
        return std::ranges::equal(std::string_view(text), shape, fitsPlace);
    };
    return text && (hasShape(kLegacyShape) || hasShape(kUUIDShape));
}

int Cookie::compare(Cookie const& other) const noexcept
{
    if (type_ != other.type_)
        return static_cast<unsigned char>(other.type_) - static_cast<unsigned char>(type_);
    if (subType_ != other.subType_)
        return subType_ - other.subType_;
    if (uuid_ == other.uuid_)
        return 0;
    return other.uuid_ < uuid_ ? -1 : 1;
}

bool Cookie::isDissolve() const noexcept
{
    return isInEitherFamily(*this, kDissolve) || isFilmDissolve();
}

bool Cookie::isFilmDissolve() const noexcept
{
    return isInEitherFamily(*this, kFilmDissolve);
}

bool Cookie::isWipe() const noexcept
{
    return isEffect(*this) && wipeType() != 0;
}

bool Cookie::isInput() const noexcept
{
    return isEffect(*this) && number() >= kFirstInput && number() <= kLastInput;
}

bool Cookie::isEffectGraph() const noexcept
{
    return isEffect(*this) && number() == kEffectGraph;
}

Wipe_Direction Cookie::wipeDirection() const noexcept
{
    return wipeTypeAfter(kForwardWipes, number()) != 0 ? Wipe_Direction::forward : Wipe_Direction::reverse;
}

int Cookie::wipeType() const noexcept
{
    return wipeTypeAfter(number() < kReverseWipes ? kForwardWipes : kReverseWipes, number());
}

CookieType Cookie::typeFromChar(char letter) noexcept
{
    letter = Qv::toUpper(letter);
    return isOneOf(letter, "ABCDEFGHMOPRSTUV") ? CookieType{letter} : CookieType::invalid;
}

int Cookie::charToDigit(char character) noexcept
{
    character = Qv::toUpper(character);
    if (character >= '0' && character <= '9')
        return character - '0';
    return character >= 'A' && character <= 'Z' ? character - 'A' + 10 : 0;
}

char Cookie::digitToChar(int digit) noexcept
{
    return static_cast<char>(digit < 10 ? '0' + digit : 'A' + (digit - 10u));
}

unsigned Cookie::encodeMachineNumber(int machineNumber) noexcept
{
    auto const machine = static_cast<unsigned>(machineNumber);
    if (machine < kFirstEvenMachine)
        return 2 * machine + 1;
    if (machine < kFirstDigitSignCode)
        return 2 * (machine - kFirstEvenMachine);
    return machine <= kMaxCode ? machine : kNoCode;
}

int Cookie::decodeMachineNumber(unsigned code) noexcept
{
    if (code < kFirstDigitSignCode)
        return static_cast<int>(code / 2 + (code % 2 == 0 ? kFirstEvenMachine : 0));
    return code <= kMaxCode ? static_cast<int>(code) : kUnknownMachine;
}

std::uint16_t Cookie::get2DigitBase52Map36Code(unsigned code)
{
    if (code < kFirstDigitSignCode)
        return characterPair(code, kDigits36, kDigits36);
    if (code < kFirstSignCode)
        return characterPair(code - kFirstDigitSignCode, kDigits36, kSigns);
    if (code <= kMaxCode)
        return characterPair(code - kFirstSignCode, kSigns, kDigits52);
    throw Qv::Exception::RuntimeError("Number out of range in get2DigitBase52Map36Code!", __FILE__, __LINE__);
}

unsigned Cookie::base52Map36ToInt(char first, char second)
{
    if (auto const code = machineCode(first, second))
        return *code;
    throw Qv::Exception::RuntimeError("Invalid character(s) passed to base52Map36ToInt", __FILE__, __LINE__);
}

Cookie convertCookie(Cookie const& source, CookieType type, unsigned char subType)
{
    Cookie converted = source;
    converted.setType(type, subType);
    return converted;
}

Cookie getWipeCookie(CookieType type, Wipe_Direction direction, int wipeNumber)
{
    unsigned const base = direction == Wipe_Direction::reverse ? kReverseWipes : kForwardWipes;
    return {type, static_cast<int>(base + wipeNumber), 0, Cookie::kEffectsMachine};
}

/*
 * Makes, parses, orders and stores stamps of three words: machine, time and tick. A default stamp
 * comes from the process's one `StampMaker`, the others from text through `initFromString`.
 * `asString` writes the hexadecimal text that `initFromString` reads, and `pack` and `unpack` use
 * the same text in the stream.
 */
#include "ruv/misc/persist/IdStamp.h"

#include "ruv/misc/core/GrowString.h"
#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/persist/Cookie.h"
#include "ruv/misc/persist/PStream.h"
#include "ruv/misc/persist/detail/StampMaker.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/base/TextEncoding.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

constexpr std::size_t kDigitsPerWord = 8;
constexpr std::size_t kTickWordPosition = 2 * kDigitsPerWord;

constexpr unsigned char kRevisionWithoutMagicTypes = 1;

// The same, but after a prefix that nothing reads.
constexpr unsigned char kPrefixedRevision = 'S';
constexpr unsigned kPrefixLength = 38;

std::int64_t unixTime()
{
    return std::time(nullptr);
}

Qv::detail::StampMaker& stampMaker()
{
    // Made on first use, which may set off the lookup of this machine's number. It is never
    // destroyed, so stamps can still be made while other statics are torn down at exit.
    static NoDestructor<Qv::detail::StampMaker> maker(Cookie::getLocalMachineNumber(), unixTime);
    return *maker;
}

std::uint32_t wordAt(std::string_view text, std::size_t position, std::size_t length)
{
    // The text may end before `position`. The clamp then gives an empty piece, which reads as 0,
    // where `substr` alone would throw.
    std::string const digits(text.substr(std::min(position, text.size()), length));
    return static_cast<std::uint32_t>(std::strtol(digits.c_str(), nullptr, 16));
}

}  // namespace

IdStamp::IdStamp() : IdStamp(stampMaker().next()) {}

IdStamp::IdStamp(char const* text)
{
    if (text)
        initFromString(text, static_cast<unsigned>(std::strlen(text)));
}

IdStamp::IdStamp(WispenString<char> const& text)
{
    initFromString(text.c_str(), text.size());
}

IdStamp::IdStamp(GrowString const& text)
{
    initFromString(text.c_str(), text.size());
}

void IdStamp::initFromString(char const* text, unsigned length)
{
    // The first 16 characters hold only machine and time. The tick has at least one digit, so a
    // full text has 17 or more, and a shorter one changes nothing.
    if (!text || length <= kTickWordPosition || *text == '\0')
        return;
    std::string_view const digits(text, StringHelpers::boundedLength(text, length));
    machineNum_ = wordAt(digits, 0, kDigitsPerWord);
    timeBits_ = wordAt(digits, kDigitsPerWord, kDigitsPerWord);
    tickWord_ = wordAt(digits, kTickWordPosition, std::string_view::npos);
}

int IdStamp::compare(IdStamp const& other) const noexcept
{
    // The first word that differs decides, machine before time before tick.
    if (machineNum_ != other.machineNum_)
        return static_cast<int>(machineNum_ - other.machineNum_);
    if (timeBits_ != other.timeBits_)
        return static_cast<int>(timeBits_ - other.timeBits_);
    return static_cast<int>(tickWord_ - other.tickWord_);
}

WispenString<char> IdStamp::asString() const
{
    if (!valid())
        return {};
    std::array<char, 3 * kDigitsPerWord + 1> text;
    // The tick isn't padded, which is why the parser takes all that follows the 16th character for
    // it. The words 0x1F, 0x5 and 0x2A give "0000001F000000052A".
    std::snprintf(text.data(), text.size(), "%08X%08X%X", machineNum_, timeBits_, tickWord_);
    return text.data();
}

WispenString<wchar_t> IdStamp::asWString() const
{
    return Qv::WStringFromAscii(asString());
}

void IdStamp::pack(PStream& stream) const
{
    stream << asString();
}

void IdStamp::unpack(PStream& stream, unsigned char revision)
{
    if (revision == kPrefixedRevision) {
        (void)stream.streamFile->take(kPrefixLength);  // Too few bytes end the stream, which the next read reports.
        revision = kRevisionWithoutMagicTypes;
    }

    // The text becomes a new stamp that replaces this one whole, so that one too short to parse
    // leaves none of the previous words behind.
    WispenString<char> text;
    stream >> text;
    *this = IdStamp(text);

    // This is only logged, and the stamp is kept as read.
    if (revision == kRevisionWithoutMagicTypes && isMagic())
        LogBoth("WARNING: Encountered Rev.1 IdStamp with out-of-range tickBits value.\n");
}

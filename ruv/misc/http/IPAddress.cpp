/*
 * Converts an IPv4 address with an optional port between text and its four octets. Reading splits
 * the text at the colon, scans each side with a `FieldScanner` and fills a local address first;
 * writing puts the numbers back together with dots.
 */
#include "ruv/misc/http/IPAddress.h"

#include "ruv/misc/core/StringSplit.h"
#include "ruv/misc/media/detail/FieldScanner.h"
#include "ruv/platform/base/NumberText.h"
#include "ruv/platform/base/TextEncoding.h"

#include <cstdint>
#include <utility>

namespace {

using Qv::detail::FieldScanner;

template <class Number>
bool readInRange(FieldScanner& fields, Number& number)
{
    // Reading into 32 bits first lets a number such as 256 be refused for an octet rather than cut
    // down to 0.
    std::int32_t value = 0;
    if (!fields.number(value) || !std::in_range<Number>(value))
        return false;
    number = static_cast<Number>(value);
    return true;
}

bool readOctets(std::string_view text, std::array<unsigned char, 4>& octets)
{
    FieldScanner fields(text);
    for (std::size_t i = 0; i < octets.size(); ++i) {
        if ((i != 0 && !fields.skip('.')) || !readInRange(fields, octets[i]))
            return false;
    }
    return true;
}

bool readPort(std::string_view text, unsigned short& port)
{
    FieldScanner fields(text);
    return readInRange(fields, port);
}

}  // namespace

bool IPAddress::fromString(WispenString<wchar_t> const& text)
{
    StdVector<WispenString<char>> pieces;
    Qv::split(toUTF8(text), ':', pieces, Qv::kDropEmptyPieces);
    bool const hasPort = text.contains(L':');
    if (hasPort && pieces.size() != 2)
        return false;

    // Filled apart from `*this`, so a bad port after four good octets leaves the old address
    // whole.
    IPAddress read;
    if (!readOctets(pieces.front().view(), read.octets_) || (hasPort && !readPort(pieces.back().view(), read.port_)))
        return false;
    *this = read;
    return true;
}

WispenString<wchar_t> IPAddress::asString(bool withPort) const
{
    WispenString<wchar_t> text;
    for (unsigned char const octet : octets_) {
        if (!text.empty())
            text += L'.';
        text += Qv::WStringFromInteger(octet);
    }
    return withPort ? text + L':' + Qv::WStringFromInteger(port_) : text;
}

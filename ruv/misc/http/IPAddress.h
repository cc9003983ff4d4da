#pragma once

#include "ruv/misc/core/WispenString.h"

#include <array>

/// An IPv4 address and a port, as in "192.168.0.1:8080". By default 0.0.0.0 with port 0. A value, without a lock.
class IPAddress {
public:
    constexpr IPAddress() noexcept = default;
    constexpr IPAddress(unsigned char first, unsigned char second, unsigned char third, unsigned char fourth,
                        unsigned short port) noexcept
        : octets_{first, second, third, fourth}, port_(port)
    {
    }

    /// The octet at `position`, counting from 0 in the order of writing. 0 past the fourth.
    constexpr unsigned char getPart(unsigned char position) const noexcept
    {
        return position < octets_.size() ? octets_[position] : 0;
    }

    constexpr unsigned short port() const noexcept { return port_; }

    /// Reads four decimal octets and perhaps a colon and a port, which is otherwise 0. White space before a number is
    /// skipped, and whatever follows the fourth octet or the port is ignored. Any other text, or a number out of range,
    /// gives false and changes nothing.
    [[nodiscard]] bool fromString(WispenString<wchar_t> const& text);

    [[nodiscard]] WispenString<wchar_t> asString(bool withPort) const;

    bool operator==(IPAddress const&) const = default;

private:
    std::array<unsigned char, 4> octets_ = {};
    unsigned short port_ = 0;
};

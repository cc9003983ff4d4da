/*
 * Writes addresses out and reads them back through fromString, which tolerates some stray text but
 * must leave the object unchanged when it fails.
 */
#include "ruv/misc/http/IPAddress.h"

#include "tests/support/Test.h"

#include <utility>

TEST(IPAddress, KeepsItsOctetsInTheOrderOfWriting)
{
    IPAddress const address(192, 168, 0, 1, 8080);
    EXPECT_EQ(address.asString(false), L"192.168.0.1");
    EXPECT_EQ(address.getPart(0), 192);
    EXPECT_EQ(address.getPart(3), 1);
    // An index past the last octet gives 0.
    EXPECT_EQ(address.getPart(4), 0);
    EXPECT_EQ(IPAddress().asString(true), L"0.0.0.0:0");
}

TEST(IPAddress, ReadsAnAddressWithOrWithoutAPort)
{
    // Leading zeros don't mean octal: 010 is 10. Without a port, the 9 set below becomes 0.
    for (auto const& [text, read] : std::initializer_list<std::pair<wchar_t const*, wchar_t const*>>{
             {L"192.168.0.1", L"192.168.0.1:0"},
             {L"255.255.255.255:65535", L"255.255.255.255:65535"},
             {L"10.0.0.7::443", L"10.0.0.7:443"},
             {L" 010. +2.3.4x: 80y", L"10.2.3.4:80"},
             {L"1.2.3.4.5", L"1.2.3.4:0"},
         }) {
        IPAddress address(9, 9, 9, 9, 9);
        EXPECT_TRUE(address.fromString(text)) << text;
        EXPECT_EQ(address.asString(true), read);
    }
}

TEST(IPAddress, StaysAsItWasAfterABadText)
{
    IPAddress const before(9, 9, 9, 9, 9);
    // 4294967297 is 2^32 + 1, which would pass as octet 1 if it were cut to 32 bits.
    for (wchar_t const* text :
         {L"", L":", L"::", L":443", L"1.2.3", L"1 .2.3.4", L"1.2.3.4:", L"1.2.3.4:80:90", L"1.2.3.4:abc", L"300.1.2.3",
          L"1.2.3.256", L"1.-2.3.4", L"4294967297.2.3.4", L"1.2.3.4:65536", L"1.2.3.4:-1"}) {
        IPAddress address = before;
        EXPECT_FALSE(address.fromString(text)) << text;
        EXPECT_EQ(address, before) << text;
    }
}

/*
 * Checks how a header line is split into name and value, how it is written out, and how a list
 * replaces a header of the same name.
 */
#include "ruv/misc/http/HTTPHeader.h"

#include "tests/support/Test.h"

TEST(HTTPHeader, SplitsALineAtItsFirstColon)
{
    struct Case {
        char const *line, *name, *value;
    };
    // Spaces are dropped at the front of the value, and spaces and line ends at its back, but tabs
    // stay. Without a colon the whole line, with its line end, becomes the name.
    for (auto const& [line, name, value] : {
             Case{"Content-Type:  text/html \r\n", "Content-Type", "text/html"},
             Case{"Host : a:80", "Host ", "a:80"},
             Case{"Host:\tx\t", "Host", "\tx\t"},
             Case{"Host: \r\n x", "Host", "\r\n x"},
             Case{"Host:   \r\n", "Host", ""},
             Case{"Host:", "Host", ""},
             Case{"Host\r\n", "Host\r\n", ""},
             Case{":x", "", "x"},
             Case{"", "", ""},
         }) {
        SCOPED_TRACE(line);
        HTTPHeader const header(line);
        EXPECT_EQ(header.name, name);
        EXPECT_EQ(header.value, value);
    }
}

TEST(HTTPHeader, IsWrittenAsUTF8UnlessItHasNoName)
{
    EXPECT_EQ(HTTPHeader(L"Title", L"caf\u00e9").asString(), "Title: caf\xC3\xA9");
    EXPECT_EQ(HTTPHeader(L"Authorization", L"Bearer", L"\u00e9").asString(), "Authorization: Bearer \xC3\xA9");
    // Two value parts are joined by a space, even when both are empty.
    EXPECT_EQ(HTTPHeader("A", "", "").asString(), "A:  ");
    EXPECT_EQ(HTTPHeader("", "value").asString(), "");
}

TEST(HTTPHeader, AddUniqueReplacesOnlyTheVerySameName)
{
    std::vector<HTTPHeader> headers;
    for (char const* line : {"Host: a", "host: b", "Host: c"})
        HTTPHeader::addUnique(HTTPHeader(line), headers);

    ASSERT_EQ(headers.size(), 2u);
    // The third header took the first one's place instead of going to the end.
    EXPECT_EQ(headers[0].asString(), "Host: c");
    EXPECT_EQ(headers[1].asString(), "host: b");
}

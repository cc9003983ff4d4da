#include "ruv/platform/base/UUID.h"

#include "tests/support/Test.h"

#include <set>

namespace {

using Qv::UUID;

std::string textOf(UUID const& id)
{
    char text[UUID::kTextLength + 1];
    id.asString(text);
    return text;
}

TEST(UUID, ReadsEitherCaseAndWritesLowerCase)
{
    UUID const id("01234567-89AB-cdef-FEDC-ba9876543210");
    EXPECT_EQ(id.words(), (UUID::Words{0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210}));
    EXPECT_EQ(textOf(id), "01234567-89ab-cdef-fedc-ba9876543210");

    wchar_t wide[UUID::kTextLength + 1];
    id.asWString(wide);
    EXPECT_STREQ(wide, L"01234567-89ab-cdef-fedc-ba9876543210");
    EXPECT_EQ(UUID(wide), id);
}

TEST(UUID, RejectsAnyOtherText)
{
    for (char const* text : {"", "01234567-89ab-cdef-fedc-ba987654321", "01234567-89ab-cdef-fedc-ba98765432100",
                             "01234567-89ab-cdef-fedc-ba987654321g", "01234567089ab-cdef-fedc-ba9876543210"})
        EXPECT_FALSE(UUID(text).valid()) << text;
    EXPECT_FALSE(UUID(L"\u01301234567-89ab-cdef-fedc-ba9876543210").valid());  // Its low byte is '0'.
}

TEST(UUID, GeneratesDistinctVersion4ValuesThatSortAsTheirTexts)
{
    std::set<UUID> ids;
    for (int i = 0; i < 200; ++i)
        ids.insert(UUID::generate());
    ASSERT_EQ(ids.size(), 200u);

    std::string previous;
    for (UUID const& id : ids) {
        std::string const text = textOf(id);
        EXPECT_EQ(text[14], '4');
        EXPECT_LT(previous, text);
        previous = text;
    }
}

}  // namespace

/*
 * Exercises a sorted set and an ordered list of cookies through adding, parsing, printing, packing
 * and unpacking. Expected results are cookie texts or the bytes of the packed form, a four-byte
 * count with the low byte first and then zero-terminated texts. The typed tests at the end run the
 * same checks on both collections, while the others cover matters such as repeats and purging.
 */
#include "ruv/misc/persist/CookieSet.h"
#include "ruv/misc/persist/CookieVec.h"
#include "tests/support/StreamBytes.h"
#include "tests/support/Test.h"

using namespace support;

namespace {

template <class Collection>
Collection holding(std::initializer_list<Cookie> cookies)
{
    Collection collection;
    for (Cookie const& cookie : cookies)
        collection.add(cookie);
    return collection;
}

std::string printed(auto const& collection)
{
    GrowString text;
    collection.printOn(text);
    return text.c_str();
}

TEST(CookieSet, StaysSortedAndFreeOfRepeats)
{
    auto set = holding<CookieSet>({kInvisibleAudioBlack, audio_black});
    set += holding<CookieSet>({audio_black, video_black});
    // Here the set is read and changed at once, and must come out as it was.
    set += set;
    EXPECT_EQ(printed(set), "VZ0Z0001 SZ0Z0001 SZ1Z0001");
    EXPECT_TRUE(set.contains(audio_black));
    EXPECT_FALSE(set.contains(audio_mix50));
    EXPECT_EQ(set[2], kInvisibleAudioBlack);
    // An index past the end gives the invalid cookie.
    EXPECT_EQ(set[3], invalid_cookie);
}

TEST(CookieSet, AHolderIsUntouchedByWhatTheOthersDo)
{
    auto first = holding<CookieSet>({video_black});
    CookieSet changed, purged = first;
    changed = first;
    CookieSet const& same = first;
    first = same;

    changed.add(audio_black);
    purged.purge();
    purged.purge();
    EXPECT_EQ(printed(first), "VZ0Z0001");
    EXPECT_EQ(printed(changed), "VZ0Z0001 SZ0Z0001");

    CookieSet const last = first;
    first.purge();
    EXPECT_EQ(printed(last), "VZ0Z0001");
}

TEST(CookieSet, TakesNothingOncePurgedUntilItIsAssigned)
{
    auto const full = holding<CookieSet>({video_black});
    CookieSet set = full;
    set.purge();
    // A purged set is more than empty: it ignores additions and packs as a count of zero until a
    // set that was not purged is assigned to it.
    set += full;
    auto stream = streamOver(bytes("01000000 'VZ0Z0001' 00"));
    // The stored cookie is read past although it is dropped, so data after it would still be found
    // at the right place.
    set.unpack(stream, 0);
    EXPECT_TRUE(stream.streamFile->atEnd());
    EXPECT_EQ(packedBy([&](PStream& out) { set.pack(out); }), bytes("00000000"));

    CookieSet other;
    // Assignment copies the refusal along with the emptiness.
    other = set;
    other += full;
    EXPECT_TRUE(other.empty());
    set = full;
    EXPECT_EQ(printed(set), "VZ0Z0001");
}

TEST(CookieVec, ParsesCommaSeparatedTextsWithoutTheirSubTypes)
{
    // Parsing sets the sub type to 0 for video and 1 for audio, and keeps repeats. Pieces that are
    // no cookie are skipped, among them empty ones and " SZ0Z0002" with its leading space.
    for (auto const& [text, again] : std::initializer_list<std::pair<char const*, char const*>>{
             {"VZ1Z0001,SZ0Z0002,VZ0Z0001", "VZ0Z0001,SZ1Z0002,VZ0Z0001"},
             {"VZ0Z0001, SZ0Z0002", "VZ0Z0001"},
             {",,VZ0Z0001,,", "VZ0Z0001"},
             {"\",VZ0Z0001,INVALID", "VZ0Z0001"},
             {",", ""},
             {"", ""},
         })
        EXPECT_EQ(CookieVec(text).asString(), again) << text;
}

TEST(CookieVec, AddsWhatIsNewAndRemovesTheFirstMatch)
{
    auto vec = holding<CookieVec>({kInvisibleVideoBlack, audio_black, kInvisibleVideoBlack});
    vec += holding<CookieVec>({audio_black, video_mix50});
    vec += vec;
    // Unlike add, push_back takes a repeat, which makes three video cookies. The remove below
    // takes the first of the two equal ones, so the last stays.
    vec.push_back(kInvisibleVideoBlack);
    EXPECT_EQ(vec.count(CookieType::video), 3u);
    EXPECT_TRUE(vec.containsType(CookieType::audio));
    EXPECT_FALSE(vec.containsType(CookieType::container));

    vec.remove(kInvisibleVideoBlack);
    vec.remove(film_dissolve);
    EXPECT_EQ(vec.asString(), "SZ0Z0001,VZ0Z0003,VZ1Z0001");
    EXPECT_EQ(printed(vec), "SZ0Z0001 VZ0Z0003 VZ0Z0001");
}

TEST(CookieCollections, UnpackAddsToWhatIsThere)
{
    auto const afterUnpacking = [](auto collection) {
        // Two of the four texts, "junk" and the empty one, are no cookies and become INVALID. The
        // list keeps all four, the set only what it does not hold yet.
        auto stream = streamOver(bytes("04000000 'SZ0Z0001' 00 'junk' 00 'VZ1Z0001' 00 00"));
        collection.unpack(stream, 0);
        EXPECT_FALSE(stream.failed());
        return printed(collection);
    };
    EXPECT_EQ(afterUnpacking(holding<CookieVec>({video_black})), "VZ0Z0001 SZ1Z0001 INVALID VZ0Z0001 INVALID");
    EXPECT_EQ(afterUnpacking(holding<CookieSet>({video_black})), "VZ0Z0001 SZ1Z0001 INVALID");
}

template <class Collection>
class CookieCollection : public testing::Test {
};
using Collections = testing::Types<CookieSet, CookieVec>;
TYPED_TEST_SUITE(CookieCollection, Collections, );

TYPED_TEST(CookieCollection, PacksACountAndTextsWithoutSubTypes)
{
    // Given in the order in which the set sorts them, so one expected byte string fits both
    // collections.
    auto const cookies = holding<TypeParam>({kInvisibleVideoBlack, kInvisibleAudioBlack, invalid_cookie});
    EXPECT_EQ(packedBy([&](PStream& stream) { cookies.pack(stream); }),
              bytes("03000000 'VZ0Z0001' 00 'SZ1Z0001' 00 'INVALID' 00"));
}

TYPED_TEST(CookieCollection, UnpackStopsAndFailsWhereTheDataEnds)
{
    // The count promises far more than the two cookies that follow, so even the whole data ends
    // too early.
    std::string const stored = bytes("FFFFFFFF 'VZ0Z0001' 00 'VZ0Z0002' 00");
    for (std::size_t kept = 0; kept <= stored.size(); ++kept) {
        SCOPED_TRACE(kept);
        auto stream = streamOver(stored.substr(0, kept));
        TypeParam cookies;
        cookies.unpack(stream, 0);
        EXPECT_EQ(stream.errorText.view(), "Unexpected EOF.");
        // Each text takes 9 bytes with its zero: 13 bytes kept give (13 - 4) / 9 = 1 cookie, 12
        // give none. Below 4 the unsigned subtraction would wrap.
        EXPECT_EQ(cookies.size(), kept < 4 ? 0 : (kept - 4) / 9);
    }
}

}  // namespace

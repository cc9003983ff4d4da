/*
 * Checks a size-limited cache that lends out its entries, first with plain ints and then as the
 * font cache built for real fonts. An entry is on loan while a returned result is alive, and only
 * idle entries can be evicted, so the lifetime of each result decides what the tests see.
 * Inserting is what triggers eviction, at most one entry at a time.
 */
#include "ruv/misc/media/GPUFontCache.h"
#include "tests/support/Test.h"

#include <climits>
#include <thread>
#include <vector>

namespace {

using NumberCache = Cache<int, int, SizeLimit<3>>;

// Each result of find is dropped at once, so listing the keys leaves nothing on loan.
std::vector<int> keysOf(NumberCache const& cache)
{
    std::vector<int> keys;
    for (int key = 0; key < 10; ++key) {
        if (cache.find(key))
            keys.push_back(key);
    }
    return keys;
}

FontDefinition fontOfSize(float size, unsigned char style = iFont::regular)
{
    return {L"DejaVu Sans", size, {}, {}, style};
}

}  // namespace

TEST(Cache, EvictsOneIdleEntryWithTheSmallestKey)
{
    NumberCache cache;
    for (int key : {3, 2, 1, 4})
        cache.insert(key, 0);
    // Key 1 goes although it was inserted after 3 and 2: the key decides, not the age.
    EXPECT_EQ(keysOf(cache), (std::vector{2, 3, 4}));

    // With 2, 3 and 4 on loan there is nothing to evict, so the cache grows to four entries.
    std::vector loans{cache.find(2), cache.find(3), cache.find(4), cache.find(2), cache.insert(5, 0)};
    EXPECT_EQ(keysOf(cache), (std::vector{2, 3, 4, 5}));

    // Key 2 has a second loan and stays, which leaves 3 and 4 idle. The next insertion evicts only
    // 3, although the cache remains above its limit.
    loans.erase(loans.begin(), loans.begin() + 3);
    cache.insert(6, 0);
    EXPECT_EQ(keysOf(cache), (std::vector{2, 4, 5, 6}));
}

TEST(Cache, LendsTheFirstEntryToASecondInsertion)
{
    NumberCache cache;
    for (int key : {1, 2, 3})
        cache.insert(key, key * 10);
    auto const loan = cache.insert(1, 99);
    EXPECT_EQ(loan->value(), 10);
    cache.insert(4, 0);
    EXPECT_EQ(keysOf(cache), (std::vector{1, 3, 4}));
}

TEST(Cache, ResultsOutliveClearAndTheCacheItself)
{
    Qv::Ptr<NumberCache::Result> later;
    {
        NumberCache cache;
        auto earlier = cache.insert(1, 10);
        cache.clear();
        later = cache.insert(1, 11);
        EXPECT_EQ(earlier->value(), 10);
        // Giving back a result from before the clear must not end the loan of the new entry with
        // the same key, or key 1 would be evicted below.
        earlier = nullptr;
        for (int key : {2, 3, 4})
            cache.insert(key, 0);
        EXPECT_EQ(keysOf(cache), (std::vector{1, 3, 4}));
    }
    EXPECT_EQ(later->value(), 11);
}

TEST(Cache, IsSharedByThreads)
{
    NumberCache cache;
    auto const work = [&] {
        for (int round = 0; round < 2000; ++round) {
            int const key = round % 7;
            EXPECT_EQ(cache.insert(key, -key)->value(), -key);
            if (round % 100 == 0)
                cache.clear();
        }
    };
    // Declared after the cache, the threads are joined before it is destroyed.
    std::jthread const first(work), second(work);
}

TEST(GPUFontCache, AsksForWholePointsAndKnownStylesAndIgnoresColour)
{
    GPUFontCache fonts;
    FontDefinition definition = fontOfSize(12.9f, 0x80 | iFont::italic);
    auto const font = fonts.getFont(definition)->value();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->size(), 12);
    EXPECT_EQ(font->style(), iFont::italic);
    EXPECT_EQ(fonts.getFont(fontOfSize(1e20f))->value()->size(), INT_MAX);

    definition.foreground = {1, 0, 0};
    EXPECT_EQ(fonts.getFont(definition)->value().get(), font.get());
    fonts.clear();
    // The old font is still held here, so its address cannot be reused and a different pointer
    // proves a new font.
    EXPECT_NE(fonts.getFont(definition)->value().get(), font.get());
}

TEST(GPUFontCache, KeepsTenIdleFonts)
{
    GPUFontCache fonts;
    std::vector<Qv::Ptr<iFont>> made;
    for (float size = 1; size <= 11; ++size)
        made.push_back(fonts.getFont(fontOfSize(size))->value());
    // Eleven fonts exceed the limit by one, so size 1, the smallest key, was evicted and size 2 is
    // still there.
    EXPECT_EQ(fonts.getFont(fontOfSize(2))->value().get(), made[1].get());
    EXPECT_NE(fonts.getFont(fontOfSize(1))->value().get(), made[0].get());
}

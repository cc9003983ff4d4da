/*
 * Checks an index of stamped integers against a std::multimap that goes through the same random
 * insertions and removals. Each search must find what the model predicts, and the sizes must agree
 * after each step. The seed is fixed, so a failing run repeats exactly.
 */
#include "ruv/misc/notify/detail/StampIndex.h"

#include "tests/support/Test.h"

#include <map>
#include <random>
#include <vector>

namespace {

using Index = Qv::detail::StampIndex<int>;

/// Few distinct stamps, so that many share one, and many more values than the first block holds, so that it grows.
IdStamp stampNumber(unsigned number)
{
    return IdStamp(1, 1000 + number % 3, number * 7);
}

TEST(StampIndex, FindsAndRemovesAsAMultimapDoes)
{
    std::mt19937 random(27);
    Index index;
    std::multimap<IdStamp, int> model;
    int nextValue = 0;
    for (int step = 0; step < 20'000; ++step) {
        IdStamp const stamp = stampNumber(random() % 61);
        auto const [first, last] = model.equal_range(stamp);
        // Below 40 entries a step always adds; from there on a coin decides, so insertions and
        // removals mix while the index stays filled.
        bool const adds = model.size() < 40 || random() % 2 == 0;
        if (adds) {
            index.insert(stamp, nextValue);
            // Only this line moves the counter on, so both containers store the same value and no
            // value occurs twice. The drain below relies on that to name a single entry.
            model.emplace(stamp, nextValue++);
        } else if (first != last) {
            // The smallest value of the stamp, as a notifier seeks its earliest registration.
            Index::Entry* const found = index.first(stamp, [](int a, int b) { return a < b; });
            ASSERT_NE(found, nullptr);
            auto const smallest = std::min_element(first, last, [](auto& a, auto& b) { return a.second < b.second; });
            ASSERT_EQ(found->value, smallest->second);
            ASSERT_EQ(found->stamp, stamp);
            index.erase(found);
            model.erase(smallest);
        } else {
            ASSERT_EQ(index.first(stamp, [](int a, int b) { return a < b; }), nullptr);
        }
        ASSERT_EQ(index.size(), model.size());
    }
    for (auto const& [stamp, value] : model) {
        Index::Entry* const found = index.find(stamp, [value = value](int held) { return held == value; });
        ASSERT_NE(found, nullptr);
        index.erase(found);
    }
    EXPECT_EQ(index.size(), 0u);
}

TEST(StampIndex, FindsNothingWhenEmpty)
{
    Index index;
    EXPECT_EQ(index.find(stampNumber(1), [](int) { return true; }), nullptr);
    index.insert(stampNumber(1), 5);
    // The predicate accepts anything, so only the stamp can rule the entry out.
    EXPECT_EQ(index.find(stampNumber(2), [](int) { return true; }), nullptr);
    EXPECT_EQ(index.find(stampNumber(1), [](int held) { return held == 6; }), nullptr);
}

}  // namespace

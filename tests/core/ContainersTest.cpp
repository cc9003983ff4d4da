/*
 * Checks who owns a record, how capacity grows, how sorted order is kept and how lookups work in
 * the array, set and vector containers. Key counts its live instances in a static shared by these
 * tests, so a leaked or doubly deleted record shows up as a wrong count, possibly in a later test.
 * fill makes the array an owner before adding new keys, and valuesOf reads the values back in
 * array order.
 */
#include "ruv/misc/core/Array.h"
#include "ruv/misc/core/SmartPtr.h"
#include "ruv/misc/core/Vector.h"
#include "ruv/misc/core/WispenVector.h"

#include "tests/support/Test.h"

namespace {

struct Key : SetRec {
    explicit Key(int number) : value(number) { ++alive; }
    ~Key() override { --alive; }
    // The difference gives the sign that the sorting needs. It can't overflow for the small values
    // used here.
    int compare(ArrayRec const& other) const override { return value - static_cast<Key const&>(other).value; }

    static inline int alive = 0;
    int value;
};

void fill(Array& array, std::initializer_list<int> values)
{
    array.ownsRecords(true);
    for (int value : values)
        array.add(new Key(value));
}

std::vector<int> valuesOf(Array const& array)
{
    std::vector<int> values;
    for (ArrayRec const* rec : array)
        values.push_back(static_cast<Key const*>(rec)->value);
    return values;
}

TEST(Array, ARecordLivesUntilItsLastOwnerLetsGo)
{
    Array first;
    fill(first, {1, 2});
    Array second = first;
    EXPECT_TRUE(first == second);
    first.clear();
    // After the clear this array holds the records alone. Assigning it to itself, or replacing a
    // record by itself, must not release the record before it is taken again.
    second = std::as_const(second);
    second.replaceDatum(0, second[0]);
    EXPECT_EQ(Key::alive, 2);

    second.replaceDatum(0, new Key(7));
    EXPECT_TRUE(second.remove(1));
    EXPECT_FALSE(second.remove(1));
    EXPECT_EQ(Key::alive, 1);
}

TEST(Array, GrowsToTheLargestOfTwiceTenAndWhatIsAsked)
{
    Array array;
    // The steps build on one another: 25 beats twice 10, then 26 needs growth and twice 25 gives
    // 50. Asking for 0 gives the storage up.
    for (auto [asked, capacity] : {std::pair{1u, 10u}, {10u, 10u}, {25u, 25u}, {26u, 50u}, {0u, 0u}}) {
        array.sizeFor(asked);
        EXPECT_EQ(array.capacity(), capacity);
    }
}

TEST(Array, ASortedOneLocatesPlacesAndInternsOnce)
{
    Set set;
    fill(set, {5, 1, 3});
    // The set holds 1, 3, 5, so odd values are found and even ones get the index where they would
    // go: 4 isn't found and gives 4 / 2 = 2, the place before 5.
    for (int value = 0; value <= 6; ++value) {
        Key const key(value);
        unsigned index = Array::npos;
        EXPECT_EQ(set.locate(&key, index), value % 2 == 1);
        EXPECT_EQ(index, value / 2u);
    }

    unsigned index = 0;
    EXPECT_TRUE(set.intern(new Key(4), index));
    // The refused key is deleted by intern, hence four live keys and not five. The index is that
    // of the 5 already there, moved to 3 by the new 4.
    EXPECT_FALSE(set.intern(new Key(5), index));
    EXPECT_EQ(index, 3u);
    EXPECT_EQ(Key::alive, 4);

    // Inserting at a given index overrides the order, so the set stops calling itself sorted.
    set.insert(new Key(9), 0);
    EXPECT_FALSE(set.sorted());
    EXPECT_EQ(valuesOf(set), (std::vector{9, 1, 3, 4, 5}));
}

TEST(Array, AssignmentKeepsTheTargetsOwnComparison)
{
    Array descending;
    // The arguments point to array slots, not to records, hence the double indirection. Swapping a
    // and b reverses the order.
    descending.overrideCompareFn([](void const* a, void const* b) {
        return (*static_cast<ArrayRec* const*>(b))->compare(**static_cast<ArrayRec* const*>(a));
    });
    Array source;
    fill(source, {1, 3, 2});
    descending = source;
    EXPECT_EQ(valuesOf(descending), valuesOf(source));

    descending.sort();
    EXPECT_EQ(descending.add(new Key(4)), 0u);
    EXPECT_EQ(valuesOf(descending), (std::vector{4, 3, 2, 1}));
    // Null brings back the records' own compare and also puts the array in that order at once.
    descending.overrideCompareFn(nullptr);
    EXPECT_EQ(valuesOf(descending), (std::vector{1, 2, 3, 4}));
}

TEST(Array, CanBeAddedToItself)
{
    Set set;
    fill(set, {2, 1});
    set.add(set);
    EXPECT_EQ(valuesOf(set), (std::vector{1, 1, 2, 2}));
}

TEST(Array, RemovesTheVeryRecordAmongEqualOnes)
{
    for (unsigned victim = 0; victim < 5; ++victim) {
        Set set;
        fill(set, {1, 1, 1, 1, 1});
        Key const stranger(1);
        // It compares equal to the five records but isn't one of them, so only identity may
        // decide.
        EXPECT_FALSE(set.removeIdenticle(&stranger));

        std::vector<ArrayRec*> others(set.begin(), set.end());
        others.erase(others.begin() + victim);
        EXPECT_TRUE(set.removeIdenticle(set[victim]));
        EXPECT_EQ(std::vector(set.begin(), set.end()), others);
    }
}

TEST(Vector, FindsSmartPointersByTheirObjectsValue)
{
    Vector<SmartPtr<Key>> keys;
    SmartPtr<Key> kept(new Key(1));
    keys.add(SmartPtr<Key>());
    keys.add(kept);
    // The result is the new number of elements, not the index; the null pointer counts too.
    EXPECT_EQ(keys.add(SmartPtr<Key>(new Key(2))), 3);

    unsigned index = 0;
    EXPECT_TRUE(keys.locate(SmartPtr<Key>(new Key(2)), index));
    EXPECT_EQ(index, 2u);
    EXPECT_TRUE(keys.removeItem(kept));
    EXPECT_FALSE(keys.member(kept));
    EXPECT_FALSE(keys.removeIdx(2));
    EXPECT_EQ(Key::alive, 2);
    kept.purge();
    EXPECT_EQ(Key::alive, 1);
}

TEST(WispenVector, CopiesShareTheElementsUnlessCopiedFrom)
{
    WispenVector<std::string> first(100);
    WispenVector<std::string> shared = first;
    first.push_back("a");
    first.push_back("b");
    WispenVector<std::string> separate;
    separate.copyFrom(first);

    // Both already share one storage, so this copy must neither empty it nor separate them; the
    // removal below still shows through shared.
    shared.copyFrom(first);
    separate += separate;
    first.remove(0);
    EXPECT_EQ(shared.stdVec(), std::vector<std::string>{"b"});
    EXPECT_EQ(separate.stdVec(), (std::vector<std::string>{"a", "b", "a", "b"}));

    // The swap exchanges the contents of the storage, so shared sees the four elements too.
    first.swap(separate);
    EXPECT_EQ(shared.size(), 4u);
}

}  // namespace

/*
 * Follows reference counts through copies, moves, casts and releases of the shared pointers.
 * Objects report their destruction through a counter outside themselves, which can still be read
 * when they are gone. Most tests use a count kept inside the object; the last one shares a plain
 * object that has none, between several threads.
 */
#include "ruv/misc/core/iObject.h"

#include "tests/support/Test.h"

#include <thread>
#include <utility>
#include <vector>

namespace {

// Virtual inheritance gives a Node a single iObject, and so one count, whichever interface a
// pointer uses.
struct iLeft : virtual iObject {};
struct iRight : virtual iObject {};

struct Node : iLeft, iRight {
    explicit Node(int& deathCount) : deaths(&deathCount) {}
    ~Node() override { ++*deaths; }

    // A pointer and not a reference, so that nodes stay assignable.
    int* deaths;
    Qv::Ptr<Node> next;
};

TEST(Ptr, AllInterfacesOfAnObjectShareOneCount)
{
    int deaths = 0;
    Qv::Ptr<iLeft> left = Qv::makePtr<Node>(deaths);
    Qv::Ptr<iRight> right = Qv::dynamicCast<iRight>(left);
    // A plain pointer is enough to join the existing owners, because the count is in the object.
    Qv::Ptr<iObject> again = left.get();
    EXPECT_EQ(right.useCount(), 3u);

    left = nullptr;
    again = nullptr;
    EXPECT_EQ(deaths, 0);
    right = nullptr;
    EXPECT_EQ(deaths, 1);
}

TEST(Ptr, AdoptsAndReleasesAnObjectWithoutChangingItsCount)
{
    struct Counted {
        ~Counted() { ++*deaths; }
        int* deaths;
        // The count starts at 1 for the reference that adopt takes over without adding another.
        Qv::RefCount holderCount_{1};
    };
    int deaths = 0;
    auto adopted = Qv::Ptr<Counted>::adopt(new Counted{&deaths});
    auto copy = adopted;
    EXPECT_EQ(copy.useCount(), 2u);
    adopted = nullptr;
    EXPECT_EQ(deaths, 0);

    Counted* const released = copy.release();
    EXPECT_FALSE(copy);
    EXPECT_EQ(released->holderCount_, 1u);
    copy = Qv::Ptr<Counted>::adopt(released);
    copy = nullptr;
    EXPECT_EQ(deaths, 1);
}

TEST(Ptr, DecRefLeavesThePointerNullWhileOthersStillHold)
{
    int deaths = 0;
    auto const keeper = Qv::makePtr<Node>(deaths);
    {
        auto copy = keeper;
        copy.decRef();
        EXPECT_FALSE(copy);
        // The pointer is null by now, so neither this call nor the end of the scope may lower the
        // count again.
        copy.decRef();
    }
    EXPECT_EQ(keeper.useCount(), 1u);
    EXPECT_EQ(deaths, 0);
}

TEST(Ptr, CanBeAssignedFromInsideTheObjectThatItLetsGo)
{
    int deaths = 0;
    auto node = Qv::makePtr<Node>(deaths);
    node->next = Qv::makePtr<Node>(deaths);

    auto const& same = node;
    node = same;
    // The source is a member of the object being let go. Its target must be secured first, or it
    // would die with the first node.
    node = node->next;
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(node.useCount(), 1u);
}

TEST(Ptr, AMoveHandsTheReferenceOn)
{
    int deaths = 0;
    auto first = Qv::makePtr<Node>(deaths);
    Qv::Ptr<Node> second = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(second.useCount(), 1u);

    second = Qv::makePtr<Node>(deaths);
    EXPECT_EQ(deaths, 1);
    Qv::Ptr<iLeft> left = std::move(second);
    auto& same = left;
    // Moving onto itself must not lose the only reference.
    left = std::move(same);
    EXPECT_EQ(left.useCount(), 1u);
    EXPECT_EQ(deaths, 1);
}

TEST(Ptr, CopyingAnObjectLeavesItsCountBehind)
{
    int deaths = 0;
    auto const held = Qv::makePtr<Node>(deaths);
    Node copy = *held;
    // No pointer holds the copy, so it starts at 0 and doesn't inherit the 1. Assignment likewise
    // leaves the target's count alone.
    EXPECT_EQ(copy.refCount(), 0u);

    *held = copy;
    EXPECT_EQ(held->refCount(), 1u);
}

TEST(Ptr, ExactlyOneThreadEndsAPlainSharedObject)
{
    struct Plain {
        ~Plain() { ++deaths; }
        int& deaths;
    };
    int deaths = 0;
    {
        // Declared before the shared pointer, so the threads are joined after that pointer has let
        // go. Any of the five owners may thus be the last, and the count of deaths is read only
        // once all threads have ended.
        std::vector<std::jthread> threads;
        Qv::ExternalPtr<Plain> const shared(new Plain{deaths});
        for (int i = 0; i < 4; ++i) {
            threads.emplace_back([shared] {
                for (int round = 0; round < 10'000; ++round)
                    EXPECT_TRUE(Qv::ExternalPtr<Plain>(shared));
            });
        }
    }
    EXPECT_EQ(deaths, 1);
}

}  // namespace

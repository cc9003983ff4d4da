/*
 * Checks that the global namespace makes one object for each name, even with racing callers or
 * factories that fail or nest, and that pool logging is silent until switched on.
 */
#include "ruv/misc/core/Exception.h"
#include "ruv/platform/base/NamedObjectsNamespace.h"
#include "ruv/platform/base/PooledObjectDebug.h"

#include "tests/support/Test.h"

#include <future>
#include <stdexcept>

namespace {

void* findInt(char const* name, Qv::NamedObjectsNamespace::Factory factory)
{
    return Qv::NamedObjectsNamespace::getGlobalNamespaceInstance().findOrCreate_(typeid(int), name, factory);
}

void* newInt()
{
    return new int;
}

TEST(NamedObjects, EveryCallerGetsTheOneObjectOfAName)
{
    // Runs on another thread while this one asks for the same name. Whichever comes first, both
    // must get the same pointer.
    auto other = std::async(std::launch::async, findInt, "a", newInt);
    void* const object = findInt("a", newInt);
    EXPECT_EQ(other.get(), object);
    EXPECT_NE(findInt("b", newInt), object);

    auto& names = Qv::NamedObjectsNamespace::getGlobalNamespaceInstance();
    // A name belongs to the type it was made with, so asking for "a" as a double throws.
    EXPECT_THROW(static_cast<void>(names.findOrCreate_(typeid(double), "a", newInt)), Qv::Exception::LogicError);
}

TEST(NamedObjects, AFactoryMayThrowOrAskForAnotherObject)
{
    EXPECT_THROW(findInt("outer", []() -> void* { throw std::runtime_error("failed"); }), std::runtime_error);
    // The failed attempt must leave "outer" free for a new factory. This one calls back into the
    // namespace, and its result is stored under both names.
    void* const outer = findInt("outer", [] { return findInt("inner", newInt); });
    EXPECT_EQ(outer, findInt("inner", newInt));
}

TEST(PooledObjectDebug, LogsOnlyWhenAsked)
{
    Qv::PooledObjectDebug::LoggingTraitsBase traits("Node");
    testing::internal::CaptureStderr();
    traits.ltb_beforePop(3);
    traits.setLogging(true);
    traits.ltb_afterPush(reinterpret_cast<void*>(0x40), 4);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Node: after push, block 0x40, 4 free\n");
}

}  // namespace

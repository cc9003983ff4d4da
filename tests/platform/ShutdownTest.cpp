/*
 * Checks the process-wide list of shutdown callbacks: they run by ascending order number and,
 * among equals, as they were added, and each leaves the list when it runs. Callbacks may change
 * the list, throw, or destroy the object that owns them.
 */
#include "ruv/platform/base/Shutdown.h"
#include "ruv/platform/base/SplatCallbacks.h"

#include "tests/support/Test.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using Shutdown::eExitType;

class ShutdownTest : public testing::Test {
protected:
    Qv::Ptr<Shutdown::iCallback> addMark(char mark, int order)
    {
        // The callback holds `this` in a list that outlives the fixture, so each test has to run
        // or remove its marks before it ends.
        return Shutdown::addCallback([this, mark](eExitType) { ran += mark; }, order);
    }

    std::string ran;
};

TEST_F(ShutdownTest, RunsEachOnceByOrderAndThenAsAdded)
{
    addMark('d', 100000);
    addMark('b', 701);
    addMark('c', 701);
    addMark('a', -1);
    Shutdown::removeCallback(addMark('x', 701));
    // An empty function isn't registered, and the handle is null.
    EXPECT_FALSE(Shutdown::addCallback(std::function<void(eExitType)>(), 0));

    Shutdown::executeCallbacks(eExitType::normal);
    Shutdown::executeCallbacks(eExitType::normal);
    EXPECT_EQ(ran, "abcd");
}

TEST_F(ShutdownTest, ACallbackMayChangeTheListFromAnyThread)
{
    auto const doomed = addMark('x', 3);
    addMark('b', 4);
    Shutdown::addCallback(
        [&](eExitType) {
            // Joining here would deadlock if the list stayed locked while a callback runs.
            std::thread([&] { Shutdown::removeCallback(doomed); }).join();
            // Order 1 is below that of the running callback, yet the new one still gets its turn,
            // before 'b' at 4.
            addMark('a', 1);
        },
        2);
    Shutdown::executeCallbacks(eExitType::normal);
    EXPECT_EQ(ran, "ab");
}

TEST_F(ShutdownTest, GoesOnAfterACallbackThatThrew)
{
    Shutdown::addCallback([](eExitType) { throw std::runtime_error("failed"); }, 1);
    addMark('a', 2);
    EXPECT_THROW(Shutdown::executeCallbacks(eExitType::abnormal), std::runtime_error);
    EXPECT_EQ(ran, "");
    // The callback that threw is already off the list, so the second run goes on with 'a'.
    Shutdown::executeCallbacks(eExitType::abnormal);
    EXPECT_EQ(ran, "a");
}

TEST_F(ShutdownTest, ACallbackMayDestroyItsOwner)
{
    struct Owner {
        explicit Owner(std::unique_ptr<Owner>& holder) : self(holder) { Shutdown::addCallback(callback, 1); }
        ~Owner() { Shutdown::removeCallback(callback); }

        void shutdown(eExitType type)
        {
            EXPECT_EQ(type, eExitType::abnormal);
            // Destroys this object during its own method, and the destructor removes the callback
            // that is running. No member may be used after this line.
            self.reset();
        }

        std::unique_ptr<Owner>& self;
        Qv::Ptr<Shutdown::iCallback> callback = Qv::makePtr<Shutdown::MethodCallback<Owner>>(this, &Owner::shutdown);
    };
    std::unique_ptr<Owner> owner;
    // The constructor keeps a reference to `owner`, which is filled only when the assignment is
    // done.
    owner = std::make_unique<Owner>(owner);
    Shutdown::executeCallbacks(eExitType::abnormal);
    EXPECT_FALSE(owner);
}

TEST(SplatCallbacks, AreToldTheMessageAsTheyWereAdded)
{
    // Static, so that the lambdas can use it without a capture.
    static std::string told;
    addSplatCallback([](char const* message) { told.append("1").append(message); });
    addSplatCallback(nullptr);
    addSplatCallback([](char const* message) { told.append("2").append(message); });
    callSplatCallbacks("!");
    EXPECT_EQ(told, "1!2!");
}

}  // namespace

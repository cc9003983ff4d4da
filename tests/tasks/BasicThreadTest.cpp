#include "ruv/misc/tasks/BasicThread.h"

#include "tests/support/Test.h"

#include <functional>

namespace {

class ScriptedThread final : public BasicThread {
public:
    ~ScriptedThread() override { endThread(); }

    using BasicThread::isRunning;
    using BasicThread::thread;
    using BasicThread::wakeEvent;

    std::function<void()> body;

private:
    void threadFn() override { body(); }
};

TEST(BasicThread, EndingWakesTheBodyAndWaitsForItAndItCanBeginAgain)
{
    int stops = 0;
    ScriptedThread wrapper;
    wrapper.body = [&] {
        wrapper.wakeEvent().wait(kWaitForever);
        stops += !wrapper.isRunning();
    };
    wrapper.endThread();
    for (char const* name : {"Named", "", static_cast<char const*>(nullptr)}) {
        wrapper.beginThread(name, iThread::ePriority::belowNormal);
        EXPECT_TRUE(wrapper.isRunning());
        EXPECT_EQ(wrapper.wakeEvent().wait(0), eWaitResult::timedOut);
        EXPECT_EQ(wrapper.thread()->priority(), iThread::ePriority::belowNormal);
        wrapper.endThread();
        EXPECT_FALSE(wrapper.thread());
    }
    EXPECT_EQ(stops, 3);
}

TEST(BasicThread, ABodyThatEndsItselfAtOnceGoesNoFurther)
{
    for (int round = 0; round < 200; ++round) {
        bool wentOn = false;
        ScriptedThread wrapper;
        wrapper.body = [&] {
            wrapper.endThread();
            wentOn = true;
        };
        wrapper.beginThread("Brief", iThread::ePriority::normal);
        wrapper.endThread();
        ASSERT_FALSE(wentOn);
    }
}

}  // namespace

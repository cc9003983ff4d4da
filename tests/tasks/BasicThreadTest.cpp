#include "ruv/misc/tasks/BasicThread.h"

#include "tests/support/ForwardingThreads.h"
#include "tests/support/Signal.h"
#include "tests/support/Test.h"

#include <atomic>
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

TEST(BasicThread, AsksForAPlainThreadUnderTheGivenNameOrNone)
{
    struct RecordingThreads : support::ForwardingThreads {
        Qv::Ptr<iThread> createThread(iThread::Request const& request) override
        {
            requests.push_back(request);
            return ForwardingThreads::createThread(request);
        }
        std::vector<iThread::Request> requests;
    } threads;

    ScriptedThread wrapper;
    wrapper.body = [] {};
    for (char const* name : {"Named", "", static_cast<char const*>(nullptr)}) {
        wrapper.beginThread(name, iThread::ePriority::normal);
        wrapper.endThread();
    }
    ASSERT_EQ(threads.requests.size(), 3U);
    for (std::size_t made = 0; made < 3; ++made) {
        iThread::Request const& request = threads.requests[made];
        EXPECT_EQ(request.name, made == 0 ? "Named" : "") << made;
        EXPECT_EQ(request.function, BasicThread::threadFnS);
        EXPECT_EQ(request.argument, static_cast<BasicThread*>(&wrapper));
        EXPECT_EQ(request.stackSize, 0U);
        EXPECT_FALSE(request.exceptionHandler);
    }
}

TEST(BasicThread, ASecondBeginLeavesTheFirstThreadRunningOnItsOwn)
{
    support::Signal firstStarted;
    support::Signal releaseFirst;
    std::atomic<int> starts = 0;
    ScriptedThread wrapper;
    wrapper.body = [&] {
        if (starts++ == 0) {
            firstStarted.post();
            releaseFirst.await();
        } else {
            wrapper.wakeEvent().wait(kWaitForever);
        }
    };
    wrapper.beginThread("first", iThread::ePriority::normal);
    ASSERT_TRUE(firstStarted.await());
    Qv::Ptr<iThread> const first = wrapper.thread();
    wrapper.beginThread("second", iThread::ePriority::normal);
    EXPECT_NE(wrapper.thread(), first);

    wrapper.endThread();
    EXPECT_EQ(first->wait(0), eWaitResult::timedOut);
    releaseFirst.post();
    EXPECT_EQ(first->wait(kWaitForever), eWaitResult::signalled);
    EXPECT_EQ(starts, 2);
}

}  // namespace

/*
 * Checks the recording of named stretches of time, by one thread and by several. Recording is
 * switched for all tasks at once, and the timings are read through `summary`. The exact lists
 * expected here need a manager without tasks from another test.
 */
#include "ruv/misc/diagnostics/TimedTask.h"

#include "tests/support/HeldClock.h"
#include "tests/support/Test.h"

#include <sstream>
#include <thread>

namespace {

/// Each task as "name(label:duration ...)".
std::string summary(TimedTaskManager::NamedTimings tasks = {})
{
    // Adds to the tasks passed in, which is why "earlier" stays in front.
    TimedTaskManager::getTimings(tasks);
    std::ostringstream text;
    for (auto const& [name, timings] : tasks) {
        text << name.view() << '(';
        for (Timing const& timing : timings)
            text << timing.label << ':' << timing.end - timing.start << ' ';
        text << ')';
    }
    return text.str();
}

TEST(TimedTask, RecordsOneStretchAtATimeWhileSwitchedOn)
{
    support::HeldClock clock;
    auto const task = TimedTaskManager::createTimedTask("t");
    task->startTiming("too early");
    task->stopTiming();
    EXPECT_EQ(summary(), "t()");

    // Stretch "a" runs from its start to the first stop, 1 + 2 = 3. The start in between and the
    // second stop do nothing, and switching on what is already on keeps the recorded timings.
    TimedTaskManager::enableRecording(true);
    task->startTiming("a");
    clock.advance(1);
    task->startTiming("ignored");
    clock.advance(2);
    task->stopTiming();
    task->stopTiming();
    TimedTaskManager::enableRecording(true);

    task->startTiming("b");
    clock.advance(4);
    // Switching off closes "b" after 4; the 8 that follow and the late stop no longer count.
    TimedTaskManager::enableRecording(false);
    clock.advance(8);
    task->stopTiming();
    EXPECT_EQ(summary(), "t(a:3 b:4 )");
    EXPECT_EQ(summary({{"earlier", {}}}), "earlier()t(a:3 b:4 )");

    // Switching on again after a pause discards the earlier timings but keeps the task.
    TimedTaskManager::enableRecording(true);
    EXPECT_EQ(summary(), "t()");
}

TEST(TimedTask, AThreadHasOneTaskThatEndsWithIt)
{
    struct LateCaller {
        ~LateCaller() { EXPECT_EQ(TimedTaskManager::getTimedTask("late")->getName(), "late"); }
    };

    EXPECT_EQ(TimedTaskManager::getTimedTask("x")->getName(), "x");
    EXPECT_EQ(TimedTaskManager::getTimedTask("y")->getName(), "x");
    std::thread([] {
        // Constructed before the thread's task and therefore destroyed after it. Its destructor
        // asks for a task when the first one is gone; it must get a new one, which must not remain
        // listed either.
        thread_local LateCaller const outlivesTheTask;
        TimedTaskManager::getTimedTask("y");
        // Nobody holds the result, yet the task outlasts the thread, unlike one from
        // `getTimedTask`.
        TimedTaskManager::createTimedTask("kept");
        EXPECT_EQ(summary(), "x()y()kept()");
    }).join();
    EXPECT_EQ(summary(), "x()kept()");
}

TEST(TimedTask, SwitchingOffLeavesNoStretchOpenOnABusyThread)
{
    auto const task = TimedTaskManager::createTimedTask("busy");
    std::jthread const worker([&](std::stop_token const& stop) {
        while (!stop.stop_requested()) {
            task->startTiming("work");
            std::this_thread::yield();
            task->stopTiming();
        }
    });
    for (int round = 0; round < 200; ++round) {
        TimedTaskManager::enableRecording(true);
        std::ignore = summary();
        TimedTaskManager::enableRecording(false);
        std::string const atTheSwitch = summary();
        // Would close and record a stretch left open by the worker, and the next summary would
        // then differ from the one taken at the switch.
        task->stopTiming();
        ASSERT_EQ(summary(), atTheSwitch);
    }
}

}  // namespace

#include "ruv/misc/tasks/WorkerThreadPool.h"

#include "ruv/misc/config/RegistryConfig.h"
#include "tests/support/BlankSystemInfo.h"
#include "tests/support/Blocking.h"
#include "tests/support/Signal.h"
#include "tests/support/Test.h"

namespace {

using IntPool = Qv::Pool<int>;
using Worker = Qv::ExternalPtr<Qv::WorkerThread>;
constexpr auto kNormal = iThread::ePriority::normal;

TEST(WorkerThread, AJobSurvivesBeingEndedAndReplacedWhileItRunsAndEachRunsOnce)
{
    support::Signal started;
    support::Signal proceed;
    support::Signal finished;
    std::string ran;
    {
        Qv::WorkerThread worker;
        worker.begin(
            [&, text = std::string(40, 'a')] {
                started.post();
                proceed.await();
                ran += text;
            },
            "first", kNormal);
        ASSERT_TRUE(started.await());
        worker.end();
        worker.begin([&] { ran += "never"; }, "replaced", kNormal);
        worker.begin(
            [&] {
                ran += 'b';
                finished.post();
            },
            "second", kNormal);
        proceed.post();
        ASSERT_TRUE(finished.await());
    }
    EXPECT_EQ(ran, std::string(40, 'a') + 'b');
}

TEST(WorkerThread, AJobMayDestroyItsOwnWorker)
{
    support::Signal started;
    support::Signal destroyed;
    auto* const worker = new Qv::WorkerThread;
    worker->begin(
        [&] {
            started.await();
            delete worker;
            destroyed.post();
        },
        nullptr, kNormal);
    started.post();
    EXPECT_TRUE(destroyed.await());
}

TEST(Pool, LendsTheOldestFirstAndWakesATakerForEachReturn)
{
    for (int round = 0; round < 50; ++round) {
        IntPool pool(3);
        std::array const lent{pool.getItem(), pool.getItem(), pool.getItem()};
        std::array<IntPool::Item, 3> taken;
        std::vector<std::thread> takers;
        for (IntPool::Item& item : taken)
            takers.push_back(support::startBlocked([&] { item = pool.getItem(); }));
        for (IntPool::Item const& item : lent)
            pool.returnItem(item);
        for (std::thread& taker : takers)
            taker.join();
        ASSERT_TRUE(std::ranges::is_permutation(lent, taken));

        pool.returnItem(lent[2]);
        pool.returnItem(lent[0]);
        ASSERT_EQ(pool.getItem(), lent[2]);
    }
    Shutdown::executeCallbacks(Shutdown::eExitType::normal);  // The pools have withdrawn theirs.
}

TEST(Pool, OnceClosedItServesEveryWaiterAndKeepsNothing)
{
    IntPool pool(0);
    IntPool::Item const only = pool.getItem();
    std::atomic<int> served = 0;
    auto const take = [&] { served += pool.getItem() != only; };
    std::thread takers[] = {support::startBlocked(take), support::startBlocked(take)};
    EXPECT_EQ(served, 0);

    Shutdown::executeCallbacks(Shutdown::eExitType::normal);
    for (std::thread& taker : takers)
        taker.join();
    EXPECT_EQ(served, 2);
    pool.returnItem(only);
    EXPECT_EQ(only.useCount(), 1U);
}

TEST(WorkerThreadPool, AtTheLimitOfItsSettingAJobWaitsForAReturnedWorker)
{
    GlobalConfig().setValue("numReaderThreads", 1);
    support::Signal finished;
    std::vector<Qv::ThreadId> ranOn;
    auto const job = [&] {
        ranOn.push_back(Qv::currentThreadId());
        finished.post();
    };

    Worker first = Qv::WorkerThreadPool::beginThread(job, "first", kNormal);
    ASSERT_TRUE(finished.await());
    Worker second;
    std::thread borrower =
        support::startBlocked([&] { second = Qv::WorkerThreadPool::beginThread(job, "second", kNormal); });
    Qv::WorkerThreadPool::endThread(first);
    EXPECT_FALSE(first);
    borrower.join();
    ASSERT_TRUE(finished.await());
    Qv::WorkerThreadPool::endThread(second);

    ASSERT_EQ(ranOn.size(), 2U);
    EXPECT_EQ(ranOn[0], ranOn[1]);
    EXPECT_NE(ranOn[0], Qv::currentThreadId());
}

TEST(WorkerThreadPool, LendsNoMoreWorkersThanTheMachineHasProcessors)
{
    support::BlankSystemInfo machine(2);
    ScopedService const replaced(OS().systemInfo, machine);
    auto const idle = [] {};
    Worker first = Qv::WorkerThreadPool::beginThread(idle, "first", kNormal);
    Worker second = Qv::WorkerThreadPool::beginThread(idle, "second", kNormal);
    ASSERT_NE(first, second);
    Qv::WorkerThread const* const returned = second.get();

    Worker third;
    std::thread borrower =
        support::startBlocked([&] { third = Qv::WorkerThreadPool::beginThread(idle, "third", kNormal); });
    EXPECT_FALSE(third);
    Qv::WorkerThreadPool::endThread(second);
    borrower.join();
    EXPECT_EQ(third.get(), returned);
    Qv::WorkerThreadPool::endThread(first);
    Qv::WorkerThreadPool::endThread(third);
}

}  // namespace

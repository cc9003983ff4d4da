#include "ruv/misc/tasks/DecouplingQueue.h"

#include "tests/support/CapturedLog.h"
#include "tests/support/Signal.h"
#include "tests/support/Test.h"

#include <string>

namespace {

struct Letter : iObject {
    explicit Letter(char const* text) : id(text) {}
    WispenString<char> getID() const { return id; }
    WispenString<char> id;
};

using LetterQueue = DecouplingQueue<Letter>;

constexpr auto kPriority = iThread::ePriority::normal;
constexpr unsigned kAnyProcessor = ~0u;
constexpr unsigned kShutdownOrder = 7;

/// For queues with one worker.
struct Reader : LetterQueue::Decoupler {
    Reader() : Decoupler("Reader") {}
    ~Reader() override { stopWorkers(); }

    LetterQueue& queue()
    {
        ScopedLock const held(queueLock());
        return *currentQueue();
    }

    void despatch(Qv::Ptr<Letter>& letter) override
    {
        read += letter->id.view();
        despatched.post();
    }

    void shutdown(Shutdown::eExitType type) override
    {
        Decoupler::shutdown(type);
        read += '.';
    }

    std::string read;
    support::Signal despatched;
};

void addUnannounced(LetterQueue& queue, std::initializer_list<char const*> letters)
{
    for (char const* const letter : letters)
        static_cast<void>(queue.pushBack(Qv::makePtr<Letter>(letter)));
}

TEST(DecouplingQueue, ASecondInitDrainsTheFirstQueueAndReplacesItsRegistration)
{
    Reader reader;
    reader.init(1, kPriority, kAnyProcessor, 0, kShutdownOrder, kWaitForever);
    addUnannounced(reader.queue(), {"a", "b"});
    reader.init(1, kPriority, kAnyProcessor, 0, kShutdownOrder, kWaitForever);
    EXPECT_EQ(reader.read, "ab");

    addUnannounced(reader.queue(), {"c"});
    Shutdown::executeCallbacks(Shutdown::eExitType::normal);
    EXPECT_EQ(reader.read, "abc.");
}

TEST(DecouplingQueue, OneMadeDirectlyIsDrainedByItsDestructorIfItHasThreads)
{
    for (unsigned const threads : {0, 1}) {
        Reader reader;
        {
            LetterQueue queue(threads, kPriority, iThread::kNoAffinity, 0, &reader, kWaitForever);
            addUnannounced(queue, {"a", "b", "c"});
        }
        EXPECT_EQ(reader.read, threads == 0 ? "" : "abc");
    }
}

TEST(DecouplingQueue, AWorkerLooksAtTheListWhenItsWaitTimesOut)
{
    Reader reader;
    reader.init(1, kPriority, kAnyProcessor, 0, kShutdownOrder, 1);
    addUnannounced(reader.queue(), {"a"});
    EXPECT_TRUE(reader.despatched.await());
}

TEST(DecouplingQueue, LogsARefusedPriorityAndCarriesOn)
{
    support::CapturedLog log;
    Reader reader;
    reader.init(1, iThread::ePriority{99}, kAnyProcessor, 0, kShutdownOrder, kWaitForever);
    addUnannounced(reader.queue(), {"a"});
    reader.queue().signalWork();
    EXPECT_TRUE(reader.despatched.await());
    EXPECT_EQ(log.take(), "Failed to set process priority (Reader)\n");
}

}  // namespace

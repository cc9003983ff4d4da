/*
 * Exercises files on a real file system: opening, positions, sizes, times, closing, and
 * asynchronous operations reported through a completion port. Most tests open a file in the
 * scratch folder through one helper and then check its contents by a separate read of the path. An
 * asynchronous operation is queued on an attached file, and its outcome is fetched later with
 * wait(). The last test checks the support class that makes chosen operations fail.
 */
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"

#include "tests/support/FailingFiles.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <atomic>
#include <thread>
#include <tuple>

#include <sys/stat.h>

namespace {

using Behaviour = iFile::eOpenBehaviour;
using Status = iCompletionPort::eStatus;
using Time = iFile::eTimeType;
using support::readFile;
using support::scratchPath;
using support::writeFile;

Qv::Ptr<iFile> open(WispenString<wchar_t> const& path, unsigned access, Behaviour behaviour = Behaviour::openExisting)
{
    return OS().files().openFile(path, access, behaviour, iFile::eShareMode::none, iFile::kNoFlags);
}

TEST(DiskFile, EachBehaviourTreatsMissingAndExistingFilesItsOwnWay)
{
    struct Case {
        Behaviour behaviour;
        bool opensMissing;
        bool opensExisting;
        char const* contentsLeft;
    };
    // Each round first opens a path that doesn't exist, then writes "old" there and opens it
    // again. The handles are temporaries, closed at the end of their statements, so the contents
    // are read with no file open.
    for (auto const& [behaviour, opensMissing, opensExisting, contentsLeft] :
         {Case{Behaviour::openExisting, false, true, "old"}, Case{Behaviour::createNew, true, false, "old"},
          Case{Behaviour::openOrCreate, true, true, "old"}, Case{Behaviour::createEmpty, true, true, ""}}) {
        SCOPED_TRACE(static_cast<int>(behaviour));
        auto const path = scratchPath(L"file" + std::to_wstring(static_cast<int>(behaviour)));
        EXPECT_EQ(bool(open(path, iFile::writeAccess, behaviour)), opensMissing);
        EXPECT_EQ(bool(open(writeFile(path, "old"), iFile::writeAccess, behaviour)), opensExisting);
        EXPECT_EQ(readFile(path), contentsLeft);
    }
    // Neither a folder nor an empty path opens as a file.
    EXPECT_FALSE(open(scratchPath(), iFile::readAccess));
    EXPECT_FALSE(open(L"", iFile::readAccess));
}

TEST(DiskFile, OnlyOperationsWithoutAnOffsetMoveThePosition)
{
    auto const path = scratchPath(L"positions");
    auto const file = open(path, iFile::readWriteAccess, Behaviour::createEmpty);
    EXPECT_EQ(file->getFileName(), path);
    EXPECT_TRUE(file->write("abcd", 4));
    EXPECT_TRUE(file->write(nullptr, 0));
    // The position stays at 4 while the file grows to 8 bytes, with zeros in the gap at 4 and 5.
    // The later read() therefore gets two zeros and "xy", and leaves the position at 8.
    EXPECT_TRUE(file->writeAt(6, "xy", 2));
    EXPECT_EQ(file->getPosition(), 4u);

    char bytes[16];
    EXPECT_EQ(std::string(bytes, file->readAt(1, bytes, 2)), "bc");
    // read() runs before the string is built from `bytes`, since its count is an argument of the
    // constructor.
    EXPECT_EQ(std::string(bytes, file->read(bytes, sizeof bytes)), std::string("\0\0xy", 4));
    EXPECT_EQ(file->read(bytes, 1), 0u);
    // Shortening the file doesn't pull the position back: it stays at 8, beyond the new end.
    EXPECT_TRUE(file->truncate(3));
    EXPECT_EQ(file->getPosition(), 8u);
    EXPECT_EQ(readFile(path), "abc");

    writeFile(path, "written by another");
    // The size is that of the file now, 18 characters, and not one remembered from this object's
    // own writes.
    EXPECT_EQ(file->getSize(), 18u);
}

TEST(DiskFile, CountsOffsetsIn64Bits)
{
    // 5 GiB doesn't fit in 32 bits. The file is sparse, so it takes hardly any room on disk.
    constexpr std::uint64_t kFar = 5ull << 30;
    auto const file = open(scratchPath(L"sparse"), iFile::readWriteAccess, Behaviour::createEmpty);
    EXPECT_TRUE(file->positionAt(kFar) && file->write("z", 1));
    EXPECT_EQ(file->getSize(), kFar + 1);
    // An offset of 64 set bits is beyond what a file can have, and the refusal leaves the position
    // where it was.
    EXPECT_FALSE(file->positionAt(~0ull));
    EXPECT_FALSE(file->writeAt(~0ull, "z", 1));
    EXPECT_EQ(file->getPosition(), kFar + 1);
}

TEST(DiskFile, ReportsWritesThatAreRefused)
{
    // On Linux this device opens normally and then refuses each write for want of space.
    EXPECT_FALSE(open(L"/dev/full", iFile::writeAccess)->write("x", 1));
    auto const readOnly = open(writeFile(scratchPath(L"read-only"), "old"), iFile::readAccess);
    EXPECT_FALSE(readOnly->write("x", 1));
    EXPECT_FALSE(readOnly->truncate(0));
}

TEST(DiskFile, OnceClosedNeverTouchesTheFileThatGetsItsDescriptor)
{
    auto file = open(scratchPath(L"first"), iFile::writeAccess, Behaviour::createEmpty);
    EXPECT_TRUE(file->write("one", 3));
    EXPECT_TRUE(file->close());
    EXPECT_FALSE(file->isOpen());

    // The system hands out the lowest free descriptor, so this file gets the number that the first
    // one had. A closed object that still used its number would write "stray" here, or close this
    // file when called again or destroyed.
    auto const next = open(scratchPath(L"second"), iFile::writeAccess, Behaviour::createEmpty);
    EXPECT_FALSE(file->write("stray", 5));
    EXPECT_FALSE(file->close());
    file = nullptr;
    EXPECT_TRUE(next->write("two", 3));
    EXPECT_EQ(readFile(scratchPath(L"first")), "one");
    EXPECT_EQ(readFile(scratchPath(L"second")), "two");
}

TEST(DiskFile, ReadsOnAfterAShortCount)
{
    ASSERT_EQ(mkfifo((support::scratchFolder() / "pipe").c_str(), 0600), 0);
    // A pipe delivers the text in parts, so read() has to go on until the buffer is full or the
    // input ends. The buffer is one byte too large, so only the writer's closing can end it.
    std::string const sent(1 << 20, 'p');  // Many times what a pipe holds.
    // Opening either end of a pipe waits for the other, so the writer needs its own thread.
    std::jthread const writer([&] { writeFile(scratchPath(L"pipe"), sent); });
    std::string received(sent.size() + 1, 0);
    EXPECT_EQ(open(scratchPath(L"pipe"), iFile::readAccess)->read(received.data(), received.size()), sent.size());
}

TEST(DiskFile, IsNotInheritedByOtherPrograms)
{
    auto const file = open(scratchPath(L"not-inherited"), iFile::writeAccess, Behaviour::createEmpty);
    // The shell's child lists its own descriptors. The first grep counts the lines that name the
    // file, and the second succeeds only if that count is exactly 0.
    EXPECT_EQ(std::system("ls -l /proc/self/fd/ | grep -c not-inherited | grep -qx 0"), 0);
}

TEST(DiskFile, KeepsTimesIn100NanosecondsFrom1970)
{
    auto const path = writeFile(scratchPath(L"timed"), "");
    auto const file = open(path, iFile::readAccess);
    // Dividing by 10,000,000 gives 1,000,000,000 seconds, and the remaining 1,234,567 units of 100
    // ns make 123,456,700 ns.
    EXPECT_TRUE(file->setTime(Time::modified, 10'000'000'001'234'567));
    EXPECT_TRUE(file->setTime(Time::accessed, 70'000'000));
    // The time of creation can't be set.
    EXPECT_FALSE(file->setTime(Time::created, 1));

    struct stat status;
    ASSERT_EQ(stat((support::scratchFolder() / "timed").c_str(), &status), 0);
    EXPECT_EQ(status.st_mtim.tv_sec, 1'000'000'000);
    EXPECT_EQ(status.st_mtim.tv_nsec, 123'456'700);
    EXPECT_EQ(file->getTime(Time::accessed), 70'000'000u);

    // Without a value the present time is set, which is later than the modified time of 2001, and
    // that one must stay as it was.
    EXPECT_TRUE(OS().files().setFileTime(path, Time::accessed));
    EXPECT_GT(file->getTime(Time::accessed), file->getTime(Time::modified));
    EXPECT_EQ(file->getTime(Time::modified), 10'000'000'001'234'567u);
}

// A context that carries one number, by which a test recognises the entry of its operation.
class Label final : public iAsyncContext {
public:
    explicit Label(std::uint64_t value) : value_(value) {}
    std::uint64_t getValue() const override { return value_; }

private:
    std::uint64_t value_;
};

TEST(CompletionPort, ReportsTheOperationsOfAttachedFilesInOrder)
{
    auto const port = OS().files().createCompletionPort();
    auto const file = open(scratchPath(L"async"), iFile::readWriteAccess, Behaviour::createEmpty);
    // An asynchronous operation needs a port to report to, and a file belongs to one port at most.
    EXPECT_FALSE(file->writeAsync("lost", 4, nullptr));
    EXPECT_FALSE(port->attach(nullptr));
    EXPECT_TRUE(port->attach(file));
    EXPECT_FALSE(OS().files().createCompletionPort()->attach(file));

    char bytes[8] = {};
    EXPECT_TRUE(file->writeAsync("abc", 3, Qv::makePtr<Label>(1ull << 40)));
    EXPECT_TRUE(file->readAtAsync(1, bytes, 7, nullptr));
    // Queuing succeeds even for an impossible offset; the failure shows up in the entry.
    EXPECT_TRUE(file->writeAtAsync(~0ull, "x", 1, Qv::makePtr<Label>(3)));
    EXPECT_TRUE(file->readAsync(bytes, 7, Qv::makePtr<Label>(4)));
    port->postStop();

    using Entry = std::tuple<Status, std::uint32_t, std::uint64_t>;
    // The read at 1 gets 2 of the 7 bytes asked for, and its null context is reported as 0. The
    // last read starts at 3, the end of the file, and succeeds with none, so `bytes` still holds
    // "bc".
    for (Entry const& expected :
         {Entry{Status::succeeded, 3, 1ull << 40}, Entry{Status::succeeded, 2, 0}, Entry{Status::failed, 0, 3},
          Entry{Status::succeeded, 0, 4}, Entry{Status::stopped, 0, 0}}) {
        auto const [status, count, context] = port->wait();
        EXPECT_EQ(Entry(status, count, context), expected);
    }
    EXPECT_STREQ(bytes, "bc");
}

TEST(CompletionPort, GivesEachEntryAndEachStopToOneWaiter)
{
    constexpr int kWaiters = 4;
    constexpr std::uint64_t kWrites = 2000;
    auto const port = OS().files().createCompletionPort();
    auto const file = open(scratchPath(L"busy"), iFile::writeAccess, Behaviour::createEmpty);
    ASSERT_TRUE(port->attach(file));

    std::atomic<std::uint64_t> sum = 0;
    std::vector<std::jthread> waiters;
    for (int i = 0; i < kWaiters; ++i) {
        waiters.emplace_back([&] {
            // A stop ends one waiter and is used up by it, so there must be as many stops as
            // waiters, or clear() would join a thread that waits forever.
            for (auto entry = port->wait(); entry.status != Status::stopped; entry = port->wait())
                sum += entry.context;
        });
    }
    for (std::uint64_t i = 1; i <= kWrites; ++i)
        EXPECT_TRUE(file->writeAtAsync(i, "x", 1, Qv::makePtr<Label>(i)));
    for (int i = 0; i < kWaiters; ++i)
        port->postStop();
    // Joins the threads, so the sum is final when it is read. Labels 1 to 2000 add up to
    // 2,001,000; a lost or doubled entry would change that.
    waiters.clear();
    EXPECT_EQ(sum, kWrites * (kWrites + 1) / 2);
}

TEST(FailingFiles, FailsTheChosenOperationsAndNoOthers)
{
    auto const path = scratchPath(L"faulty");
    support::FailingFiles files;
    // Operations of different kinds share one count: opening is the first, "ab" the second and
    // "cd" the third, which fails.
    files.failNth(3);
    auto const file = open(path, iFile::writeAccess, Behaviour::createEmpty);
    EXPECT_TRUE(file->write("ab", 2));
    EXPECT_FALSE(file->write("cd", 2));
    EXPECT_TRUE(file->write("ef", 2));
    EXPECT_EQ(files.failures(), 1u);
    // The failed write is counted too.
    EXPECT_EQ(files.count(support::FileOperation::write), 3u);

    // Unlike the single failure above, this one holds for each removal and leaves writes alone.
    files.failAll(support::FileOperation::remove);
    EXPECT_TRUE(file->write("g", 1));
    EXPECT_FALSE(OS().files().deleteFile(path));
    EXPECT_FALSE(OS().files().deleteFile(path));
    // The refused "cd" left no bytes and no gap, and the file is still there after two refused
    // removals.
    EXPECT_EQ(readFile(path), "abcefg");
}

}  // namespace

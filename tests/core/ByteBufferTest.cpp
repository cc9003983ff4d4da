#include "ruv/misc/core/BufferPoolT.h"
#include "ruv/misc/core/BufferQueue.h"
#include "ruv/misc/core/ByteBufferImpl.h"
#include "ruv/misc/core/MediaBufferImpl.h"

#include "tests/support/CapturedLog.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/HeldClock.h"
#include "tests/support/Test.h"

#include <thread>
#include <vector>

namespace {

constexpr unsigned kMiB = 1024 * 1024;

unsigned char const* bytesOf(std::string_view text)
{
    return reinterpret_cast<unsigned char const*>(text.data());
}

Qv::Ptr<ByteBufferImpl> bufferOf(std::string_view text)
{
    return Qv::makePtr<ByteBufferImpl>(bytesOf(text), text.size(), ByteBufferImpl::kUnaligned);
}

std::string textOf(iMemHolder const& block)
{
    return {block.getBuffer(), block.getBuffer() + block.getUsed()};
}

bool isAligned(void const* address, unsigned boundary)
{
    return address && reinterpret_cast<std::uintptr_t>(address) % boundary == 0;
}

TEST(ByteBuffer, AppendsAllOrNothing)
{
    ByteBufferImpl buffer(5);
    EXPECT_TRUE(buffer.append(bytesOf("ab"), 2));
    EXPECT_EQ(buffer.getBufferAtEnd(), buffer.getBuffer() + 2);
    EXPECT_FALSE(buffer.append(bytesOf("wxyz"), 4));
    EXPECT_FALSE(buffer.append(bytesOf("w"), ~0u));
    EXPECT_EQ(buffer.getSpace(), 3u);
    EXPECT_TRUE(buffer.append(bytesOf("cde"), 3));
    EXPECT_EQ(textOf(buffer), "abcde");
    EXPECT_EQ(buffer.getBufferAtEnd(), nullptr);

    EXPECT_TRUE(buffer.flush(0x100 + 'z'));
    EXPECT_EQ(buffer.getUsed(), 0u);
    EXPECT_TRUE(buffer.setUsed(5));
    EXPECT_EQ(textOf(buffer), "zzzzz");
}

TEST(ByteBuffer, TheUsedBytesNeverLeaveTheBlock)
{
    auto const buffer = bufferOf("abcdef");
    EXPECT_FALSE(buffer->setUsed(7));
    EXPECT_FALSE(buffer->append(~0u));
    EXPECT_EQ(textOf(*buffer), "abcdef");

    Qv::BufferQueue queue;
    queue.addBuffer(buffer);
    queue.readData(2);
    EXPECT_FALSE(buffer->setUsed(6));
    EXPECT_EQ(textOf(*buffer), "cdef");

    ASSERT_TRUE(buffer->reAlloc(3));
    EXPECT_EQ(textOf(*buffer), "c");
    ASSERT_TRUE(buffer->reAlloc(1));
    EXPECT_EQ(buffer->getUsed(), 0u);
    EXPECT_FALSE(buffer->append(bytesOf("x"), 1));
}

TEST(ByteBuffer, AlignedBlocksCannotBeResized)
{
    for (unsigned const alignment : {2u, 4u, 16u, 4096u}) {
        SCOPED_TRACE(alignment);
        ByteBufferImpl buffer(100, alignment);
        EXPECT_TRUE(isAligned(buffer.getBuffer(), std::max(alignment, 8u)));
        EXPECT_FALSE(buffer.reAlloc(200));
        EXPECT_EQ(buffer.getSize(), 100u);
    }
}

TEST(ByteBuffer, WithoutItsBlockItTakesNoBytes)
{
    for (unsigned const alignment : {0u, 3u, 24u}) {
        SCOPED_TRACE(alignment);
        ByteBufferImpl buffer(bytesOf("abc"), 3, alignment);
        EXPECT_EQ(buffer.getBuffer(), nullptr);
        EXPECT_EQ(buffer.getBufferAtEnd(), nullptr);
        EXPECT_FALSE(buffer.append(bytesOf("a"), 1));
        EXPECT_FALSE(buffer.append(1));
        EXPECT_FALSE(buffer.flush(0));
        EXPECT_EQ(buffer.getUsed(), 0u);
    }
}

TEST(ByteBuffer, AFailedResizeKeepsTheBytes)
{
    auto const buffer = bufferOf("abc");
    {
        support::FailingAllocator const exhausted(0);
        EXPECT_FALSE(buffer->reAlloc(100));
        EXPECT_THROW(ByteBufferImpl(1), Qv::Exception::BadAlloc);
    }
    EXPECT_EQ(buffer->getSize(), 3u);
    EXPECT_TRUE(buffer->reAlloc(100'000));
    EXPECT_EQ(textOf(*buffer), "abc");
}

TEST(BufferQueue, ReadsAcrossBuffersAndStopsAtTheEnd)
{
    Qv::BufferQueue queue;
    auto const first = bufferOf("abc");
    auto const second = bufferOf("defgh");
    for (auto const& buffer : {first, bufferOf(""), second, bufferOf("ijkl")})
        queue.addBuffer(buffer);

    EXPECT_EQ(textOf(*queue.readData(0)), "");
    EXPECT_EQ(textOf(*queue.readData(6)), "abcdef");
    EXPECT_EQ(first.useCount(), 1u);
    EXPECT_EQ(textOf(*second), "gh");
    EXPECT_EQ(queue.getTotalBytes(), 6u);
    EXPECT_EQ(textOf(*queue.readData(~0u)), "ghijkl");

    queue.addBuffer(bufferOf("m"));
    queue.reset();
    EXPECT_EQ(textOf(*queue.readData(1)), "");
}

class BufferPool : public testing::Test {
protected:
    BufferPool() { BufferPoolT::pool().purge(); }

    static void const* retire(unsigned size, unsigned alignment = ByteBufferImpl::kUnaligned)
    {
        return ByteBufferImpl(size, alignment).getBuffer();
    }

    static std::string report()
    {
        support::CapturedLog log;
        OS().reclaimer().reportUsage();
        return log.text();
    }
};

TEST_F(BufferPool, HandsOutABlockThatIsALittleLarger)
{
    retire(2 * kMiB + 16384);
    ByteBufferImpl const fresh(2 * kMiB);
    EXPECT_EQ(fresh.getSize(), 2 * kMiB);
    EXPECT_EQ(ByteBufferImpl(2 * kMiB + 1).getSize(), 2 * kMiB + 16384);

    retire(kMiB + 1);
    EXPECT_EQ(ByteBufferImpl(kMiB - 1).getSize(), kMiB - 1);
    EXPECT_EQ(ByteBufferImpl(kMiB).getSize(), kMiB + 1);
}

TEST_F(BufferPool, LooksOnlyAtTheOldestBlockOfASize)
{
    void const* const older = retire(2 * kMiB, 16);
    void const* const newer = retire(2 * kMiB, 64);

    ByteBufferImpl const passedOver(2 * kMiB, 64);
    EXPECT_NE(passedOver.getBuffer(), newer);
    ByteBufferImpl const first(2 * kMiB, 16);
    EXPECT_EQ(first.getBuffer(), older);
    EXPECT_EQ(ByteBufferImpl(2 * kMiB, 64).getBuffer(), newer);
}

TEST_F(BufferPool, KeepsBlocksAboveOneMiBUntilTheReclaimerPurges)
{
    retire(kMiB);
    retire(kMiB + 1);
    retire(kMiB + kMiB / 2);
    EXPECT_EQ(report(), "ByteBuffer::pool\n   2 buffers cached\n   2.5 MB in use\n");
    OS().reclaimer().purge();
    EXPECT_EQ(report(), "ByteBuffer::pool\n   0 buffers cached\n   0 bytes in use\n");
}

TEST_F(BufferPool, ReclaimingFreesWhatHasWaitedOverASecond)
{
    support::HeldClock clock;
    retire(2 * kMiB);
    clock.advance(1);
    retire(3 * kMiB);
    clock.advance(1000);
    OS().reclaimer().reclaim();
    EXPECT_EQ(report(), "ByteBuffer::pool\n   1 buffers cached\n   3.0 MB in use\n");
}

TEST_F(BufferPool, TakesABlockBackWhenMemoryIsExhausted)
{
    auto buffer = Qv::makePtr<ByteBufferImpl>(2 * kMiB);
    {
        support::FailingAllocator const exhausted(0);
        buffer = nullptr;
    }
    bool const entryWasRefused = support::FailingAllocator::kSeesGlobalNew;
    EXPECT_EQ(ByteBufferImpl(2 * kMiB - 1).getSize(), entryWasRefused ? 2 * kMiB - 1 : 2 * kMiB);
}

TEST_F(BufferPool, NeverGivesOneBlockToTwoThreads)
{
    std::vector<std::jthread> threads;
    for (unsigned char mark = 1; mark <= 4; ++mark) {
        threads.emplace_back([mark] {
            for (int round = 0; round < 100; ++round) {
                ByteBufferImpl buffer(kMiB + 1);
                *buffer.getBuffer() = mark;
                OS().reclaimer().reclaim();
                ASSERT_EQ(*buffer.getBuffer(), mark);
            }
        });
    }
}

TEST(MediaBuffer, WrapsAnAlignedBlock)
{
    MediaBufferImpl buffer(4096);
    unsigned char* data = nullptr;
    unsigned size = 0;
    ASSERT_TRUE(buffer.lockBuffer(&data, &size));
    EXPECT_TRUE(isAligned(data, 16));
    EXPECT_EQ(size, 4096u);

    EXPECT_TRUE(buffer.unlockBuffer(0, 100));
    EXPECT_EQ(buffer.getSpace(), 3996u);
    EXPECT_TRUE(buffer.unlockBuffer(0, 5000));
    EXPECT_EQ(buffer.getUsed(), 4096u);
}

TEST(MediaBuffer, WithoutABlockItStillHasItsDescription)
{
    MediaBufferImpl buffer;
    unsigned char byte = 0;
    unsigned char* data = &byte;
    unsigned size = 1;
    EXPECT_FALSE(buffer.lockBuffer(&data, &size));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_FALSE(buffer.unlockBuffer(0, 1));
    EXPECT_FALSE(buffer.setUsed(0));

    auto const description = [&] { return std::tuple(buffer.getFlags(), buffer.getType(), buffer.getTimeStamp()); };
    EXPECT_EQ(description(), std::tuple(0u, 1u, 0ul));
    EXPECT_TRUE(buffer.setFlags(2) && buffer.setType(3) && buffer.setTimeStamp(1ul << 40));
    EXPECT_EQ(description(), std::tuple(2u, 3u, 1ul << 40));
}

TEST(MediaBuffer, EachSignalLetsOneWaitThrough)
{
    MediaBufferImpl buffer(1);
    EXPECT_EQ(buffer.waitForWrite(0), eWaitResult::timedOut);
    EXPECT_EQ(buffer.waitForRead(0), eWaitResult::signalled);
    EXPECT_EQ(buffer.waitForRead(0), eWaitResult::timedOut);

    std::jthread const producer([&] {
        buffer.waitForWrite(kWaitForever);
        *buffer.getBuffer() = 42;
        buffer.signalRead();
    });
    buffer.signalWrite();
    ASSERT_EQ(buffer.waitForRead(kWaitForever), eWaitResult::signalled);
    EXPECT_EQ(*buffer.getBuffer(), 42);
}

}  // namespace

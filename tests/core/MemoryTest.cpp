/*
 * Checks the allocation functions, from the global operators to sized blocks and movable handles,
 * and then some small library services. Allocators that refuse requests replace the normal one
 * inside narrow scopes, and most results are examined after those scopes, when the test framework
 * can allocate again. Blocks keep their size, so resizing and disposal need only the pointer or
 * handle.
 */
#include "ruv/misc/core/MemoryBlocks.h"

#include "ruv/misc/core/ComInitialisor.h"
#include "ruv/misc/core/Copier.h"
#include "ruv/misc/core/Exception.h"
#include "ruv/misc/core/Version.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/Test.h"

#include <gmock/gmock.h>

#include <climits>
#include <cstring>

namespace {

TEST(GlobalOperators, GoToThePlatformsAllocator)
{
    if (!support::FailingAllocator::kSeesGlobalNew)
        GTEST_SKIP() << "The sanitizer has operators of its own";

    // It starts as a non-null address, so a null afterwards can only come from the refused
    // request.
    void* refused = &refused;
    std::size_t releases = 0;
    {
        // Two requests are granted, the one for 0 bytes included, and the third is refused.
        support::FailingAllocator const allocator(2);
        operator delete(operator new(0));
        operator delete[](operator new[](8));
        refused = operator new(8, std::nothrow);
        // The count is read inside the scope, because the allocator ends with it.
        releases = allocator.releases();
    }
    EXPECT_EQ(releases, 2u);
    EXPECT_EQ(refused, nullptr);
    EXPECT_THROW(operator delete(operator new(LONG_MAX)), Qv::Exception::BadAlloc);
}

TEST(MemoryBlocks, APointerBlockRemembersItsSizeAndKeepsWhatFits)
{
    char* data = newPtrClear(10);
    // Four bytes in front of the data hold the size, lowest byte first: 10, then three zeros, then
    // the ten cleared bytes.
    EXPECT_EQ(std::string(getDataPtr(data), 14), std::string("\x0A") + std::string(13, '\0'));

    std::memcpy(data, "0123456789", 10);
    // The address of the pointer is passed because resizing may move the block. Only the four
    // bytes that survived the shrinking are certain after growing again.
    setPtrSize(&data, 4);
    setPtrSize(&data, 16);
    EXPECT_EQ(getPtrSize(data), 16);
    EXPECT_EQ(std::string(data, 4), "0123");
    disposePtr(data);
    disposePtr(nullptr);
    EXPECT_THROW(disposePtr(newPtr(-2)), Qv::Exception::BadAlloc);
}

TEST(MemoryBlocks, TheLargestPointerBlockAsksForItsWholeSize)
{
    if (!support::FailingAllocator::kSeesGlobalNew)
        GTEST_SKIP() << "The sanitizer has operators of its own";

    /// Remembers the size of the latest request, and refuses it.
    struct RefusingAllocator final : iAllocator {
        void* allocate(std::size_t size) override
        {
            asked = size;
            Qv::Exception::throwBadAlloc();
        }
        void* reallocate(void*, std::size_t) noexcept override { return nullptr; }
        // Blocks that the native allocator gave out earlier may be released while this one is
        // installed.
        void free(void* block) noexcept override { Qv::Platform::nativeAllocator().free(block); }

        std::size_t asked = 0;
    } refusing;

    {
        ScopedService const installed(OS().allocator, refusing);
        EXPECT_THROW(static_cast<void>(newPtr(INT_MAX)), Qv::Exception::BadAlloc);
    }
    // The four bytes for the size must be added in the wider type, as the sum doesn't fit an int.
    EXPECT_EQ(refusing.asked, std::size_t{INT_MAX} + 4);
}

TEST(MemoryBlocks, AHandleStaysWhileItsBlockMoves)
{
    char** const handle = newHandleClear(5);
    (*handle)[1] = 'x';
    EXPECT_EQ(setHandleSize(handle, 3), 0);
    EXPECT_EQ(getHandleSize(handle), 3);
    EXPECT_EQ(std::string(*handle, 3), std::string("\0x\0", 3));

    // This pointer leads to the same block but isn't a handle that was given out. Disposing of it
    // must do nothing, or the real handle below would be released twice.
    char* stranger = *handle;
    disposeHandle(&stranger);
    EXPECT_EQ(getHandleSize(&stranger), 0);
    disposeHandle(handle);
    // A handle that is already disposed of also has size 0.
    EXPECT_EQ(getHandleSize(handle), 0);
}

TEST(Exception, OnlyARuntimeErrorCapturesTheStack)
{
    Qv::Exception::RuntimeError const runtime("bad cookie", "Cookie.cpp", 909);
    EXPECT_STREQ(runtime.kind(), "RuntimeError");
    EXPECT_STREQ(runtime.message(), "bad cookie");
    EXPECT_STREQ(runtime.file(), "Cookie.cpp");
    EXPECT_EQ(runtime.line(), 909);
    // The stack is captured inside the constructor, so the constructor's own name is among the
    // lines.
    EXPECT_THAT(runtime.callStack(), testing::Contains(testing::Truly([](auto const& line) {
                    return line.contains("Qv::Exception::RuntimeError::RuntimeError");
                })));

    Qv::Exception::LogicError const logic("eof", "inpstream.cpp", 1);
    EXPECT_STREQ(logic.kind(), "LogicError");
    EXPECT_TRUE(logic.callStack().empty());
}

TEST(Library, AnswersWhatTheApplicationAsksOfIt)
{
    EXPECT_STREQ(miscDllVersionStr(), "17.1.0.56344");
    EXPECT_FALSE(Qv::ComInitialisor::create(Qv::eComThreadingStyle::multiThreaded));
    EXPECT_TRUE(Copier(Copier::Type::move).isMove());
    EXPECT_FALSE(Copier(Copier::Type{1}).isMove());
}

}  // namespace

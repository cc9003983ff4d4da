#include "ruv/misc/persist/IdStamp.h"

#include "ruv/misc/core/Identified.h"
#include "ruv/misc/persist/Cookie.h"
#include "ruv/misc/persist/detail/StampMaker.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/StreamBytes.h"
#include "tests/support/Test.h"

#include <algorithm>
#include <ctime>
#include <thread>

using namespace support;

namespace {

static_assert(sizeof(IdStamp) == 12 && std::is_trivially_copyable_v<IdStamp>);

TEST(IdStamp, WritesItsWordsAsHexadecimalText)
{
    EXPECT_EQ(IdStamp(1, 2, 3).asString(), "00000001000000023");
    EXPECT_EQ(IdStamp(~0u, 0xABCDEF01, ~0u).asWString(), L"FFFFFFFFABCDEF01FFFFFFFF");
    EXPECT_EQ(IdStamp(1, 0, 3).asString(), "");
}

TEST(IdStamp, ParsesEachWordUpToItsFirstNonDigit)
{
    for (auto const& [text, stamp] : std::initializer_list<std::pair<char const*, IdStamp>>{
             {"0000000A0000000B1F", {10, 11, 31}},
             {"ffffffffabcdef01ffffffff", {~0u, 0xABCDEF01, ~0u}},
             {"12g45678      -1 0x1F.5", {0x12, ~0u, 0x1F}},
             {"0000000100000002123456789", {1, 2, 0x23456789}},
             {"0000000100000002z", {1, 2, 0}},
             {"0000000100000002", IdStamp::null()},
             {"", IdStamp::null()},
             {nullptr, IdStamp::null()},
         }) {
        SCOPED_TRACE(text ? text : "null");
        EXPECT_EQ(IdStamp(text), stamp);
        EXPECT_EQ(IdStamp(WispenString<char>(text)), stamp);
        EXPECT_EQ(IdStamp(GrowString(text)), stamp);
    }
}

TEST(IdStamp, ParserKeepsTheStampForAShortTextAndStaysWithinALongOne)
{
    IdStamp stamp(7, 8, 9);
    stamp.initFromString("00000001000000023", 16);
    EXPECT_EQ(stamp, IdStamp(7, 8, 9));
    stamp.initFromString("000000010000000234", 17);
    EXPECT_EQ(stamp, IdStamp(1, 2, 3));
    stamp.initFromString("5", 24);
    EXPECT_EQ(stamp, IdStamp(5, 0, 0));
}

TEST(IdStamp, CompareWrapsButTheOrderDoesNot)
{
    EXPECT_EQ(IdStamp(1, 5, 0).compare({1, 3, 9}), 2);
    EXPECT_EQ(IdStamp(1, 5, 0).compare({1, 5, 9}), -9);
    EXPECT_EQ(IdStamp(1, 5, 0).compare({1, 5, 0}), 0);
    EXPECT_EQ(IdStamp(~0u, 0, 0).compare({1, 5, 0}), -2);
    EXPECT_GT(IdStamp(~0u, 0, 0), IdStamp(1, 5, 0));
}

TEST(IdStamp, MagicTypeOverlapsTheCount)
{
    IdStamp stamp(1, 2, 5);
    EXPECT_FALSE(stamp.isMagic());
    stamp.setMagicType(IdStampMagic::MagicType{0x21});
    EXPECT_TRUE(stamp.isMagic());
    EXPECT_EQ(stamp.getMagicType(), 0x21u);
    EXPECT_EQ(stamp.tickCount(), (1u << 26) + 5);
    stamp.setMagicType(IdStampMagic::MagicType{2});
    EXPECT_EQ(stamp.getMagicType(), 3u);
}

TEST(IdStamp, PacksAsTerminatedText)
{
    auto const packBoth = [](PStream& stream) {
        IdStamp(1, 2, 3).pack(stream);
        IdStamp(1, 0, 3).pack(stream);
    };
    EXPECT_EQ(packedBy(packBoth), bytes("'00000001000000023' 00 00"));
}

TEST(IdStamp, UnpacksEveryRevision)
{
    struct Case {
        unsigned char revision;
        std::string stored;
        IdStamp stamp;
        bool fails;
    };
    std::string const plain = bytes("'00000001000000023' 00");
    for (Case const& c : std::initializer_list<Case>{
             {2, plain, {1, 2, 3}, false},
             {2, bytes("00"), IdStamp::null(), false},
             {'S', std::string(38, '7') + plain, {1, 2, 3}, false},
             {'S', plain, IdStamp::null(), true},
             {2, "00000001000000023", IdStamp::null(), true},
         }) {
        SCOPED_TRACE(c.stored);
        auto stream = streamOver(c.stored);
        IdStamp stamp(7, 8, 9);
        stamp.unpack(stream, c.revision);
        EXPECT_EQ(stamp, c.stamp);
        EXPECT_EQ(stream.failed(), c.fails);
    }
}

TEST(IdStamp, WarnsOfAMagicTypeOnlyInTheFirstRevision)
{
    CapturedLog log;
    auto stream = streamOver(bytes("'00000001000000024000000' 00 '00000001000000023FFFFFF' 00"
                                   "'00000001000000024000001' 00"));
    IdStamp stamp = IdStamp::null();
    stamp.unpack(stream, 2);
    stamp.unpack(stream, 1);
    EXPECT_EQ(log.take(), "");
    stamp.unpack(stream, 1);
    EXPECT_EQ(log.take(), "WARNING: Encountered Rev.1 IdStamp with out-of-range tickBits value.\n");
    EXPECT_EQ(stamp, IdStamp(1, 2, 0x4000001));
}

TEST(IdStamp, NewOnesCarryThisMachineAndSecondAndNeverRepeatAcrossThreads)
{
    constexpr std::size_t kThreads = 4, kEach = 20'000;
    std::vector<IdStamp> stamps(kThreads * kEach, IdStamp::null());
    auto const start = std::time(nullptr);
    {
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < kThreads; ++i)
            threads.emplace_back([&, i] { std::generate_n(&stamps[i * kEach], kEach, [] { return IdStamp(); }); });
    }

    std::ranges::sort(stamps);
    EXPECT_EQ(std::ranges::adjacent_find(stamps), stamps.end());
    for (IdStamp const& stamp : {stamps.front(), stamps.back()}) {
        EXPECT_EQ(static_cast<int>(stamp.machineNum()), Cookie::getLocalMachineNumber());
        EXPECT_GE(stamp.timeBits() + std::time_t{0x2FE80000}, start);
        EXPECT_LE(stamp.timeBits() + std::time_t{0x2FE80000}, std::time(nullptr));
    }
}

TEST(StampMaker, CountsWithinASecondAndOnWhileTheClockIsBehind)
{
    static std::int64_t second;
    Qv::detail::StampMaker maker(9, [] { return IdStamp::kEpoch + second; });
    for (auto const& [now, stamp] : std::initializer_list<std::pair<int, IdStamp>>{
             {-1, {9, ~0u, 0}},
             {50, {9, 50, 0}},
             {50, {9, 50, 1}},
             {51, {9, 51, 0}},
             {50, {9, 51, 1}},
             {51, {9, 51, 2}},
             {52, {9, 52, 0}},
         }) {
        second = now;
        EXPECT_EQ(maker.next(), stamp) << "at " << now;
    }
}

TEST(Identified, HasANewStampUntilItIsGivenAnother)
{
    Identified first, second;
    EXPECT_TRUE(first.id().valid());
    EXPECT_NE(first.id(), second.id());
    second.id(first.id());
    EXPECT_EQ(second.id(), first.id());
}

}  // namespace

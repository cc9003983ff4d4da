#include "ruv/misc/core/BufferQueue.h"
#include "ruv/misc/core/ByteBufferImpl.h"
#include "ruv/misc/media/H264ParameterSets.h"
#include "ruv/misc/media/LowpassFilter.h"
#include "tests/support/StreamBytes.h"
#include "tests/support/Test.h"

#include <climits>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {

using Complex = std::complex<double>;
using std::numbers::pi;

/// The filter's response at a frequency, from its response to an impulse.
Complex measuredResponse(LowpassFilter filter, double frequency)
{
    Complex sum;
    for (int n = 0; n < 2000; ++n)
        sum += filter.ProcessOneSample(n == 0) * std::polar(1.0, -2 * pi * frequency * n);
    return sum;
}

/// That of an analogue second-order low-pass, with the frequencies warped as the bilinear transform does.
Complex idealResponse(double cutoff, double quality, double frequency)
{
    Complex const s(0, std::tan(pi * frequency) / std::tan(pi * cutoff));
    return 1.0 / (s * s + s / quality + 1.0);
}

Qv::Ptr<ByteBufferImpl> unusedBufferOf(char const* notation)
{
    std::string const stream = support::bytes(notation);
    auto const buffer = Qv::makePtr<ByteBufferImpl>(static_cast<unsigned>(stream.size()));
    std::copy(stream.begin(), stream.end(), buffer->getBuffer());
    return buffer;
}

}  // namespace

TEST(LowpassFilter, RespondsAsItsAnalogueModel)
{
    std::vector<std::pair<double, double>> const factors[] = {
        {{1, 1}}, {{1.127, 0.904}, {1.264, 1.396}}, {{1.263, 0.883}, {1.33, 1.058}, {1.499, 1.772}}};
    for (auto const& sections : factors) {
        LowpassFilter const filter(2 * static_cast<int>(sections.size()), 0.1, 0.8);
        for (double frequency : {0.0, 0.05, 0.13, 0.4}) {
            Complex ideal = 1;
            for (auto const& section : sections)
                ideal *= idealResponse(0.1 * section.first, 0.8 * section.second, frequency);
            EXPECT_LT(std::abs(measuredResponse(filter, frequency) - ideal), 1e-12) << filter.order();
        }
    }
}

TEST(LowpassFilter, HoldsItsOrderToTwoFourOrSix)
{
    for (auto const& [asked, given] : {std::pair{INT_MIN, 2}, {0, 2}, {1, 2}, {3, 4}, {5, 6}, {INT_MAX, 6}})
        EXPECT_EQ(LowpassFilter(asked, 0.1, 1).order(), given);
}

TEST(LowpassFilter, KeepsItsStateWhenTunedUntilItIsReset)
{
    LowpassFilter filter(6, 0.2, 2);
    filter.ProcessOneSample(1);
    filter.Tune(0.1, 1);
    EXPECT_NE(filter.ProcessOneSample(0), 0);
    filter.ResetState();
    EXPECT_EQ(measuredResponse(filter, 0.1), measuredResponse({6, 0.1, 1}, 0.1));
}

TEST(Bilinear, MatchesComplexDivisionWithoutOverflow)
{
    for (Complex const z : {Complex(0, 0), {0, 1}, {-3, 2}, {0.5, -7}, {1e300, 2e300}}) {
        cx const mapped = cbilinear({z.real(), z.imag()});
        EXPECT_LT(std::abs(Complex(mapped.re, mapped.im) - (1.0 + z) / (1.0 - z)), 1e-15) << z;
    }
    EXPECT_TRUE(std::isnan(cbilinear({1, 0}).re) && std::isnan(cbilinear({1, 0}).im));
}

TEST(H264ParameterSets, NeedsBothHeadersInsideTheBlock)
{
    std::pair<char const*, bool> const cases[] = {
        {"000001 67 4200 00000001 68", true}, {"ff 0000000001 28 000001 e7 00", true},
        {"000001 67 000001 67", false},       {"000001 67 000001", false},
        {"000001 67 00000001", false},        {"000001 67 000001 00 0001 68", false},
        {"000001 67 000002 68", false},       {"000001", false}};
    for (auto const& [notation, present] : cases)
        EXPECT_EQ(Media::sps_pps_present(unusedBufferOf(notation)), present) << notation;
    EXPECT_FALSE(Media::sps_pps_present(nullptr));
}

TEST(H264ParameterSets, LooksOnlyAtWhatAQueueHasLeftOfABuffer)
{
    auto const buffer = unusedBufferOf("ff 000001 67 000001 68");
    buffer->setUsed(buffer->getSize());
    Qv::BufferQueue queue;
    queue.addBuffer(buffer);

    queue.readData(1);
    EXPECT_TRUE(Media::sps_pps_present(buffer));
    queue.readData(4);
    EXPECT_FALSE(Media::sps_pps_present(buffer));
}

/*
 * Converts film frame counts to video frame counts and back, and film frames to seconds and back.
 * The rate picks a cycle, the two helpers do the cycle arithmetic in 64 bits, and the 32-bit
 * functions saturate what comes out. The time functions work on the magnitude and put the sign
 * back last, adding small margins so that rounding down does not lose a frame.
 */
#include "ruv/misc/media/Pulldown.h"

#include "ruv/misc/media/FrameRateRelations.h"
#include "ruv/misc/media/detail/FlooredModulo.h"
#include "ruv/misc/media/detail/Saturate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace Qv::detail;
using Qv::FrameRate;

namespace {

constexpr double kFrameMargin = 0.001;
constexpr double kTimeMargin = 1e-6;

/// Far beyond 32 bits even without its pulldown, and far within 64.
constexpr double kFrameCeiling = 1e15;

struct Cycle {
    int filmFrames = kNoPulldownCycle;
    int videoFrames = kNoPulldownCycle;
};

Cycle cycleOf(FrameRate rate)
{
    if (rate == FrameRate::fps25 || rate == FrameRate::fps50)
        return {24, 25};
    return Qv::isAssociatedWith30FrameLabel(rate) ? Cycle{4, 5} : Cycle{};
}

std::int64_t toVideoFrames(std::int64_t filmFrames, FrameRate rate, int phase)
{
    auto const [film, video] = cycleOf(rate);
    if (film == kNoPulldownCycle)
        return filmFrames;
    // The phase wraps into the cycle, and taking the lead off again at the end keeps frame 0 at 0.
    std::int64_t const lead = flooredModulo(phase, film);
    std::int64_t const position = filmFrames + lead;
    // At 30 with phase 0, film frame 7 is one full cycle and 3 more: 1 * 5 + 3 = 8. Film frame 4
    // gives 5, so video frame 4 is the one skipped, the repeat of 3.
    return position / film * video + position % film - lead;
}

std::int64_t toFilmFrames(std::int64_t videoFrames, FrameRate rate, int phase)
{
    auto const [film, video] = cycleOf(rate);
    if (film == kNoPulldownCycle)
        return videoFrames;
    std::int64_t const lead = flooredModulo(phase, video);
    std::int64_t const position = videoFrames + lead;
    // At 30 with phase 0, video frames 8 and 9 both give film frame 1 * 4 + 3 = 7.
    std::int64_t const inCycle = std::min<std::int64_t>(position % video, film - 1);  // The last one is a repeat.
    return position / video * film + inCycle - lead;
}

}  // namespace

double playback_fps(FrameRate rate)
{
    return Qv::getFramesPerSecond(rate);
}

double vid_fps(FrameRate rate)
{
    return Qv::getFramesPerSecond(rate);
}

bool can_add_pulldown(FrameRate rate)
{
    return pd_cycle_size(rate) != kNoPulldownCycle;
}

bool can_remove_pulldown(FrameRate rate)
{
    return can_add_pulldown(rate);
}

int pd_cycle_size(FrameRate rate)
{
    return cycleOf(rate).videoFrames;
}

int pd_film_cycle(FrameRate rate)
{
    return cycleOf(rate).filmFrames;
}

std::int32_t add_pulldown(std::int32_t filmFrames, FrameRate rate, int phase)
{
    return saturate<std::int32_t>(toVideoFrames(filmFrames, rate, phase));
}

std::int32_t remove_pulldown(std::int32_t videoFrames, FrameRate rate, int phase)
{
    return saturate<std::int32_t>(toFilmFrames(videoFrames, rate, phase));
}

double frames_to_tc(std::int32_t filmFrames, FrameRate rate, bool pulldown, int phase)
{
    if (filmFrames == kNoFilmFrame)
        return kNoFilmTime;

    // Widened first, because the magnitude of the lowest 32-bit number does not fit 32 bits.
    std::int64_t frames = std::abs(std::int64_t{filmFrames});
    if (pulldown)
        frames = toVideoFrames(frames, rate, phase);
    // Frame 100 at 25 without pulldown gives 100.001 / 25 + 0.000001 = 4.000041 seconds, which
    // `tc_to_frames` turns into 100.00205 and cuts to 100.
    double const seconds = (static_cast<double>(frames) + kFrameMargin) / Qv::getFramesPerSecond(rate);
    return (filmFrames < 0 ? -seconds : seconds) + kTimeMargin;
}

std::int32_t tc_to_frames(double seconds, FrameRate rate, bool pulldown, int phase)
{
    double const magnitude = std::abs(seconds);
    // NaN must leave here, since `std::min` below would hand it on to the cast.
    if (magnitude == kNoFilmTime || std::isnan(magnitude))
        return kNoFilmFrame;

    double const exact = Qv::getFramesPerSecond(rate) * (magnitude + kTimeMargin) + kFrameMargin;
    // The cap comes before the cast, as converting a double beyond the 64-bit range is undefined.
    // Infinity ends up at the cap too.
    auto frames = static_cast<std::int64_t>(std::min(exact, kFrameCeiling));
    if (pulldown)
        frames = toFilmFrames(frames, rate, phase);
    return saturate<std::int32_t>(seconds < 0 ? -frames : frames);
}

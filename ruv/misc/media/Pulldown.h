#pragma once

#include "ruv/misc/media/FrameRate.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>

// Pulldown fits film to video by showing the last frame of each cycle twice: 24 frames become 25 at the rates 25 and
// 50, and 4 become 5 at 30 and 60, with or without the 1001 factor. At any other rate counts pass through unchanged.
//
// The phase is the place in its cycle at which frame 0 stands, and may be any number. Counts saturate at 32 bits.
// Usable on any thread, and nothing here allocates.

// "No frame" and "no time", which convert into each other.
inline constexpr std::int32_t kNoFilmFrame = -1;
inline constexpr double kNoFilmTime = 1e99;

/// The cycle size of a rate without pulldown.
inline constexpr int kNoPulldownCycle = -1;

// Both are `Qv::getFramesPerSecond`.
[[nodiscard]] RUV_EXPORT double playback_fps(Qv::FrameRate rate);
[[nodiscard]] RUV_EXPORT double vid_fps(Qv::FrameRate rate);

[[nodiscard]] RUV_EXPORT bool can_add_pulldown(Qv::FrameRate rate);
[[nodiscard]] RUV_EXPORT bool can_remove_pulldown(Qv::FrameRate rate);

// The video frames and the film frames in a cycle.
[[nodiscard]] RUV_EXPORT int pd_cycle_size(Qv::FrameRate rate);
[[nodiscard]] RUV_EXPORT int pd_film_cycle(Qv::FrameRate rate);

// These two wrap the phase by different lengths, the film cycle and the video cycle, so the one undoes the other only
// for a phase within the film cycle.
[[nodiscard]] RUV_EXPORT std::int32_t add_pulldown(std::int32_t filmFrames, Qv::FrameRate rate, int phase);
[[nodiscard]] RUV_EXPORT std::int32_t remove_pulldown(std::int32_t videoFrames, Qv::FrameRate rate, int phase);

/// The seconds at a film frame: a little after its start, so that `tc_to_frames` finds the same frame again.
[[nodiscard]] RUV_EXPORT double frames_to_tc(std::int32_t filmFrames, Qv::FrameRate rate, bool pulldown, int phase);

/// The film frame at a time, rounded towards 0. `kNoFilmTime` of either sign, and NaN, give `kNoFilmFrame`.
[[nodiscard]] RUV_EXPORT std::int32_t tc_to_frames(double seconds, Qv::FrameRate rate, bool pulldown, int phase);

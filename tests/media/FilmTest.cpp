/*
 * Checks film arithmetic: gauges and their codes, perforation and foot counts, edit list codes of
 * TV standards, and pulldown between 24-frame film and faster video. Most conversions are tested
 * in both directions, and the int limits are used to show that results saturate and do not wrap.
 * The film and seconds conversions at the end build on the same pulldown cycles that the tests
 * before them pin frame by frame.
 */
#include "ruv/misc/media/FilmGauge.h"
#include "ruv/misc/media/Pulldown.h"
#include "ruv/misc/media/TVStandard.h"
#include "tests/support/Test.h"

#include <climits>
#include <cmath>
#include <vector>

using enum Qv::FrameRate;
using enum film_gauge;

TEST(FilmGauge, HasANameAndACode)
{
    EXPECT_STREQ(film_gauge_to_str(mm35ThreePerf), "35mm 3-perf");
    EXPECT_STREQ(film_gauge_to_edlstr(mm16Ink), "F16R");
    EXPECT_STREQ(film_gauge_to_str(film_gauge{99}), "INVALID");
    for (film_gauge const gauge : {mm16, mm35, mm16Ink, mm35ThreePerf, invalid})
        EXPECT_EQ(edlstr_to_film_gauge(film_gauge_to_edlstr(gauge)), gauge);
    // Gauge codes ignore case, unlike the TV standard codes further down.
    EXPECT_EQ(edlstr_to_film_gauge("f35"), mm35);
    EXPECT_EQ(edlstr_to_film_gauge(nullptr), invalid);
    EXPECT_EQ(int_to_film_gauge(16), mm16);
    EXPECT_EQ(int_to_film_gauge(35), mm35);
    EXPECT_EQ(int_to_film_gauge(70), invalid);
}

TEST(FilmGauge, CountsPerforations)
{
    EXPECT_EQ(frames_to_perfs(5, mm35ThreePerf), 15);
    EXPECT_EQ(frames_to_perfs(INT_MAX, mm35), INT_MAX);
    // The division truncates towards zero: -7 / 4 gives -1, where rounding down would give -2.
    EXPECT_EQ(perfs_to_frames(-7, mm35), -1);
    EXPECT_EQ(perfs_to_frames(INT_MIN, invalid), INT_MAX);
}

TEST(FilmGauge, WritesFeetAndFrames)
{
    // 35mm has 16 frames to the foot, so 100 frames are 6 feet and 4 frames. The text is padded to
    // eight characters, with spaces or zeros after the sign column.
    EXPECT_EQ(frames_to_feet(100, mm35, false), "    6.04");
    EXPECT_EQ(frames_to_feet(100, mm35, true), " 0006.04");
    // 16mm has 40 frames to the foot: 2 * 40 + 20 = 100.
    EXPECT_EQ(frames_to_feet(-100, mm16, false), "-   2.20");
    // 2147483648 / 16 is 134217728 feet exactly. With a number this long the text ends at the
    // point, without frame digits.
    EXPECT_EQ(frames_to_feet(INT_MIN, mm35, false), "-134217728.");
    EXPECT_EQ(frames_to_feet(100, invalid, false), "INVALID");

    // A foot does not hold a whole number of 3-perf frames. Frame 21 opens foot 1, but foot 3
    // opens at frame 64 and not at 63, since 64 * 3 perforations are exactly three feet.
    EXPECT_EQ(frames_to_foot_num(20, mm35ThreePerf), (FeetPosition{0, 20}));
    EXPECT_EQ(frames_to_foot_num(21, mm35ThreePerf), (FeetPosition{1, 0}));
    EXPECT_EQ(frames_to_foot_num(64, mm35ThreePerf), (FeetPosition{3, 0}));
    // Both parts carry the sign: -6 * 16 - 4 = -100.
    EXPECT_EQ(frames_to_foot_num(-100, mm35), (FeetPosition{-6, -4}));
    EXPECT_EQ(frames_to_foot_num(INT_MAX, mm35), (FeetPosition{134217727, 15}));
    EXPECT_EQ(frames_to_foot_num(1, invalid), (FeetPosition{-100000000, 0}));
}

TEST(FilmGauge, ReadsFeetAndFrames)
{
    for (film_gauge const gauge : {mm16, mm35, mm16Ink, mm35ThreePerf}) {
        for (int frames = -200; frames <= 200; ++frames)
            ASSERT_EQ(feet_to_frames(frames_to_feet(frames, gauge, false).c_str(), gauge), frames);
    }

    // The separator may be a point or a plus, and leading letters are skipped. A space after the
    // point ends the number, so "6. 4" has no frames. A minus counts in the first column, where
    // frames_to_feet puts it; behind a space it is passed over and " -6.04" gives +100.
    std::pair<char const*, int> const cases[] = {{"6+04", 100},
                                                 {"ft 6", 96},
                                                 {"6. 4", 96},
                                                 {" -6.04", 100},
                                                 {"6.", 96},
                                                 {"none", 0},
                                                 {nullptr, 0},
                                                 {"999999999", INT_MAX},
                                                 {"-99999999999999999999.0", INT_MIN}};
    for (auto const& [text, frames] : cases)
        EXPECT_EQ(feet_to_frames(text, mm35), frames) << text;
    EXPECT_EQ(feet_to_frames("6.04", invalid), -1);
}

TEST(TVStandard, HasEditListCodes)
{
    for (char const* code : {"P", "N", "ND", "P24"})
        EXPECT_STREQ(tv_standard_to_edlstr(edlstr_to_tv_standard(code)), code);
    EXPECT_EQ(edlstr_to_tv_standard("ND"), (TCInf{fps30M, true}));
    // "ND24" is read but not written: the same value goes out as "P24", which is why it is absent
    // from the loop above.
    EXPECT_EQ(edlstr_to_tv_standard("ND24"), (TCInf{fps24, true}));
    EXPECT_EQ(edlstr_to_tv_standard("nd"), TCInf{});
    EXPECT_EQ(edlstr_to_tv_standard(nullptr), TCInf{});
    EXPECT_STREQ(tv_standard_to_edlstr({fps50, true}), "P");
    EXPECT_STREQ(tv_standard_to_edlstr({fps24, true}), "P24");
}

TEST(Pulldown, RepeatsTheLastFrameOfEachCycle)
{
    std::vector<int> video;
    std::vector<int> film;
    for (int frame = 0; frame < 10; ++frame) {
        video.push_back(add_pulldown(frame, fps30, 0));
        film.push_back(remove_pulldown(frame, fps30, 0));
    }
    // At 30 frames four film frames fill five video frames. Video frame 4 repeats film frame 3, so
    // film frame 4 lands on video frame 5, and removing pulldown maps video frames 3 and 4 both to
    // film frame 3.
    EXPECT_EQ(video, (std::vector{0, 1, 2, 3, 5, 6, 7, 8, 10, 11}));
    EXPECT_EQ(film, (std::vector{0, 1, 2, 3, 3, 4, 5, 6, 7, 7}));

    // At 50 the cycle is 24 film frames to 25, so 48 frames gain two.
    EXPECT_EQ(add_pulldown(48, fps50, 0), 50);
    EXPECT_EQ(add_pulldown(INT_MAX, fps30, 3), INT_MAX);
    EXPECT_EQ(add_pulldown(48, fps24, 1), 48);
    EXPECT_EQ(remove_pulldown(48, fps48, 1), 48);
    EXPECT_FALSE(can_remove_pulldown(fps24));
    EXPECT_TRUE(can_add_pulldown(fps60M));
    EXPECT_EQ(pd_film_cycle(fps24), -1);
}

TEST(Pulldown, WrapsThePhaseIntoItsCycle)
{
    // Phase 3 moves the repeat to just after frame 0, so frame 1 already lands on 2.
    EXPECT_EQ(add_pulldown(1, fps30, 3), 2);
    for (int frame = 0; frame < 20; ++frame) {
        // The phase wraps by the cycle being counted: 4 film frames when adding, 5 video frames
        // when removing. Hence -1 equals 3 here and 4 below, and INT_MIN, which is 2 modulo 5,
        // equals phase 2.
        EXPECT_EQ(add_pulldown(frame, fps30, -1), add_pulldown(frame, fps30, 3));
        EXPECT_EQ(add_pulldown(frame, fps30, 9), add_pulldown(frame, fps30, 1));
        EXPECT_EQ(remove_pulldown(frame, fps30, -1), remove_pulldown(frame, fps30, 4));
        EXPECT_EQ(remove_pulldown(frame, fps30, INT_MIN), remove_pulldown(frame, fps30, 2));
    }
}

TEST(Pulldown, FilmFramesComeBackFromTheirSeconds)
{
    // The 24 film frames become 30 video frames. The extra 0.001 of a frame, applied away from
    // zero, and the added microsecond keep the way back from falling into the neighbouring frame.
    EXPECT_DOUBLE_EQ(frames_to_tc(24, fps30, true, 0), 30.001 / 30 + 1e-6);
    EXPECT_DOUBLE_EQ(frames_to_tc(-24, fps30, false, 0), -24.001 / 30 + 1e-6);

    for (Qv::FrameRate const rate : {fps24M, fps25, fps30M, fps60}) {
        for (int const frames : {INT_MIN, -1000, -2, kNoFilmFrame, 0, 1, 3, 4, 23, 24, 1000, INT_MAX}) {
            for (int phase = 0; phase < 4; ++phase) {
                for (bool const pulldown : {false, true})
                    EXPECT_EQ(tc_to_frames(frames_to_tc(frames, rate, pulldown, phase), rate, pulldown, phase), frames);
            }
        }
    }
    EXPECT_EQ(frames_to_tc(kNoFilmFrame, fps25, true, 0), 1e99);
    // Huge finite values and NaN stand for no frame, but infinity saturates to INT_MAX.
    EXPECT_EQ(tc_to_frames(-1e99, fps25, true, 0), kNoFilmFrame);
    EXPECT_EQ(tc_to_frames(NAN, fps25, true, 0), kNoFilmFrame);
    EXPECT_EQ(tc_to_frames(HUGE_VAL, fps25, true, 0), INT_MAX);
}

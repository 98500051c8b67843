/*
 * Feeds a FreezeWatchdog made-up frames and counts how often AfterFrame reports a failure. The
 * test supplies the clock, the frame length, the time scale and the ad flag, so no real time
 * passes. A still stretch may last two seconds plus two frames; the next still frame is reported,
 * once for that stretch, and frames under an ad do not count towards it.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "app/runner/FreezeWatchdog.h"

namespace brenko {
namespace {

// Frames of one length; the game stands still (time scale 0, no ad) from
// frame `stillFrom` on, for `stillFrames` frames, then runs again.
struct StretchCase {
    const char* name;
    double fps;
    int stillFrames;
    bool fails;
};
// gtest finds this by argument-dependent lookup and prints a failing case by its name rather than
// as raw bytes.
void PrintTo(const StretchCase& c, std::ostream* out) { *out << c.name; }


class FreezeWatchdogStretch : public ::testing::TestWithParam<StretchCase> {};

TEST_P(FreezeWatchdogStretch, FailsOnlyPastTwoSecondsAndTwoFrames) {
    const StretchCase& c = GetParam();
    const double frame = 1.0 / c.fps;
    FreezeWatchdog watchdog;
    int failures = 0;
    int frameNo = 0;
    auto step = [&](float timeScale, bool ad) {
        ++frameNo;
        // The clock is the frame number times the frame length, not a running sum, so rounding
        // does not build up near the limit.
        if (watchdog.AfterFrame(frameNo * frame, frame, timeScale, ad)) ++failures;
    };
    for (int i = 0; i < 5; ++i) step(1, false);
    for (int i = 0; i < c.stillFrames; ++i) step(0, false);
    step(1, false);
    // LongFailsOnce stands still for 1000 frames and still expects 1: frames past the first report
    // add nothing.
    EXPECT_EQ(failures, c.fails ? 1 : 0);
}

// At 60 fps, 2 s and two frames is 122 frames; at 10 fps, 22.
INSTANTIATE_TEST_SUITE_P(Cases, FreezeWatchdogStretch,
                         ::testing::Values(StretchCase{"TwoSecondsAt60", 60, 120, false},
                                           StretchCase{"TwoSecondsAndTwoFramesAt60", 60, 122, false},
                                           StretchCase{"OneFrameMoreAt60", 60, 123, true},
                                           StretchCase{"TwoSecondsAndTwoFramesAt10", 10, 22, false},
                                           StretchCase{"OneFrameMoreAt10", 10, 23, true},
                                           StretchCase{"LongFailsOnce", 60, 1000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FreezeWatchdog, AnAdOnScreenExcusesTheStillnessAndEachNewStretchIsJudgedAfresh) {
    const double frame = 1.0 / 60;
    FreezeWatchdog watchdog;
    int frameNo = 0;
    auto step = [&](float timeScale, bool ad) { return watchdog.AfterFrame(++frameNo * frame, frame, timeScale, ad); };
    // 600 frames are 10 s, well past the limit if the ad did not excuse them.
    for (int i = 0; i < 600; ++i) EXPECT_FALSE(step(0, true)) << "a full-screen ad may hold the game";
    for (int i = 0; i < 122; ++i) EXPECT_FALSE(step(0, false)) << "the stretch begins when the ad goes";
    EXPECT_TRUE(step(0, false));
    EXPECT_FALSE(step(1, false));
    for (int i = 0; i < 122; ++i) EXPECT_FALSE(step(0, false));
    EXPECT_TRUE(step(0, false)) << "a second stretch is reported too";
}

}  // namespace
}  // namespace brenko

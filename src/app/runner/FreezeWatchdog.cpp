/*
 * Tracks how long the time scale has stood at 0 with no ad up, and needs a call after each frame
 * because a missed moving frame would lengthen the stretch.
 */
#include "app/runner/FreezeWatchdog.h"

#include <cstdio>

namespace brenko {

namespace {
constexpr double kClockTolerance = 1e-6;
}

std::optional<std::string> FreezeWatchdog::AfterFrame(double realNow, double frameSeconds, float timeScale,
                                                      bool adOnScreen) {
    if (timeScale != 0 || adOnScreen) {
        lastMovingRealSeconds_ = realNow;
        reported_ = false;
        return std::nullopt;
    }
    const double still = realNow - lastMovingRealSeconds_;
    // With 0.02 s frames the limit is 2.04 s: a stretch of 2.04 s passes and one of 2.06 s is
    // reported, once, until a moving frame clears the flag.
    if (reported_ || still <= kFreezeRealSeconds + 2 * frameSeconds + kClockTolerance) return std::nullopt;
    reported_ = true;
    char text[160];
    std::snprintf(text, sizeof text, "time scale 0 with no ad on screen since real time %.3f s (%.3f s)",
                  lastMovingRealSeconds_, still);
    return std::string(text);
}

}  // namespace brenko

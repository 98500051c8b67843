#pragma once

#include <optional>
#include <string>

namespace brenko {

// The promise that no frame freezes: the time scale stays at 0 for no more
// than the ad manager's 2 s loading freeze while no full-screen ad is on
// screen. The runner shows it every frame under `--ads-chaos`.
//
// A stretch of standing still counts from the end of the last frame that
// was not standing still. The limit allows two frames beyond the 2 s: the
// freeze may begin just after that frame ends, and a show that fails when
// the freeze ends is answered in the frame after.
class FreezeWatchdog {
public:
    static constexpr double kFreezeRealSeconds = 2;

    // After each frame; the failure text once per stretch that outlasts the
    // limit.
    std::optional<std::string> AfterFrame(double realNow, double frameSeconds, float timeScale, bool adOnScreen);

private:
    double lastMovingRealSeconds_ = 0;
    bool reported_ = false;
};

}  // namespace brenko

#pragma once

#include <cstdint>

namespace brenko {

// The engine's clocks. Game time is scaled by `timeScale` and stands still
// at 0; real time is not scaled. Both are in seconds since the app started
// and move once per frame, at the frame's start.
struct Time {
    double time = 0;
    double realtimeSinceStartup = 0;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    float timeScale = 1;
    uint64_t frameCount = 0;

    void Advance(double realSeconds) {
        unscaledDeltaTime = realSeconds;
        deltaTime = realSeconds * timeScale;
        realtimeSinceStartup += realSeconds;
        time += deltaTime;
        ++frameCount;
    }
};

}  // namespace brenko

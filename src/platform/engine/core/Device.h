#pragma once

#include <string>
#include <vector>

namespace brenko {

// Application and device services as the phone reports and offers them.
// Main thread only.
struct Device {
    // The stored setting (0 or 1) that puts the game's window over the
    // whole screen: a view setting, set by the player in the window or in
    // the game's settings.
    static constexpr const char* kFullScreenKey = "FullScreen";

    // What the device reports.
    bool internetReachable = true;
    int systemMemoryMB = 4096;

    // What the game sets.
    int qualityLevel = 0;
    bool qualityExpensiveChanges = false;
    int targetFrameRate = -1;
    // Screen sleep time-out in seconds; -1 never sleeps, -2 the system's own.
    int sleepTimeout = -2;

    // What the game asked of the system.
    bool quitRequested = false;
    std::vector<std::string> openedUrls;

    void SetQualityLevel(int level, bool applyExpensiveChanges) {
        qualityLevel = level;
        qualityExpensiveChanges = applyExpensiveChanges;
    }
    void OpenURL(const std::string& url) { openedUrls.push_back(url); }
};

}  // namespace brenko

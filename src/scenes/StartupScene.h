#pragma once

#include <string>
#include <vector>

namespace brenko {

class Content;

class Engine;

// The designer data of the start-up scene (content/startup.json).
struct StartupContent {
    struct Page {
        std::string name;
        std::string text;
    };
    float fadeDuration = 0;
    float displayTime = 0;
    std::vector<Page> pages;

    // Throws ContentError naming the file and entry when the data is unusable.
    static StartupContent Load();
    // The same from a parsed data file.
    static StartupContent Read(const Content& file);
};

// The start-up scene: the splash pages and the `Splash` that rotates them.
void BuildStartupScene(Engine& engine, const StartupContent& content);

}  // namespace brenko

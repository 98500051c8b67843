#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "frontend/ViewSettings.h"

namespace brenko {

class Engine;
class SimulatedAdsSdk;

// Takes pictures of the current frame off-screen, by the same drawing code
// as the window; the runner's `shot` uses it. Needs no display.
class Photographer {
public:
    static constexpr SDL_Point kDefaultSize{1280, 720};

    // Throws FontMissing, ContentError (bad layout or map data) or
    // std::runtime_error; the message says what is wrong.
    explicit Photographer(SDL_Point size = kDefaultSize);
    ~Photographer();

    // Returns the reason when the picture cannot be written, else empty.
    std::string Shoot(const Engine& engine, const SimulatedAdsSdk* ads, const std::string& path,
                      const ViewSettings& view = {});

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace brenko

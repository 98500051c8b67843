#pragma once

#include <SDL.h>

namespace brenko {

// How the player has set the view up: the world's zoom (the mouse wheel)
// and whether the minimap turns with the player or keeps north up. They
// change what is drawn, never the game.
struct ViewSettings {
    static constexpr float kMinZoom = 0.4f;
    static constexpr float kMaxZoom = 2.5f;

    float zoom = 1;
    bool minimapTurns = false;

    // One notch of the wheel: up zooms in.
    void ZoomBy(int notches);
    // The mouse wheel zooms; M turns the minimap or keeps it north up.
    void Handle(const SDL_Event& event);
};

}  // namespace brenko

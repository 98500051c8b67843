#pragma once

#include <SDL.h>

namespace brenko {

// How the player has set the view up: the camera (the 3D view behind the
// car and over the shoulder, or the map from above), the world's zoom (the
// mouse wheel) and whether the minimap turns with the player or keeps north
// up. They change what is drawn, never the game. (Full screen, which the
// player keeps from one game to the next, is in the store: PlayWindow.)
struct ViewSettings {
    static constexpr float kMinZoom = 0.4f;
    static constexpr float kMaxZoom = 2.5f;

    enum class Camera { Chase, Top };

    Camera camera = Camera::Chase;
    float zoom = 1;
    bool minimapTurns = false;

    bool top() const { return camera == Camera::Top; }
    void ToggleCamera() { camera = top() ? Camera::Chase : Camera::Top; }

    // One notch of the wheel: up zooms in.
    void ZoomBy(int notches);
    // The mouse wheel zooms; M turns the minimap or keeps it north up; V,
    // or a click on `viewSwitch` (the settings panel's switch, where drawn),
    // switches between the 3D view and the map from above. True when the
    // event was the switch's click.
    bool Handle(const SDL_Event& event, const SDL_FRect* viewSwitch = nullptr);
};

}  // namespace brenko

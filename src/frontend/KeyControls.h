#pragma once

#include <SDL.h>

namespace brenko {

class Engine;
class GameObject;

// The keyboard: arrow keys or WASD hold the "Vertical" (throttle) and
// "Horizontal" (steering) axes that the car controller drives by, and walk
// the player on foot (an arcade model: straight on and turning); space is
// the engine's "space" key; Esc presses the pause button when it is shown.
class KeyControls {
public:
    static constexpr float kWalkMetresPerSecond = 5;
    static constexpr float kTurnDegreesPerSecond = 140;

    void Handle(const SDL_Event& event, Engine& engine);
    // Once per frame, before the engine's frame: the axes, and the walk.
    void Apply(Engine& engine, double seconds);

    // The walking player this frame: the shown object tagged "Player" while
    // no player vehicle is driven.
    static GameObject* Walker(const Engine& engine);
    static void Walk(GameObject& walker, float throttle, float steering, double seconds);
    // The shown, clickable pause button, if any.
    static bool PressPause(const Engine& engine);
};

}  // namespace brenko

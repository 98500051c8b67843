#pragma once

#include <set>
#include <string>

#include <SDL.h>

namespace brenko {

class Engine;
class GameObject;
class InputListener;
class Layout;

// The keyboard: arrow keys or WASD hold the "Vertical" (throttle) and
// "Horizontal" (steering) axes that the car controller drives by, and walk
// the player on foot (an arcade model: straight on and turning); space is
// the engine's "space" key; Esc clicks the first shown, clickable button
// that the layout binds to it (resume while paused, else pause).
class KeyControls {
public:
    explicit KeyControls(const Layout& layout) : layout_(layout) {}

    static constexpr float kWalkMetresPerSecond = 5;
    static constexpr float kTurnDegreesPerSecond = 140;

    // Key presses and releases (the held keys are the ones this window saw
    // go down and not yet up; leaving the window lets go of them all).
    void Handle(const SDL_Event& event, Engine& engine);
    // Once per frame, before the engine's frame: the axes, and the walk;
    // while the player types in a field the keys neither drive nor walk.
    void Apply(Engine& engine, double seconds, bool typing);

    // The walking player this frame: the first shown object tagged "Player"
    // that is no vehicle, while no player vehicle is driven.
    static GameObject* Walker(const Engine& engine);
    static void Walk(GameObject& walker, float throttle, float steering, double seconds);
    // Clicks the first clickable button the layout binds to `key`.
    bool PressKeyButton(const Engine& engine, const std::string& key) const;

    // Who hears the buttons that keys click (none: nobody).
    void Listen(InputListener* listener) { listener_ = listener; }

private:
    bool Held(SDL_Scancode a, SDL_Scancode b) const { return held_.count(a) || held_.count(b); }

    const Layout& layout_;
    InputListener* listener_ = nullptr;
    std::set<SDL_Scancode> held_;
};

}  // namespace brenko

#pragma once

#include <set>
#include <string>

#include <SDL.h>

namespace brenko {

class Engine;
class InputListener;
class Layout;

// The keyboard: arrow keys or WASD hold the "Vertical" (up and down) and
// "Horizontal" (right and left) axes, at -1, 0 or 1, that the vehicle kit
// drives by and the character kit walks by; space is the engine's "space"
// key, F and left Ctrl its "fire" key; Esc clicks the first shown,
// clickable button that the layout binds to it (resume while paused, else
// pause).
class KeyControls {
public:
    explicit KeyControls(const Layout& layout) : layout_(layout) {}

    // Key presses and releases (the held keys are the ones this window saw
    // go down and not yet up; leaving the window lets go of them all).
    // While the player types in a field, space and F are not the game's keys.
    void Handle(const SDL_Event& event, Engine& engine, bool typing = false);
    // Once per frame, before the engine's frame: the axes; while the player
    // types in a field the keys hold them at 0.
    void Apply(Engine& engine, bool typing) const;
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

#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "frontend/ButtonFocus.h"
#include "frontend/ScreenLayout.h"

namespace brenko {

class Engine;
class GameObject;
class InputListener;
class KeyControls;
class Layout;
class SimulatedAdsSdk;

// Gamepads through SDL's game-controller part (its mapping database, pads
// plugged in and out while the game runs). The left stick holds the
// "Horizontal" and "Vertical" axes by its position past a dead zone, the
// right trigger adds to "Vertical" as the throttle and the left trigger
// takes from it as the brake, by how far they are pressed; where a pad
// holds an axis away from 0 it overrides the keys'. A is the engine's
// "fire" key; B clicks the button the layout binds to "pad b" (get out,
// get in), Start the one bound to "escape" (pause, resume). The D-pad
// chooses a button in the layout's order and A then presses it, until the
// stick or a trigger is moved; over a full-screen ad, A presses its close
// control. A crash or a hit shakes the pads that can rumble.
class GamepadInput {
public:
    // Starts SDL's game-controller part (without it, no pad is heard).
    GamepadInput(const KeyControls& keys, const Layout& layout);
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    // `placed` is where the last frame drew the UI elements, in a picture
    // of size `picture`.
    void Handle(const SDL_Event& event, Engine& engine, SimulatedAdsSdk* ads,
                const std::vector<PlacedElement>& placed, SDL_Point picture);
    // Once per frame, after the keys have set the axes.
    void Apply(Engine& engine) const;
    // After the engine's frame: the rumble of a crash or a hit in it.
    void Feel(const Engine& engine);

    // The button the D-pad has chosen, while a click could reach it.
    const GameObject* chosen(const std::vector<PlacedElement>& placed) const { return focus_.Chosen(placed); }
    // The same while it is shown, for the ring drawn round it.
    const GameObject* chosen(const Engine& engine) const { return focus_.Shown(engine); }
    // Pads open now.
    size_t pads() const { return pads_.size(); }

    // Who hears the buttons and ads that pads press (none: nobody).
    void Listen(InputListener* listener) { listener_ = listener; }

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};  // -1..1, triggers 0..1
    };
    void Plugged(int deviceIndex);
    void NameUnmapped(int deviceIndex);
    void Unplugged(SDL_JoystickID id);
    void Moved(const SDL_ControllerAxisEvent& axis);
    void Pressed(Uint8 button, Engine& engine, SimulatedAdsSdk* ads, const std::vector<PlacedElement>& placed,
                 SDL_Point picture);
    float Sum(SDL_GameControllerAxis axis) const;

    const KeyControls& keys_;
    ButtonFocus focus_;
    InputListener* listener_ = nullptr;
    bool started_ = false;
    std::map<SDL_JoystickID, Pad> pads_;
    std::set<std::string> namedUnmapped_;
    int shakes_ = -1;  // the crash and hit sounds played by the last frame; -1: not counted yet
};

}  // namespace brenko

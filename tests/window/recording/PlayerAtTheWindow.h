#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "frontend/Layout.h"
#include "frontend/ScreenLayout.h"
#include "frontend/WindowFit.h"
#include "support/VirtualPad.h"

namespace brenko {

class Engine;
struct Steering;
class SimulatedAdsSdk;

// A player's hand on the real window's devices: each frame it pushes the
// SDL events of its current step (clicks where the window drew a button,
// keys held, text typed, a pointer dragged, fingers on the screen) or moves
// SDL's virtual gamepad, until the step is done, and closes the window
// after the last one. A step that waits too long fails the test and closes
// the window.
class PlayerAtTheWindow {
public:
    // The window it plays at: small, since every frame is drawn in software.
    static constexpr SDL_Point kWindow{640, 360};

    struct Seen {
        const Engine& engine;
        const SimulatedAdsSdk& ads;
        const std::vector<PlacedElement>& placed;
        const GameObject* chosen;  // the button the pad's D-pad has chosen
        const WindowFit& fit;      // where the picture sits in the window
        SDL_Window* window;
    };
    // How Click and WatchAdIfShown press: the mouse, a pad (chosen with the
    // D-pad, pressed with A; plugged in at the first step) or a finger's tap.
    enum class Hands { KeysAndMouse, Pad, Fingers };
    explicit PlayerAtTheWindow(Hands hands = Hands::KeysAndMouse);
    // A step is done when it returns true; it is called once per frame.
    using Step = std::function<bool(const Seen&)>;

    void Then(std::string what, Step step) { steps_.push_back({std::move(what), std::move(step)}); }

    void Click(const std::string& name);
    void Type(const std::string& text);
    void Hold(SDL_Scancode key, bool down);
    void Wait(double seconds);
    void WaitFor(std::string what, std::function<bool(const Seen&)> holds);
    void WaitForScene(const std::string& scene);
    // The full-screen ad that comes up (within `seconds`) plays out its
    // countdown and is closed with its X; without an ad, nothing.
    void WatchAdIfShown(double seconds = 0.2);
    // The arrow keys held to steer for the shown trigger volume tagged
    // `tag` until `done`; popups on the way closed with their buttons.
    void HeadFor(const std::string& tag, std::function<bool(const Seen&)> done);
    // Once enemies show: the arrow keys held to walk at the nearest one
    // standing, F pressed (every other frame) once it is within the
    // weapon's range, until none stands.
    void Fight();
    // A press on the element, the pointer moved by `dx` pixels over
    // `frames` frames, let go.
    void Drag(const std::string& name, float fromX, float dx, int frames);
    // The pad's stick or trigger held at `value`; a button pressed and let go.
    void PadAxis(SDL_GameControllerAxis axis, float value);
    void PadTap(SDL_GameControllerButton button);
    // A finger put (or moved) on the on-screen control, `across` and `down`
    // (-1..1) off its middle; lifted.
    void FingerOn(SDL_FingerID finger, Layout::HudItem::Show control, float across, float down);
    void Lift(SDL_FingerID finger);

    // The window's hand: called by PlayWindow at each frame's start.
    void operator()(const Engine& engine, const SimulatedAdsSdk& ads, const std::vector<PlacedElement>& placed,
                    const GameObject* chosen, const WindowFit& fit, SDL_Window* window);
    // The window resized to `size` points.
    void Resize(SDL_Point size);

    bool finished() const { return steps_.empty(); }
    // Whether the window drew the element of that name where it takes clicks.
    static bool Shows(const Seen& seen, const std::string& name) { return OnScreen(seen, name) != nullptr; }

private:
    struct Named {
        std::string what;
        Step step;
    };
    static const PlacedElement* OnScreen(const Seen& seen, const std::string& name);
    static void Push(SDL_Event event);
    // At a place of the picture, pushed at its place in the window.
    void Mouse(Uint32 type, SDL_FPoint at) const;
    void Finger(Uint32 type, SDL_FingerID finger, SDL_FPoint at) const;
    // A press at `at` (a button's middle, an ad's close control) by the hands.
    void Press(SDL_FPoint at);
    // One frame of the pad's D-pad and A towards pressing `name`; true once
    // pressed and let go.
    bool PadPress(const Seen& seen, const std::string& name);
    static void Key(SDL_Scancode key, bool down);
    // Each key held or let go as given: only the changes are pushed.
    void HoldKeys(std::initializer_list<std::pair<SDL_Scancode, bool>> keys);
    void HoldSteering(const Steering& keys);

    Hands hands_;
    WindowFit fit_{{1280, 720}};  // as this frame's Seen gave it
    SDL_Point windowSize_{1280, 720};
    std::set<SDL_FingerID> fingersDown_;
    std::unique_ptr<VirtualPad> pad_;
    SDL_GameControllerButton padDown_ = SDL_CONTROLLER_BUTTON_INVALID;  // a pad button held this frame
    Layout layout_ = Layout::Load();
    std::deque<Named> steps_;
    std::set<SDL_Scancode> held_;
    int framesOnStep_ = 0;
};

}  // namespace brenko

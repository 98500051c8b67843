#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <SDL.h>

#include "frontend/GamepadInput.h"
#include "frontend/KeyControls.h"
#include "frontend/OnScreenControls.h"
#include "frontend/PointerInput.h"
#include "frontend/ScreenLayout.h"
#include "frontend/TouchInput.h"
#include "frontend/ViewSettings.h"
#include "frontend/WindowFit.h"

namespace brenko {

class Engine;
class GameObject;
class InputListener;
class SimulatedAdsSdk;

// The game in a window at 60 frames a second: the player's mouse and
// fingers (on the buttons and on the on-screen controls), keys, gamepads
// and wheel (the zoom) go into the engine or the view, whose frame does the
// rest (physics included); each frame is drawn by the same code as the
// off-screen pictures, in the window's pixels and fitted to it keeping the
// shape asked for (the window resizes, and F11 turns full screen on and
// off). Closing the window is the app's quit.
class PlayWindow {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    // Throws NoDisplay (with how to run under Xvfb), FontMissing,
    // ContentError or std::runtime_error.
    explicit PlayWindow(SDL_Point size);
    ~PlayWindow();
    PlayWindow(const PlayWindow&) = delete;
    PlayWindow& operator=(const PlayWindow&) = delete;

    // Plays until the window is closed or the game quits; `listener`, when
    // given, hears the player's input frame by frame.
    void Play(Engine& engine, SimulatedAdsSdk& ads, InputListener* listener = nullptr);
    // Called at the start of each played frame with where the last frame
    // drew the interface, before the window reads its events: a test's hand
    // pushes synthetic SDL events here. A window with a hand plays as fast
    // as it draws: the hand acts by frames, so the events and the frames are
    // the same as at the real pace.
    using Hand = std::function<void(const Engine& engine, const SimulatedAdsSdk& ads,
                                    const std::vector<PlacedElement>& placed)>;
    void SetHand(Hand hand) { hand_ = std::move(hand); }
    // The button a gamepad's D-pad has chosen, while it is shown (a hand
    // presses with the pad where it sees the ring).
    const GameObject* padChosen(const Engine& engine) const { return pad_.chosen(engine); }
    // Where the picture sits in the window as last drawn.
    const WindowFit& fit() const { return fit_; }
    SDL_Window* sdlWindow() const;
    // Shows a frame that something else advanced (a scenario played in the
    // window) through the camera it chose, and waits out the rest of its
    // time; false once the window has been closed.
    bool Show(const Engine& engine, const SimulatedAdsSdk* ads, ViewSettings::Camera camera);

private:
    struct Parts;
    // The window's events; false on close. Input goes to the game only when
    // `engine` is given.
    bool Pump(Engine* engine, SimulatedAdsSdk* ads);
    void Draw(const Engine& engine, const SimulatedAdsSdk* ads);
    void Refit();
    void ShowFullScreen(bool full);
    void ToggleFullScreen(Engine& engine);
    // The settings panel's switch between the 3D view and the map from
    // above, where the last frame drew it.
    const SDL_FRect* ViewSwitch() const;
    void WaitForFrame();

    std::unique_ptr<Parts> parts_;
    PointerInput pointer_;
    KeyControls keys_;  // after parts_, whose layout it reads
    GamepadInput pad_;  // after keys_, whose buttons it presses
    OnScreenControls controls_;
    TouchInput touch_;
    WindowFit fit_;
    ViewSettings view_;
    std::vector<PlacedElement> placed_;
    Hand hand_;
    InputListener* listener_ = nullptr;
    Uint64 nextFrame_ = 0;
};

}  // namespace brenko

#pragma once

#include <optional>
#include <vector>

#include <SDL.h>

#include "frontend/HudView.h"
#include "frontend/ScreenLayout.h"

namespace brenko {

class Engine;
class OnScreenControls;
class PointerInput;
class SimulatedAdsSdk;

// Fingers on a touch screen, taken as the phone takes them: a finger put on
// an on-screen control works it, several fingers at once (the wheel and a
// pedal, the stick and the Fire button); the first finger put anywhere
// else is the pointer while it stays down: a tap presses the button under
// it, on the garage's surface a drag turns the view, a slider follows it, a
// tap on a full-screen ad's close control closes it. Finger events come
// with their places in the picture's pixels (WindowFit::InPicture).
class TouchInput {
public:
    // `drawn` and `placed`: where the last frame drew the on-screen
    // controls and the UI elements, in a picture of size `picture`.
    void Handle(const SDL_Event& event, Engine& engine, SimulatedAdsSdk* ads,
                const std::vector<HudView::Control>& drawn, const std::vector<PlacedElement>& placed,
                SDL_Point picture, OnScreenControls& controls, PointerInput& pointer);

private:
    // The pointer's part of a finger's event, as the mouse's would be.
    static SDL_Event AsMouse(const SDL_TouchFingerEvent& finger);

    std::optional<SDL_FingerID> pointerFinger_;
};

}  // namespace brenko

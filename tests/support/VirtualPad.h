#pragma once

#include <SDL.h>

namespace brenko {

// A gamepad that is not there: SDL's virtual game controller, with every
// stick, trigger and button of the standard layout, plugged in while it
// lives (unless unplugged before). SDL's game-controller part must be
// started (GamepadInput starts it). It hears the rumble asked of it, when
// made with one.
class VirtualPad {
public:
    enum Rumble { WithRumble, WithoutRumble };

    explicit VirtualPad(Rumble rumble = WithRumble, const char* name = "Virtual Test Pad");
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // -1..1 for the sticks (up is -1, as SDL reports it), 0..1 for the
    // triggers.
    void Axis(SDL_GameControllerAxis axis, float value);
    void Button(SDL_GameControllerButton button, bool down);
    void Unplug();

    int rumbles() const { return rumbles_; }

private:
    static int Rumbled(void* self, Uint16 low, Uint16 high);

    int deviceIndex_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    int rumbles_ = 0;
};

}  // namespace brenko

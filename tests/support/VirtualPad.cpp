/*
 * Plugs a virtual game controller into SDL and sets its axes and buttons, so that a test's input
 * reaches the game through SDL's own joystick path. The constructor attaches the device and opens
 * it; the setters write to that open handle, so they must come before Unplug. SDL calls back into
 * the object when a rumble is asked for, and the object counts those that have strength.
 */
#include "support/VirtualPad.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace brenko {

VirtualPad::VirtualPad(Rumble rumble, const char* name) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    // Rumbled gets this pointer back, so the pad must keep its address; it cannot be copied.
    desc.userdata = this;
    if (rumble == WithRumble) desc.Rumble = &VirtualPad::Rumbled;
    deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    if (deviceIndex_ < 0) throw std::runtime_error(std::string("no virtual gamepad: ") + SDL_GetError());
    joystick_ = SDL_JoystickOpen(deviceIndex_);
    if (!joystick_) throw std::runtime_error(std::string("cannot open the virtual gamepad: ") + SDL_GetError());
    // An axis at 0 is the middle of a trigger's range, which would read as half pulled.
    Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
}

VirtualPad::~VirtualPad() { Unplug(); }

// SDL ends a rumble by asking for one of no strength.
int VirtualPad::Rumbled(void* self, Uint16 low, Uint16 high) {
    if (low || high) ++static_cast<VirtualPad*>(self)->rumbles_;
    return 0;
}

// SDL's mapping of a virtual pad reads a trigger from the whole range of
// its axis: released at the bottom.
void VirtualPad::Axis(SDL_GameControllerAxis axis, float value) {
    bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    float raw = trigger ? std::clamp(value, 0.0f, 1.0f) * 2 - 1 : std::clamp(value, -1.0f, 1.0f);
    SDL_JoystickSetVirtualAxis(joystick_, axis, Sint16(std::lround(raw * SDL_JOYSTICK_AXIS_MAX)));
}

void VirtualPad::Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualPad::Unplug() {
    if (!joystick_) return;
    // The id is taken before the handle closes, since device indices can shift when other pads
    // come or go.
    SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
}

}  // namespace brenko

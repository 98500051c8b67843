/*
 * Turns SDL controller events into held axis values and one-off presses, and gives the result to
 * the engine. Handle keeps the table of open pads up to date as events arrive; Apply then sums the
 * stored axes into the engine's input once per frame, and Feel compares sound counts between
 * frames to decide on a rumble. The table is keyed by SDL's instance id, so events from a pad that
 * was not opened here fall through without effect.
 */
#include "frontend/GamepadInput.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "frontend/AdsView.h"
#include "frontend/ButtonPress.h"
#include "frontend/KeyControls.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Button.h"

namespace brenko {

namespace {
// How far a stick moves before it counts (a worn stick rests off its
// middle), and a trigger before it counts, as fractions of their travel.
constexpr float kStickDeadZone = 0.25f;
constexpr float kTriggerDeadZone = 0.05f;
// The clips whose playing shakes the pad: the car's crash and a fight's hit.
constexpr const char* kShakingClips[] = {"carCrash", "hit"};
// SDL takes rumble strength from 0 to 0xFFFF, so this is about three quarters of full for both
// motors.
constexpr Uint16 kShakeStrength = 0xC000;
constexpr Uint32 kShakeMilliseconds = 250;

// Past the dead zone the travel left is stretched to the full range again.
float PastDeadZone(float value, float deadZone) {
    // With a dead zone of 0.25, a stick at 0.625 gives 0.375 / 0.75 = 0.5, and one at 0.25 gives
    // 0, so there is no jump at the zone's border. The sign is put back afterwards.
    float beyond = std::max(0.0f, std::abs(value) - deadZone) / (1 - deadZone);
    return std::copysign(std::min(beyond, 1.0f), value);
}
}  // namespace

// A failed start is only reported: no pad is then opened, and Apply and Feel return early.
GamepadInput::GamepadInput(const KeyControls& keys, const Layout& layout) : keys_(keys), focus_(layout) {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) std::cerr << "brenko play: playing without gamepads (" << SDL_GetError() << ")\n";
}

GamepadInput::~GamepadInput() {
    // Controllers are closed while SDL's part is still running, since quitting it first would
    // leave these pointers dangling.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamepadInput::Handle(const SDL_Event& event, Engine& engine, SimulatedAdsSdk* ads,
                          const std::vector<PlacedElement>& placed, SDL_Point picture) {
    switch (event.type) {
        // SDL puts a device index in `which` when a pad is added, but an instance id when it is
        // removed or used.
        case SDL_CONTROLLERDEVICEADDED: return Plugged(event.cdevice.which);
        case SDL_JOYDEVICEADDED: return NameUnmapped(event.jdevice.which);
        case SDL_CONTROLLERDEVICEREMOVED: return Unplugged(event.cdevice.which);
        case SDL_CONTROLLERAXISMOTION: return Moved(event.caxis);
        case SDL_CONTROLLERBUTTONDOWN:
            if (pads_.count(event.cbutton.which)) Pressed(event.cbutton.button, engine, ads, placed, picture);
            return;
    }
}

void GamepadInput::Plugged(int deviceIndex) {
    // SDL counts opens of one controller, so opening a listed pad again would leave it open after
    // the single close in Unplugged.
    for (const auto& [id, pad] : pads_)
        if (id == SDL_JoystickGetDeviceInstanceID(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        std::cerr << "brenko play: cannot open the gamepad " << SDL_GameControllerNameForIndex(deviceIndex) << ": "
                  << SDL_GetError() << "\n";
        return;
    }
    // The key is the instance id, which stays with the pad while it is connected; device indexes
    // shift as others come and go.
    pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))].controller = controller;
}

// A joystick that SDL's database has no mapping for cannot be read as a
// pad: it is named once, so that the player knows why it does nothing.
void GamepadInput::NameUnmapped(int deviceIndex) {
    // SDL raises the joystick event for mapped pads too; those are left to Plugged.
    if (SDL_IsGameController(deviceIndex)) return;
    const char* name = SDL_JoystickNameForIndex(deviceIndex);
    std::string named = name ? name : "without a name";
    // The set holds names, so a second pad of the same name, or the same one plugged in again, is
    // not reported.
    if (!namedUnmapped_.insert(named).second) return;
    std::cerr << "brenko play: the gamepad \"" << named
              << "\" has no mapping in SDL's game controller database and is ignored"
                 " (SDL_GAMECONTROLLERCONFIG can add one)\n";
}

// An unplugged pad lets go of everything it held.
void GamepadInput::Unplugged(SDL_JoystickID id) {
    auto pad = pads_.find(id);
    if (pad == pads_.end()) return;
    SDL_GameControllerClose(pad->second.controller);
    // Erasing the entry drops its stored axes, so Sum no longer counts a stick that was held when
    // the pad went.
    pads_.erase(pad);
}

void GamepadInput::Moved(const SDL_ControllerAxisEvent& axis) {
    auto pad = pads_.find(axis.which);
    if (pad == pads_.end() || axis.axis >= SDL_CONTROLLER_AXIS_MAX) return;
    // SDL's axes run from -32768 to 32767, so the lowest value divides to just under -1 and needs
    // the clamp.
    float value = std::clamp(float(axis.value) / SDL_JOYSTICK_AXIS_MAX, -1.0f, 1.0f);
    bool trigger = axis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    value = PastDeadZone(value, trigger ? kTriggerDeadZone : kStickDeadZone);
    // SDL reports an axis only when it changes, so the value is kept here and Apply reads it again
    // on each frame.
    pad->second.axes[axis.axis] = value;
    // Driving or walking again: the D-pad's choice is let go, and A fires.
    if (value != 0) focus_.Clear();
}

void GamepadInput::Pressed(Uint8 button, Engine& engine, SimulatedAdsSdk* ads, const std::vector<PlacedElement>& placed,
                           SDL_Point picture) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            // A means one thing at a time: a covering ad comes first, then the D-pad's choice, and
            // only with neither does it fire.
            if (ads && AdsView::Covers(*ads)) {
                SDL_FRect close = AdsView::CloseControl(picture);
                PressAd(*ads, {close.x + close.w / 2, close.y + close.h / 2}, picture, listener_);
            } else if (GameObject* chosen = focus_.Chosen(placed)) {
                PressButton(*chosen->GetComponent<Button>(), listener_);
            } else {
                engine.input.PressKey("fire");
            }
            return;
        case SDL_CONTROLLER_BUTTON_B: keys_.PressKeyButton(engine, "pad b"); return;
        case SDL_CONTROLLER_BUTTON_START: keys_.PressKeyButton(engine, "escape"); return;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: case SDL_CONTROLLER_BUTTON_DPAD_LEFT: focus_.Step(-1, placed); return;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: focus_.Step(1, placed); return;
    }
}

// The sum is not limited: two pads pushed right give 2, and opposite pushes cancel out. Apply does
// the clamping.
float GamepadInput::Sum(SDL_GameControllerAxis axis) const {
    float sum = 0;
    for (const auto& [id, pad] : pads_) sum += pad.axes[axis];
    return sum;
}

void GamepadInput::Apply(Engine& engine) const {
    if (pads_.empty()) return;
    float horizontal = std::clamp(Sum(SDL_CONTROLLER_AXIS_LEFTX), -1.0f, 1.0f);
    // SDL's stick Y grows downwards, so subtracting it makes a push up drive forward. Right
    // trigger 0.5 and left trigger 0.2 give 0.3; a full right trigger with the stick fully up
    // gives 2, cut to 1.
    float vertical = std::clamp(Sum(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) - Sum(SDL_CONTROLLER_AXIS_TRIGGERLEFT) -
                                    Sum(SDL_CONTROLLER_AXIS_LEFTY), -1.0f, 1.0f);
    // A zero is not written, as it would wipe out the value the keys have just set.
    if (horizontal != 0) engine.input.SetAxis("Horizontal", horizontal);
    if (vertical != 0) engine.input.SetAxis("Vertical", vertical);
}

void GamepadInput::Feel(const Engine& engine) {
    if (pads_.empty()) {
        // Forgetting the count means that a pad plugged in later does not shake for sounds played
        // before it came.
        shakes_ = -1;
        return;
    }
    int shakes = 0;
    for (const AudioSource* source : engine.ComponentsOf<AudioSource>())
        if (std::ranges::find(kShakingClips, source->clip) != std::end(kShakingClips)) shakes += source->timesPlayed();
    if (shakes_ >= 0 && shakes > shakes_)
        for (const auto& [id, pad] : pads_)
            if (SDL_GameControllerHasRumble(pad.controller))
                SDL_GameControllerRumble(pad.controller, kShakeStrength, kShakeStrength, kShakeMilliseconds);
    // The total is stored even when it fell, so the next rise is measured from the new value.
    shakes_ = shakes;
}

}  // namespace brenko

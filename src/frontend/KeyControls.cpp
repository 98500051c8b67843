#include "frontend/KeyControls.h"

#include <algorithm>

#include "frontend/Layout.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/kits/CarController.h"

namespace brenko {

namespace {

float Held(const Uint8* keys, SDL_Scancode a, SDL_Scancode b) { return keys[a] || keys[b] ? 1.0f : 0.0f; }

}  // namespace

void KeyControls::Handle(const SDL_Event& event, Engine& engine) {
    if (event.type != SDL_KEYDOWN || event.key.repeat) return;
    if (event.key.keysym.sym == SDLK_ESCAPE) PressKeyButton(engine, "escape");
    if (event.key.keysym.sym == SDLK_SPACE) engine.input.PressKey("space");
}

void KeyControls::Apply(Engine& engine, double seconds) {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    float throttle = Held(keys, SDL_SCANCODE_UP, SDL_SCANCODE_W) - Held(keys, SDL_SCANCODE_DOWN, SDL_SCANCODE_S);
    float steering = Held(keys, SDL_SCANCODE_RIGHT, SDL_SCANCODE_D) - Held(keys, SDL_SCANCODE_LEFT, SDL_SCANCODE_A);
    // Typing a name must not drive.
    if (SDL_IsTextInputActive()) throttle = steering = 0;
    engine.input.SetAxis("Vertical", throttle);
    engine.input.SetAxis("Horizontal", steering);
    if (GameObject* walker = Walker(engine)) Walk(*walker, throttle, steering, seconds * engine.time.timeScale);
}

GameObject* KeyControls::Walker(const Engine& engine) {
    CarController* car = CarController::activePlayerVehicle.get();
    if (car && car->engineRunning() && car->gameObject()->activeInHierarchy()) return nullptr;
    GameObject* player = engine.FindWithTag("Player");
    return player && !player->GetComponent<CarController>() ? player : nullptr;
}

// The walking rig moves as one: its root carries the player and the rig's
// other parts.
void KeyControls::Walk(GameObject& walker, float throttle, float steering, double seconds) {
    if (throttle == 0 && steering == 0) return;
    Transform& rig = walker.root()->transform;
    float dt = float(seconds);
    Quat turned = rig.rotation() * Quat::Euler({0, steering * kTurnDegreesPerSecond * dt, 0});
    Vec3 forward = turned.Rotate({0, 0, 1});
    rig.SetPose({rig.position() + forward * (throttle * kWalkMetresPerSecond * dt), turned});
}

bool KeyControls::PressKeyButton(const Engine& engine, const std::string& key) const {
    std::vector<Button*> buttons = engine.ComponentsOf<Button>();
    for (const Layout::Entry* entry : layout_.ForKey(key))
        for (Button* button : buttons)
            if (button->Clickable() && entry->Names(button->gameObject()->name)) return button->Click();
    return false;
}

}  // namespace brenko

#include "frontend/KeyControls.h"

#include <algorithm>

#include "frontend/InputListener.h"
#include "frontend/Layout.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/kits/CarController.h"

namespace brenko {

void KeyControls::Handle(const SDL_Event& event, Engine& engine) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) held_.clear();
    if (event.type == SDL_KEYUP) held_.erase(event.key.keysym.scancode);
    if (event.type != SDL_KEYDOWN || event.key.repeat) return;
    held_.insert(event.key.keysym.scancode);
    if (event.key.keysym.sym == SDLK_ESCAPE) PressKeyButton(engine, "escape");
    if (event.key.keysym.sym == SDLK_SPACE) engine.input.PressKey("space");
}

void KeyControls::Apply(Engine& engine, double seconds, bool typing) {
    float throttle = float(Held(SDL_SCANCODE_UP, SDL_SCANCODE_W)) - float(Held(SDL_SCANCODE_DOWN, SDL_SCANCODE_S));
    float steering = float(Held(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D)) - float(Held(SDL_SCANCODE_LEFT, SDL_SCANCODE_A));
    if (typing) throttle = steering = 0;
    engine.input.SetAxis("Vertical", throttle);
    engine.input.SetAxis("Horizontal", steering);
    if (GameObject* walker = Walker(engine)) Walk(*walker, throttle, steering, seconds * engine.time.timeScale);
}

GameObject* KeyControls::Walker(const Engine& engine) {
    CarController* car = CarController::activePlayerVehicle.get();
    if (car && car->engineRunning() && car->gameObject()->activeInHierarchy()) return nullptr;
    // Player vehicles are tagged "Player" too: the walker is the shown one
    // that is no car.
    for (GameObject* o : engine.objects())
        if (o->tag == "Player" && o->activeInHierarchy() && !o->destroyed() && !o->GetComponent<CarController>())
            return o;
    return nullptr;
}

// The walking rig moves as one: its root carries the player and the rig's
// other parts. It turns about the character, wherever in the rig the
// character stands, and walks the way the character faces.
void KeyControls::Walk(GameObject& walker, float throttle, float steering, double seconds) {
    if (throttle == 0 && steering == 0) return;
    Transform& rig = walker.root()->transform;
    float dt = float(seconds);
    Pose before = rig.WorldPose();
    Vec3 at = walker.transform.position();
    Quat turned = before.rotation * Quat::Euler({0, steering * kTurnDegreesPerSecond * dt, 0});
    Quat spin = turned * before.rotation.Inverse();
    Vec3 forward = (spin * walker.transform.rotation()).Rotate({0, 0, 1});
    Vec3 pivoted = at - spin.Rotate(at - before.position);
    rig.SetPose({pivoted + forward * (throttle * kWalkMetresPerSecond * dt), turned});
}

bool KeyControls::PressKeyButton(const Engine& engine, const std::string& key) const {
    std::vector<Button*> buttons = engine.ComponentsOf<Button>();
    for (const Layout::Entry* entry : layout_.ForKey(key))
        for (Button* button : buttons)
            if (button->Clickable() && entry->Names(button->gameObject()->name)) {
                bool clicked = button->Click();
                if (clicked && listener_) listener_->Pressed(*button->gameObject());
                return clicked;
            }
    return false;
}

}  // namespace brenko

/*
 * Turns SDL keyboard events into engine input along two paths. Handle passes single presses on at
 * once and records which keys are down; Apply turns that record into axis values, so it has to run
 * each frame after the events and before the engine's frame.
 */
#include "frontend/KeyControls.h"

#include "frontend/ButtonPress.h"
#include "frontend/Layout.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Button.h"

namespace brenko {

void KeyControls::Handle(const SDL_Event& event, Engine& engine, bool typing) {
    // The release of a key let go in another window may never arrive here, and the key would go on
    // steering.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) held_.clear();
    if (event.type == SDL_KEYUP) held_.erase(event.key.keysym.scancode);
    if (event.type != SDL_KEYDOWN || event.key.repeat) return;
    held_.insert(event.key.keysym.scancode);
    if (event.key.keysym.sym == SDLK_ESCAPE) PressKeyButton(engine, "escape");
    // While the player types, a space or an F is a character of the text.
    if (event.key.keysym.sym == SDLK_SPACE && !typing) engine.input.PressKey("space");
    SDL_Scancode code = event.key.keysym.scancode;
    // Left Ctrl types no character, so it still fires while the player types.
    if (code == SDL_SCANCODE_F && typing) return;
    if (code == SDL_SCANCODE_F || code == SDL_SCANCODE_LCTRL) engine.input.PressKey("fire");
}

void KeyControls::Apply(Engine& engine, bool typing) const {
    // Opposite keys cancel out: Up with S gives 1 - 1 = 0, while Up with W is still 1.
    float vertical = float(Held(SDL_SCANCODE_UP, SDL_SCANCODE_W)) - float(Held(SDL_SCANCODE_DOWN, SDL_SCANCODE_S));
    float horizontal = float(Held(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D)) - float(Held(SDL_SCANCODE_LEFT, SDL_SCANCODE_A));
    if (typing) vertical = horizontal = 0;
    engine.input.SetAxis("Vertical", vertical);
    engine.input.SetAxis("Horizontal", horizontal);
}

bool KeyControls::PressKeyButton(const Engine& engine, const std::string& key) const {
    std::vector<Button*> buttons = engine.ComponentsOf<Button>();
    // Entries form the outer loop, so the layout's order decides which button wins, not the
    // engine's. The search ends with the first press, since the click may remove the button.
    for (const Layout::Entry* entry : layout_.ForKey(key))
        for (Button* button : buttons)
            if (button->Clickable() && entry->Names(button->gameObject()->name)) return PressButton(*button, listener_);
    return false;
}

}  // namespace brenko

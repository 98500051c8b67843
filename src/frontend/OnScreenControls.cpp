/*
 * Turns presses, motion and releases into held controls, one per pointer id, and turns those into
 * engine axes. Press finds the control under the pointer and records it, Move updates the offset
 * from its middle, Release forgets it, and Apply reads what is still held. Mouse events take the
 * same path under the id kMouse.
 */
#include "frontend/OnScreenControls.h"

#include <algorithm>

#include "platform/engine/runtime/Engine.h"

namespace brenko {

using Show = Layout::HudItem::Show;

bool OnScreenControls::Handle(const SDL_Event& event, const std::vector<HudView::Control>& drawn,
                              const std::vector<PlacedElement>& placed, bool covered) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            return event.button.button == SDL_BUTTON_LEFT &&
                   Press(kMouse, {float(event.button.x), float(event.button.y)}, drawn, placed, covered);
        case SDL_MOUSEMOTION: return Move(kMouse, {float(event.motion.x), float(event.motion.y)});
        case SDL_MOUSEBUTTONUP: return event.button.button == SDL_BUTTON_LEFT && Release(kMouse);
    }
    return false;
}

bool OnScreenControls::Press(int64_t pointer, SDL_FPoint at, const std::vector<HudView::Control>& drawn,
                             const std::vector<PlacedElement>& placed, bool covered) {
    if (covered || ScreenLayout::Hit(placed, at)) return false;
    for (const HudView::Control& control : drawn)
        if (SDL_PointInFRect(&at, &control.rect)) {
            // The control is kept by value, so its rectangle stays as it was at the press even if
            // later frames draw it elsewhere.
            held_[pointer] = {control};
            // Sets the offsets at once, so a press without any motion already steers.
            return Move(pointer, at);
        }
    return false;
}

bool OnScreenControls::Move(int64_t pointer, SDL_FPoint at) {
    auto held = held_.find(pointer);
    if (held == held_.end()) return false;
    const SDL_FRect& r = held->second.control.rect;
    // With a rectangle at x 100 and 200 wide, a pointer at 250 gives (250 - 200) / 100 = 0.5;
    // beyond the edges it stays at -1 or 1.
    held->second.across = std::clamp((at.x - (r.x + r.w / 2)) / (r.w / 2), -1.0f, 1.0f);
    held->second.down = std::clamp((at.y - (r.y + r.h / 2)) / (r.h / 2), -1.0f, 1.0f);
    return true;
}

bool OnScreenControls::Release(int64_t pointer) { return held_.erase(pointer) != 0; }

void OnScreenControls::Apply(Engine& engine) const {
    for (const auto& [pointer, held] : held_) {
        // Dead centre counts as 1.
        float full = held.across < 0 ? -1 : 1;
        switch (held.control.show) {
            case Show::Wheel: case Show::Tilt: engine.input.SetAxis("Horizontal", held.across); break;
            case Show::Steer: engine.input.SetAxis("Horizontal", full); break;
            case Show::Pedals: engine.input.SetAxis("Vertical", full); break;
            case Show::Stick:
                engine.input.SetAxis("Horizontal", held.across);
                // Screen y grows downwards, so the sign is turned to make up positive.
                engine.input.SetAxis("Vertical", -held.down);
                break;
            default: break;
        }
    }
}

}  // namespace brenko

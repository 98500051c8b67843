#include "frontend/OnScreenControls.h"

#include <algorithm>

#include "platform/engine/core/Engine.h"

namespace brenko {

using Show = Layout::HudItem::Show;

bool OnScreenControls::Handle(const SDL_Event& event, const std::vector<HudView::Control>& drawn,
                              const std::vector<PlacedElement>& placed, bool covered) {
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
        SDL_FPoint at{float(event.button.x), float(event.button.y)};
        if (covered || ScreenLayout::Hit(placed, at)) return false;
        for (const HudView::Control& control : drawn)
            if (SDL_PointInFRect(&at, &control.rect)) {
                held_ = control;
                Follow(at);
                return true;
            }
        return false;
    }
    if (!held_) return false;
    if (event.type == SDL_MOUSEMOTION) Follow({float(event.motion.x), float(event.motion.y)});
    if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) held_.reset();
    return event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONUP;
}

void OnScreenControls::Follow(SDL_FPoint at) {
    const SDL_FRect& r = held_->rect;
    float across = std::clamp((at.x - (r.x + r.w / 2)) / (r.w / 2), -1.0f, 1.0f);
    switch (held_->show) {
        case Show::Wheel: case Show::Tilt: steering_ = across; break;
        case Show::Steer: steering_ = across < 0 ? -1 : 1; break;
        case Show::Pedals: throttle_ = across < 0 ? -1 : 1; break;
        default: break;
    }
}

void OnScreenControls::Apply(Engine& engine) const {
    if (!held_) return;
    if (held_->show == Show::Pedals) engine.input.SetAxis("Vertical", throttle_);
    else engine.input.SetAxis("Horizontal", steering_);
}

}  // namespace brenko

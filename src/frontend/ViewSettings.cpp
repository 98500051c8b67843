#include "frontend/ViewSettings.h"

#include <algorithm>
#include <cmath>

namespace brenko {

namespace {
constexpr float kZoomPerNotch = 1.15f;
}  // namespace

void ViewSettings::ZoomBy(int notches) {
    zoom = std::clamp(zoom * std::pow(kZoomPerNotch, float(notches)), kMinZoom, kMaxZoom);
}

void ViewSettings::Handle(const SDL_Event& event) {
    if (event.type == SDL_MOUSEWHEEL) ZoomBy(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
    if (event.type != SDL_KEYDOWN || event.key.repeat) return;
    if (event.key.keysym.sym == SDLK_m) minimapTurns = !minimapTurns;
    if (event.key.keysym.sym == SDLK_v) ToggleCamera();
}

}  // namespace brenko

/*
 * Turns wheel, key and click events into changes of zoom, camera and minimap mode, and reports
 * back only a click that the view switch used up.
 */
#include "frontend/ViewSettings.h"

#include <algorithm>
#include <cmath>

namespace brenko {

namespace {
constexpr float kZoomPerNotch = 1.15f;
}  // namespace

void ViewSettings::ZoomBy(int notches) {
    // Notches multiply, so steps feel even at any zoom: two notches up from 1 give 1.3225, and two
    // back return to 1 unless a limit was hit.
    zoom = std::clamp(zoom * std::pow(kZoomPerNotch, float(notches)), kMinZoom, kMaxZoom);
}

bool ViewSettings::Handle(const SDL_Event& event, const SDL_FRect* viewSwitch) {
    if (viewSwitch && event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
        SDL_FPoint at{float(event.button.x), float(event.button.y)};
        if (SDL_PointInFRect(&at, viewSwitch)) {
            ToggleCamera();
            return true;
        }
    }
    if (event.type == SDL_MOUSEWHEEL) ZoomBy(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
    // Repeats are dropped so that a held key toggles once instead of flickering.
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    if (event.key.keysym.sym == SDLK_m) minimapTurns = !minimapTurns;
    if (event.key.keysym.sym == SDLK_v) ToggleCamera();
    return false;
}

}  // namespace brenko

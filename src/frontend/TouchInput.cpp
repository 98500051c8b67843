/*
 * Shares finger events between the on-screen controls and the pointer. The controls are asked
 * first; a finger they do not take becomes the pointer if no other finger is, and pointerFinger_
 * remembers it until it is lifted. Its events then go on to PointerInput rewritten as left-button
 * mouse events.
 */
#include "frontend/TouchInput.h"

#include <cmath>

#include "frontend/AdsView.h"
#include "frontend/OnScreenControls.h"
#include "frontend/PointerInput.h"

namespace brenko {

SDL_Event TouchInput::AsMouse(const SDL_TouchFingerEvent& finger) {
    SDL_Event mouse{};
    // Rounding down, not towards zero, keeps a finger just outside the left or top edge outside:
    // -0.5 becomes -1, not 0.
    Sint32 x = Sint32(std::floor(finger.x)), y = Sint32(std::floor(finger.y));
    if (finger.type == SDL_FINGERMOTION) {
        mouse.type = SDL_MOUSEMOTION;
        mouse.motion.which = SDL_TOUCH_MOUSEID;
        mouse.motion.x = x, mouse.motion.y = y;
        mouse.motion.xrel = Sint32(std::lround(finger.dx)), mouse.motion.yrel = Sint32(std::lround(finger.dy));
        return mouse;
    }
    mouse.type = finger.type == SDL_FINGERDOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    mouse.button.which = SDL_TOUCH_MOUSEID;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = x, mouse.button.y = y;
    return mouse;
}

void TouchInput::Handle(const SDL_Event& event, Engine& engine, SimulatedAdsSdk* ads,
                        const std::vector<HudView::Control>& drawn, const std::vector<PlacedElement>& placed,
                        SDL_Point picture, OnScreenControls& controls, PointerInput& pointer) {
    if (event.type != SDL_FINGERDOWN && event.type != SDL_FINGERMOTION && event.type != SDL_FINGERUP) return;
    const SDL_TouchFingerEvent& finger = event.tfinger;
    SDL_FPoint at{finger.x, finger.y};
    bool covered = ads && AdsView::Covers(*ads);
    switch (event.type) {
        case SDL_FINGERDOWN:
            // Press comes first in the condition, so a control still gets its finger while another
            // one is the pointer.
            if (controls.Press(finger.fingerId, at, drawn, placed, covered) || pointerFinger_) return;
            pointerFinger_ = finger.fingerId;
            break;
        case SDL_FINGERMOTION:
            if (controls.Move(finger.fingerId, at) || pointerFinger_ != finger.fingerId) return;
            break;
        case SDL_FINGERUP:
            if (controls.Release(finger.fingerId) || pointerFinger_ != finger.fingerId) return;
            // The finger is forgotten here, but its release still goes on below, so the pointer
            // sees the button come up.
            pointerFinger_.reset();
            break;
    }
    pointer.Handle(AsMouse(finger), engine, ads, placed, picture);
}

}  // namespace brenko
